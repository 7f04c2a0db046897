/*
 * Splits and joins paths in fixed buffers of kPathSize. NameStart decides where the file name
 * begins, and the directory and name helpers both cut there, so their results fit together. Each
 * function that returns text uses a static buffer of its own: a result lasts until the next call
 * of that same function and must be copied to be kept. SetProgramFilePath has to run before
 * PathInProgramDir can supply a directory.
 */
#include "path_helpers.h"

#include "resource_text.h"
#include "text_helpers.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vezlo {

namespace {

char g_programFilePath[kPathSize];

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Offset just after the last separator or drive colon of a path.
size_t NameStart(const char* path) {
    size_t start = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        // In "C:\data\alm98.123" the last hit is the backslash at 7, so the name starts at 8.
        // "C:alm98.123" gives 2, and a bare name gives 0.
        if (IsSeparator(path[i]) || path[i] == ':') start = i + 1;
    }
    return start;
}

// Directory part (with its separator) of a path into a buffer of kPathSize.
void CopyDirectory(char* buffer, const char* path) {
    size_t length = NameStart(path);
    if (length > kPathSize - 1) length = kPathSize - 1;
    std::memcpy(buffer, path, length);
    buffer[length] = '\0';
}

}  // namespace

void SetProgramFilePath(const char* path) {
    // A path that does not fit is refused rather than cut, since a cut path could name another
    // directory. PathInProgramDir then returns the bare file name.
    if (path == nullptr || std::strlen(path) >= sizeof g_programFilePath) {
        g_programFilePath[0] = '\0';
        return;
    }
    BoundedCopy(g_programFilePath, path, kPathSize);
}

const char* PathInProgramDir(const char* name) {
    static char buffer[kPathSize];
    CopyDirectory(buffer, g_programFilePath);
    if (name != nullptr) {
        size_t used = std::strlen(buffer);
        // Any directory in the name is dropped: with the program at C:\plan\p.exe, "D:\x\help.txt"
        // becomes "C:\plan\help.txt".
        BoundedCopy(buffer + used, name + NameStart(name), static_cast<int>(kPathSize - used));
    }
    return buffer;
}

const char* JoinPath(const char* directory, const char* name) {
    static char buffer[kPathSize];
    BoundedCopy(buffer, directory, kPathSize);
    AddTrailingBackslash(buffer, kPathSize);
    size_t used = std::strlen(buffer);
    BoundedCopy(buffer + used, name, static_cast<int>(kPathSize - used));
    return buffer;
}

const char* FileNameOnly(const char* path) {
    static char buffer[kPathSize];
    BoundedCopy(buffer, path != nullptr ? path + NameStart(path) : "", kPathSize);
    return buffer;
}

const char* DirectoryOfPath(const char* path) {
    static char buffer[kPathSize];
    CopyDirectory(buffer, path != nullptr ? path : "");
    return buffer;
}

void AddTrailingBackslash(char* text, int size) {
    if (text == nullptr) return;
    size_t length = std::strlen(text);
    // Empty text stays empty, because a lone backslash would turn a relative path into one from
    // the drive's root.
    if (length == 0 || IsSeparator(text[length - 1])) return;
    // Two extra bytes are needed, for the separator and the terminator; without them the text
    // stays unchanged.
    if (length + 2 > static_cast<size_t>(size)) return;
    text[length] = kPathSeparator;
    text[length + 1] = '\0';
}

const char* FirstFreeProjectName(const char* directory, const char* extension) {
    static char buffer[kPathSize];
    char base[kPathSize];
    BoundedCopy(base, directory, kPathSize);
    AddTrailingBackslash(base, kPathSize);
    size_t used = std::strlen(base);
    BoundedCopy(base + used, LoadResourceText(kTextProjectPrefix), static_cast<int>(kPathSize - used));
    for (int i = 1; i <= 9998; ++i) {
        // The number is padded to four digits, as in 0001, and the extension must bring its own
        // point.
        int length = std::snprintf(buffer, sizeof buffer, "%s%04d%s", base, i, extension != nullptr ? extension : "");
        // A name that did not fit was cut by snprintf, and testing it would ask about a different
        // file.
        if (length < 0 || length >= kPathSize) return nullptr;
        // Any entry counts as taken except a directory.
        std::error_code error;
        std::filesystem::file_status status = std::filesystem::status(buffer, error);
        // The name is only tested, not reserved: until the caller creates the file, the next call
        // finds the same one.
        if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return buffer;
    }
    // All 9998 numbers are taken, so callers have to be ready for null.
    return nullptr;
}

}  // namespace vezlo
