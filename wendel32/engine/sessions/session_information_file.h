#pragma once
// Session start of the file-system receivers from their session-information
// record (the 'Y' sub-file, or a "YREC" record of the stream).
#include "session_information_record.h"

class DownloadEngine;
struct FileEntry;
struct SubFileEntry;

// The session header file received into `path` (or read locally) into
// `entry` of file-table index `index`: the session is started (base name,
// output names, decoding reset). 0; 19 a failed check word; 21 a short
// file or a word count of 0; 37 when it cannot be opened. A received file
// is deleted once read.
int DecodeHeaderFile(DownloadEngine& engine, int index, const char* path, FileEntry& entry);

// Applies a decoded record to the session: `letter` is the session letter
// (position 5 of the session's first sub-file name); the entry fields and
// the dates, the heights, the B-File header texts, the options text and the
// epoch site; the output base name (and, with `buildNames`, the output
// names and the session decoding reset).
void ApplySessionInformation(DownloadEngine& engine, const SessionInformation& info, char letter,
                             FileEntry& entry, bool buildNames);

// The letter at position 5 of a sub-file name (its folders skipped), or 0.
char SubFileSessionLetter(const char* name);

// A session entry without a session-information sub-file (engine types
// 13-16): site from the entry's name, the session letter from its first
// sub-file (engine type 15) or its base name, "___" and "_____________" for
// the texts the record would give, zero heights and weather, and the data
// mode from its sub-files (0 a measurement file, 2 a 'W' file, 4 both, 255
// neither); for 0, 2 and 4 the session type and the output names follow.
// The session decoding is reset.
void StartSessionWithoutInformation(DownloadEngine& engine, const SubFileEntry& sub, FileEntry& entry);
