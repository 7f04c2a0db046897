#pragma once
// The RINEX-to-raw page's directory scan and its file checks through the
// conversion library (Win32 side of the page's rules).
#include <string>
#include <vector>

#include "rinex_file_sets.h"

// The set rule's checks and raw-name template answered by the conversion
// library's exports.
RinexFileChecks LibraryRinexFileChecks();

// File names of `directory` (ending in a backslash) that the type box
// lists: plain files matching one of `patterns` (in that order), and for a
// typed kind only those its check accepts.
std::vector<std::string> ListRinexFiles(const std::string& directory, const std::vector<std::string>& patterns,
                                        RinexKind kind, const RinexFileChecks& checks);

// The patterns of a type-box text: the text in its parentheses split at ";".
std::vector<std::string> RinexTypePatterns(const std::string& typeText);
