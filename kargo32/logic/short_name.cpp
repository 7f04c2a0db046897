#include "short_name.h"

#include <cstring>

#include "ascii_case.h"

namespace {
// Copies up to `count` characters of `from` up to `end` (exclusive), upper
// case, and terminates.
void CopyUpper(const char* from, const char* end, char* to, size_t count) {
    size_t n = 0;
    for (; from < end && n < count; ++from, ++n) {
        to[n] = UpperAscii(*from);
    }
    to[n] = '\0';
}
}  // namespace

void SplitShortName(const char* name, char (&shortName)[9], char (&shortExt)[4]) {
    const char* end = name + std::strlen(name);
    const char* firstPoint = std::strchr(name, '.');
    const char* lastPoint = std::strrchr(name, '.');
    CopyUpper(name, firstPoint ? firstPoint : end, shortName, 8);
    if (lastPoint) {
        CopyUpper(lastPoint + 1, end, shortExt, 3);
    } else {
        shortExt[0] = '\0';
    }
}
