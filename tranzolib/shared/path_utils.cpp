/*
 * Splits Windows paths and trims, copies and searches C strings. The path functions rest on
 * PathFileNameStart, which steps through the path with CharBytes and so depends on the current C
 * locale. PathDirectory and PathFileName cut at that index, and IsShortRawName measures what
 * follows it.
 */
#include "path_utils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Length of the drive part ("X:") at the start of `path`: 0 or 2.
size_t DriveLength(const char* path) {
    return (path[0] != '\0' && path[1] == ':') ? 2 : 0;
}
}  // namespace

int CharBytes(const char* text) {
    if (*text == '\0') return 0;
    if (static_cast<unsigned char>(*text) < 0x80 || MB_CUR_MAX == 1) return 1;
    std::mbstate_t state{};
    // With one byte left before the terminator, mbrlen sees an incomplete sequence instead of
    // taking the zero as a trail byte.
    size_t available = text[1] == '\0' ? 1 : 2;
    size_t bytes = std::mbrlen(text, available, &state);
    // The error values of mbrlen are huge size_t numbers; they become 1 here, so a walk keeps
    // advancing.
    return (bytes == 2) ? 2 : 1;
}

size_t PathFileNameStart(const char* path) {
    size_t start = DriveLength(path);
    for (size_t i = 0; path[i] != '\0'; i += CharBytes(path + i))
        if (IsSeparator(path[i])) start = i + 1;
    return start;
}

void StrCopyN(char* out, const char* in, int n) {
    std::strncpy(out, in, static_cast<size_t>(n));
    out[n - 1] = '\0';
}

void TrimSpaces(char* text) {
    size_t length = std::strlen(text);
    while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1]))) --length;
    text[length] = '\0';
    size_t first = 0;
    while (first < length && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    // The count includes the terminator, and memmove is needed because source and target overlap.
    if (first > 0) std::memmove(text, text + first, length - first + 1);
}

std::string PathDirectory(const char* path) {
    std::string result(path, PathFileNameStart(path));
    if (result.empty() || result.back() != '\\') result += '\\';
    return result;
}

std::string PathFileName(const char* path) { return std::string(path + PathFileNameStart(path)); }

int IsShortRawName(const char* path) {
    std::string name = PathFileName(path);
    return (name.size() == 12 && name[8] == '.') ? 1 : 0;
}

const char* FindNoCase(const char* text, const char* word) {
    size_t textLength = std::strlen(text);
    size_t wordLength = std::strlen(word);
    if (wordLength > textLength) return nullptr;
    // An empty word matches at once at position 0 and returns text itself.
    for (size_t at = 0; at + wordLength <= textLength; ++at) {
        size_t i = 0;
        while (i < wordLength && std::toupper(static_cast<unsigned char>(text[at + i])) ==
                                     std::toupper(static_cast<unsigned char>(word[i])))
            ++i;
        if (i == wordLength) return text + at;
    }
    return nullptr;
}
