/*
 * Answers any header file as an unreadable entry, leaving its arguments untouched.
 */
#include "decoders_pending.h"

int DecodeHeaderFile(DownloadEngine&, int, const char*, FileEntry&) { return kAnswerEntryUnreadable; }
