#pragma once
// Reading and replacing file-table entries (GetFileInfo, SetFileInfo).
#include "download_engine.h"

// Writes the empty record: length -1, everything else zero.
void ClearOutputDescriptor(OutputDescriptor& out);

// GetFileInfo: which 0 asks only whether session information applies;
// otherwise entry `index` (the pseudo entries lie at the file count and one
// beyond) is copied to out. Returns a FileInfoCode.
int FileInfo(const DownloadEngine& engine, int which, int index, FileEntry* out);

// SetFileInfo: replaces entry `index`; with a descriptor the entry becomes
// the current one. Returns 0 or 13.
int StoreFileInfo(DownloadEngine& engine, int index, const FileEntry* in, OutputDescriptor* out);
