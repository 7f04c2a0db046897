// The position file's head: not written by this build (no piece).
#include "session_decoders.h"

void PrepareCFileHead(DownloadEngine&) {}
void ResetPositionSession(DownloadEngine&) {}
void ResetPositionFile(DownloadEngine&) {}
