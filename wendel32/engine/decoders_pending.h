#pragma once
// The decoders that the action and step machine hands an answer to and
// whose formats are read elsewhere: list lines and local files, session
// directory records, header files, the canned identification and
// memory-image deletes. Until a decoder reads its format it answers the
// failure code the action defines for that answer, so an action ends
// cleanly instead of using unread data.
#include "download_engine.h"

// One list line or local file name of action 1: 0 or 37.
int AnalyzeListLine(DownloadEngine& engine, const char* line, int localMode);

// The session header file received into `path` (or read locally) into
// `entry` of file-table index `index`: 0 or 11.
int DecodeHeaderFile(DownloadEngine& engine, int index, const char* path, FileEntry& entry);

// Marks the measurement file of entry `index` deleted inside the memory
// image: 0 or 37.
int DeleteInMemoryImage(DownloadEngine& engine, int index);
