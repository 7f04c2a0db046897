#pragma once
// The almanac and photogrammetry pseudo entries of the file table: their
// data decoded into the engine's almanac store, and the "PHOTO.DAT" entry.
#include "download_engine.h"

// The photogrammetry directory word of a memory-read receiver (the number
// of marks) into the "PHOTO.DAT" entry; the memory layout's photogrammetry
// size becomes marks x 12 bytes. 0, or 11 without marks.
int DecodePhotogrammetryDirectory(DownloadEngine& engine, const unsigned char* data, int length,
                                  FileEntry& entry);

// The memory-read almanac area (32 records of 70 bytes, checked) into the
// almanac store: 0 or 30.
int DecodeMemoryAlmanac(DownloadEngine& engine, const unsigned char* area, int length);

// The answers to the GPS almanac query (a new query: the store is cleared
// first) and to the GLONASS almanac query, as received in one block: 0, or
// 30 when nothing arrived.
int DecodeGpsAlmanacRecords(DownloadEngine& engine, const unsigned char* data, int length);
int DecodeGlonassAlmanacRecords(DownloadEngine& engine, const unsigned char* data, int length);
