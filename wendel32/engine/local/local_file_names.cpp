/*
 * Tells kinds of file apart by the characters of their names alone; no file is opened here. The
 * small helpers compare without regard to case and test digits, and the kind tests combine them,
 * so a session name is a length, a first letter and a day of year checked in turn.
 * IsUsableListedName stands apart from the kinds: it decides whether a name may be used at all.
 */
#include "local_file_names.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kSessionNameMin = 9;
constexpr int kLastDayOfYear = 366;

bool EqualNoCase(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSafeFileName(const char* name) {
    // Null and empty names are refused before the scan. The test for ".." looks anywhere in the
    // name, so "a..b" is refused too.
    if (!name || name[0] == '\0') return false;
    if (std::strstr(name, "..")) return false;
    for (const char* p = name; *p; ++p) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
        // be refused as control characters.
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

}  // namespace

bool IsUsableListedName(const char* name, bool directory) {
    // This has to come before the general check, which would refuse "..".
    if (directory && name && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)) return true;
    return IsSafeFileName(name);
}

bool EndsInDayOfYear(const char* name) {
    std::size_t n = std::strlen(name);
    if (n < 3) return false;
    const char* d = name + n - 3;
    if (!IsDigit(d[0]) || !IsDigit(d[1]) || !IsDigit(d[2])) return false;
    // "045" gives 45 and is accepted; "000" and "367" fall outside the range.
    int day = (d[0] - '0') * 100 + (d[1] - '0') * 10 + (d[2] - '0');
    return day >= 1 && day <= kLastDayOfYear;
}

bool IsSessionFileName(const char* name) {
    // The length is tested first because strchr also finds the terminating NUL, so an empty name
    // would pass the letter test.
    if (!name || std::strlen(name) < static_cast<std::size_t>(kSessionNameMin)) return false;
    if (!std::strchr("DEMRUVWY", name[0])) return false;
    return EndsInDayOfYear(name);
}

bool ContainsNoCase(const char* name, const char* part) {
    std::size_t n = std::strlen(name), m = std::strlen(part);
    // Written as a sum because n - m would wrap around when `part` is longer than the name.
    for (std::size_t at = 0; at + m <= n; ++at) {
        std::size_t k = 0;
        while (k < m && EqualNoCase(name[at + k], part[k])) ++k;
        if (k == m) return true;
    }
    return false;
}

bool IsAlmanacFileName(const char* name) { return ContainsNoCase(name, "ALM") && EndsInDayOfYear(name); }

bool IsNumberedFileName(const char* name) {
    std::size_t n = std::strlen(name);
    return (n == 1 || n == 2) && IsDigit(name[0]) && (n == 1 || IsDigit(name[1]));
}

bool HasExtension(const char* name, const char* extension) {
    std::size_t n = std::strlen(name), m = std::strlen(extension);
    // A name that is nothing but the extension is refused, so something must stand before it.
    if (n <= m) return false;
    for (std::size_t k = 0; k < m; ++k)
        if (!EqualNoCase(name[n - m + k], extension[k])) return false;
    return true;
}

long DumpedSessionNumber(const char* name) {
    // Receiver numbers are 16-bit; more digits are no such name.
    constexpr std::size_t kDigitsMax = 5;
    if (!HasExtension(name, ".gxx")) return -1;
    // The 4 is the length of ".gxx": "12.GXX" leaves two digits and gives 12.
    const std::size_t digits = std::strlen(name) - 4;
    if (digits == 0 || digits > kDigitsMax) return -1;
    long number = 0;
    for (std::size_t k = 0; k < digits; ++k) {
        if (!IsDigit(name[k])) return -1;
        number = number * 10 + (name[k] - '0');
    }
    return number;
}

bool IsMemoryDumpName(const char* name) {
    static const char kPrefix[] = "ramdump";
    // sizeof counts the closing NUL, so the loop compares just the seven letters.
    for (std::size_t k = 0; k + 1 < sizeof kPrefix; ++k)
        if (name[k] == '\0' || !EqualNoCase(name[k], kPrefix[k])) return false;
    return true;
}
