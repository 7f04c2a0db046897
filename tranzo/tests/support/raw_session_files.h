#pragma once
// Raw files for the raw-to-RINEX page's tests, written by the conversion
// library's fixture builders: B-, E-, S- and Ion-files that pass the
// library's checks, and plain files that pass none.
#include <string>

// A B-File with one epoch, at `path`.
void WriteTestBFile(const std::string& path);
// An E-File of one GPS ephemeris.
void WriteTestEFile(const std::string& path);
void WriteTestSFile(const std::string& path);
void WriteTestIonFile(const std::string& path);
// The session's B-, E- and S-File "<letter><rest>" in `dir` (ending in a
// separator) and, when `ionName` is given, that Ion-file.
void WriteRawSession(const std::string& dir, const std::string& rest, const std::string& ionName = "");
