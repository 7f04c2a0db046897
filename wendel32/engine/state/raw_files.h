#pragma once
// The local files the engine reads: a memory image or dump file opened in
// local mode, and the raw file a download reads while (or after) a
// transport server received it.
#include <cstdio>

struct RawFileState {
    std::FILE* memoryImage = nullptr;  // local mode, memory-read receivers
    std::FILE* rawFile = nullptr;      // the file being read
    char rawPath[512] = {0};           // its path, for the removal
};

// Closes both files (no deletion).
void CloseRawFiles(RawFileState& files);

// RemoveRawFiles: closes what the engine of `engineType` reads and, outside
// local mode, deletes the received raw file.
void CloseAndRemoveRawFiles(RawFileState& files, int engineType, bool localMode);
