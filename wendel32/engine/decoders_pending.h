#pragma once
// The decoders that the action and step machine hands an answer to and
// whose formats are read elsewhere: session directory records, header
// files, photogrammetry and almanac records and the canned identification.
// Until a decoder reads its format it answers the failure code the action
// defines for that answer, so an action ends cleanly instead of using
// unread data.
#include "download_engine.h"

// The session header file received into `path` (or read locally) into
// `entry` of file-table index `index`: 0 or 11.
int DecodeHeaderFile(DownloadEngine& engine, int index, const char* path, FileEntry& entry);

// The photogrammetry directory of a memory-read receiver into the
// "PHOTO.DAT" entry: 0 or 11.
int DecodePhotogrammetryDirectory(DownloadEngine& engine, const unsigned char* data, int length,
                                  FileEntry& entry);

// Almanac records into the engine's almanac store: 0 or 30. The memory-read
// area holds 32 records of 70 bytes after the command byte; the text blocks
// hold GPS ("$PBVNR,SAL,") or GLONASS ("$PBVNR,SAG,") records.
int DecodeMemoryAlmanac(DownloadEngine& engine, const unsigned char* area, int length);
int DecodeGpsAlmanacRecords(DownloadEngine& engine, const unsigned char* data, int length);
int DecodeGlonassAlmanacRecords(DownloadEngine& engine, const unsigned char* data, int length);
