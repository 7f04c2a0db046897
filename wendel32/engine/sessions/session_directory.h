#pragma once
// Action 4 of the memory-read receivers: the session directory record
// answered to open session becomes the session's file entry.
#include "download_engine.h"

// Checks and decodes the 80-byte record of receiver session
// `receiverSession` into `entry`; `bytes` gets the session's length in
// bytes. Returns 0, or 11 when the record fails its checks (wrong sum,
// session 0 off the session area's start, length 0, a short answer).
int DecodeSessionDirectoryRecord(DownloadEngine& engine, const unsigned char* record, int length,
                                 int receiverSession, FileEntry& entry, int32_t& bytes);
