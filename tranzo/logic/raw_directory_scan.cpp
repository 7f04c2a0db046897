/*
 * Scans a directory through the Win32 find calls and keeps the names that pass three filters in
 * turn: attributes, name pattern, then the check for the wanted kind. Two guard objects give back
 * what the scan takes, the process error mode and the find handle, on each way out. The kind
 * checks come in as functions, and the library-backed set of them treats a return of 0 as
 * acceptance.
 */
#include "raw_directory_scan.h"

#include <windows.h>

#include "path_names.h"
#include "system_queries.h"
#include "tranzolib.h"

namespace {
// Keeps the system's critical-error and file-not-found boxes off while it lives.
class QuietErrorMode {
public:
    // SetErrorMode replaces the process-wide mode and returns the old one, which is kept here for
    // the destructor to put back.
    QuietErrorMode() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrorMode() { SetErrorMode(previous_); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    UINT previous_;
};

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        // FindFirstFileA reports failure as INVALID_HANDLE_VALUE, not null, and that value must
        // not reach FindClose.
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

bool Listed(const std::string& path, RawFileKind kind, const RawFileChecks& checks) {
    switch (kind) {
    case RawFileKind::BFiles: return checks.isBfile(path);
    case RawFileKind::EFiles: return checks.isEfile(path);
    case RawFileKind::SFiles: return checks.isSfile(path);
    default: return true;
    }
}
}  // namespace

RawFileChecks LibraryRawFileChecks() {
    RawFileChecks checks;
    checks.isBfile = [](const std::string& path) { return CheckBfileA(path.c_str()) == 0; };
    checks.isEfile = [](const std::string& path) { return CheckEfileA(path.c_str()) == 0; };
    checks.isSfile = [](const std::string& path) { return CheckSfileA(path.c_str()) == 0; };
    checks.ionFileFor = [](const std::string& path) { return GetIonFileFor(path.c_str()); };
    return checks;
}

std::vector<std::string> ListRawFiles(const std::string& directory, const std::string& pattern, RawFileKind kind,
                                      const RawFileChecks& checks) {
    std::vector<std::string> names;
    QuietErrorMode quiet;
    WIN32_FIND_DATAA entry;
    FindHandle find(FindFirstFileA((directory + "*.*").c_str(), &entry));
    if (find.Get() == INVALID_HANDLE_VALUE) return names;
    const DWORD skipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    do {
        // In a do-while loop continue jumps to the condition, so a skipped entry still advances
        // the search.
        if (entry.dwFileAttributes & skipped) continue;
        if (!MatchFileName(entry.cFileName, pattern.c_str())) continue;
        if (Listed(directory + entry.cFileName, kind, checks)) names.push_back(entry.cFileName);
    } while (FindNextFileA(find.Get(), &entry));
    return names;
}
