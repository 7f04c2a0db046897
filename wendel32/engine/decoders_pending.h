#pragma once
// The session-information file of the file-system receivers, handed over by
// the entry and download actions (defined in session_information_file.cpp).
#include "download_engine.h"

// The session header file received into `path` (or read locally) into
// `entry` of file-table index `index`: the session is started (base name,
// output names, decoding reset). 0; 19 a failed check word; 21 a short
// file or a word count of 0; 37 when it cannot be opened. A received file
// is deleted once read.
int DecodeHeaderFile(DownloadEngine& engine, int index, const char* path, FileEntry& entry);
