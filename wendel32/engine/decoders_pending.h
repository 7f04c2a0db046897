#pragma once
// The decoders that the action and step machine hands an answer to and
// whose formats are read elsewhere: header files. Until a decoder reads its
// format it answers the failure code the action defines for that answer,
// so an action ends cleanly instead of using unread data.
#include "download_engine.h"

// The session header file received into `path` (or read locally) into
// `entry` of file-table index `index`: 0 or 11.
int DecodeHeaderFile(DownloadEngine& engine, int index, const char* path, FileEntry& entry);
