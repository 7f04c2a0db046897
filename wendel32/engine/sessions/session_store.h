#pragma once
// The bookkeeping of action 4 for the receivers whose sessions are read one
// by one (engine types 1-12 and 19): the entry just read becomes the
// current one, is stored with its output names and counted; the last
// session ends the list.
#include "block_transfer.h"
#include "download_engine.h"

// Index 0 starts the reading: listed total 0, no current entry.
void BeginSessionReading(DownloadEngine& engine, int index);

// Stores the entry read for file-table position `index` (`bytes` long) and
// writes it to `out`. Returns 0 or 37 when the tables cannot grow.
int StoreSessionEntry(DownloadEngine& engine, int index, FileEntry& entry, int32_t bytes, void* out);

// A session that could not be read: when it was the last, the count becomes
// the sessions read so far.
void SkipSessionEntry(DownloadEngine& engine, int index);

// The entry's fields, base name, letter and dates from a session header
// (block protocol, YMODEM, or a memory-read directory record).
void FillEntryFromHeader(DownloadEngine& engine, const BlockSessionHeader& header, FileEntry& entry);

// The entry just decoded becomes the current one at `index`: the table
// entry (its receiver file name kept) and its output names are refreshed.
void MakeCurrentEntry(DownloadEngine& engine, int index, const FileEntry& entry);
