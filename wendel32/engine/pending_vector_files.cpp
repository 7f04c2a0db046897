// The vector and T files: not written by this build.
#include "session_decoders.h"

bool ResendVectorHeader(DownloadEngine&) { return false; }
bool ResendTHead(DownloadEngine&) { return false; }
