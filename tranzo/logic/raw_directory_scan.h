#pragma once
// The raw-to-RINEX page's directory scan and its file checks through the
// conversion library (Win32 side of the page's rules).
#include <string>
#include <vector>

#include "raw_file_sets.h"

// The set rule's checks answered by the conversion library's exports
// (CheckBfileA, CheckEfileA, CheckSfileA; the Ion-file it finds).
RawFileChecks LibraryRawFileChecks();

// File names of `directory` (ending in a backslash) that the type box lists:
// plain files only (no hidden, system or directory entries) whose names
// match `pattern`; for B, E and S kinds only those the matching check
// accepts. In directory order; the system's error boxes stay off meanwhile.
std::vector<std::string> ListRawFiles(const std::string& directory, const std::string& pattern, RawFileKind kind,
                                      const RawFileChecks& checks);
