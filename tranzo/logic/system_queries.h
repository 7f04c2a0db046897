#pragma once
// What the converter asks of the system: the platform (thread or direct
// run), free disk space, and the Ion-file of a B-File through the conversion
// library. (Texts and the program's own file paths: app/program_paths.h.)
#include <cstdint>
#include <string>

// The platform identifier of GetVersionExA (2 NT family, 1 Windows 9x), or 0
// (Win32s: no threads) when the query fails. 0 means "run conversions
// directly on the calling thread".
int GetPlatformId();

// Free bytes on the disk of `rootPath` ("C:\"), all of them, not the caller's
// quota. Nonzero on success; `freeBytes` is untouched on failure.
int GetFreeDiskSpace(const char* rootPath, uint64_t* freeBytes);

// Full path of the Ion-file that belongs to the B-File, empty when there is
// none.
std::string GetIonFileFor(const char* bFilePath);
