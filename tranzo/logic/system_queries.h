#pragma once
// What the converter asks of the system: string-table texts, the platform
// (thread or direct run), its own log and settings file paths, free disk
// space, and the Ion-file of a B-File through the conversion library.
#include <cstdint>
#include <string>

// Text of string-table number `id` from the program's resources (the
// language library first when one is loaded); empty when there is none.
std::string LoadStr(unsigned id);

// The platform identifier of GetVersionExA (2 NT family, 1 Windows 9x), or 0
// (Win32s: no threads) when the query fails. 0 means "run conversions
// directly on the calling thread".
int GetPlatformId();

// The program's own full path with its extension replaced by string 786
// (".LOG") or 787 (".CFG"); the bare extension text when the program file
// cannot be found on the search path or its path exceeds 260 characters.
std::string GetLogFilePath();
std::string GetSettingsFilePath();

// Free bytes on the disk of `rootPath` ("C:\"), all of them, not the caller's
// quota. Nonzero on success; `freeBytes` is untouched on failure.
int GetFreeDiskSpace(const char* rootPath, uint64_t* freeBytes);

// Full path of the Ion-file that belongs to the B-File, empty when there is
// none.
std::string GetIonFileFor(const char* bFilePath);
