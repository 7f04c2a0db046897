#pragma once
// Session start of the file-system receivers from their session-information
// record (the 'Y' sub-file, or a "YREC" record of the stream).
#include "session_information_record.h"

class DownloadEngine;
struct FileEntry;

// Applies a decoded record to the session: `letter` is the session letter
// (position 5 of the session's first sub-file name); the entry fields and
// the dates, the heights, the B-File header texts, the options text and the
// epoch site; the output base name (and, with `buildNames`, the output
// names and the session decoding reset).
void ApplySessionInformation(DownloadEngine& engine, const SessionInformation& info, char letter,
                             FileEntry& entry, bool buildNames);

// The letter at position 5 of a sub-file name (its folders skipped), or 0.
char SubFileSessionLetter(const char* name);
