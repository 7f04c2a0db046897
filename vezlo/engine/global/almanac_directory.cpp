/*
 * Collects the almanac files of a directory into one shared list, newest first.
 * ScanAlmanacDirectory empties the list, walks the directory and drops entries by pattern, kind,
 * hidden state, name rule and size. What remains goes to AddAlmanacNameByDate, which finds the
 * place by the key from AlmanacNameDate. The list holds bare names, so whoever opens a file has to
 * add the directory again.
 */
#include "almanac_directory.h"

#include "path_helpers.h"
#include "planner_host.h"
#include "resource_text.h"
#include "text_helpers.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace vezlo {

ASortedList<AString> AlmanacNameList;

namespace {

namespace fs = std::filesystem;

// Leading decimal number of a text, at most 9 digits (0 without digits).
long LeadingNumber(const char* text) {
    long value = 0;
    // Nine digits stay below 10^9 and so fit a 32-bit long; the terminator ends the loop like any
    // other non-digit.
    for (int i = 0; i < 9 && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// Wildcard match with '*' and '?', letter case ignored, as the system's
// directory search does for these patterns.
bool MatchesPattern(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        // The star is tried against every rest of the name, the empty one included. For "alm*.*"
        // and "alm98.123" the first star settles on "98".
        for (const char* at = name;; ++at) {
            if (MatchesPattern(pattern + 1, at)) return true;
            if (*at == '\0') return false;
        }
    }
    if (*name == '\0') return false;
    // tolower is undefined for negative values other than EOF, hence the casts for characters
    // above 127.
    bool same = *pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                       std::tolower(static_cast<unsigned char>(*name));
    return same && MatchesPattern(pattern + 1, name + 1);
}

// "alm*.*" of the system search also matches names without a point.
bool MatchesAlmanacPattern(const char* pattern, const char* name) {
    if (MatchesPattern(pattern, name)) return true;
    // "alm98" passes here as "alm98.", but IsAlmanacName drops it later for lack of a point.
    std::string withPoint = std::string(name) + ".";
    return MatchesPattern(pattern, withPoint.c_str());
}

// The name rule: digits after the first three characters up to the point,
// and an extension of digits only.
bool IsAlmanacName(const char* name) {
    // The last point splits the name, so "alm98.1.123" has the stem "alm98.1" and fails the digit
    // test. The first three characters are left to the pattern; "alm.123" passes with no year
    // digits.
    const char* point = std::strrchr(name, '.');
    if (point == nullptr || IsAllDigits(point + 1) == 0) return false;
    std::string stem(name, static_cast<size_t>(point - name));
    if (stem.size() < 3) return false;
    for (size_t i = 3; i < stem.size(); ++i) {
        if (stem[i] < '0' || stem[i] > '9') return false;
    }
    return true;
}

bool IsAlmanacFileSize(std::uintmax_t size) { return size == 3200 || size == 2240 || size == 960; }

}  // namespace

long AlmanacNameDate(const char* name) {
    // With at least three characters, name + 3 is at worst the terminator.
    if (name == nullptr || std::strlen(name) < 3) return 0;
    long yy = LeadingNumber(name + 3);
    const char* point = std::strchr(name, '.');
    long day = point != nullptr ? LeadingNumber(point + 1) : 0;
    // Two-digit years only (alm + yy); larger numbers keep their order.
    long year = yy > 80 ? 1900 + yy : 2000 + yy;
    // The factor 1000 leaves room for a three-digit day: alm98.123 gives 1998123 and alm05.010
    // gives 2005010, so comparing keys compares dates.
    return year * 1000 + day;
}

int AddAlmanacNameByDate(AList<AString>& list, const char* name) {
    long date = AlmanacNameDate(name);
    int index = 0;
    // With keys 2005010 and 1998123 in the list, a name of key 1999001 stops at index 1. If no
    // earlier date turns up, index ends as the element count.
    for (const Node<AString>* node = list.HeadNode(); node != nullptr; node = node->next, ++index) {
        if (AlmanacNameDate(node->element.c_str()) < date) break;
    }
    return list.InsertBefore(index, AString(name));
}

int ScanAlmanacDirectory(const char* directory) {
    char pattern[kPathSize];
    BoundedCopy(pattern, directory, kPathSize);
    AddTrailingBackslash(pattern, kPathSize);
    std::string folder = pattern;
    std::string wildcard = LoadResourceText(kTextAlmanacPattern);

    QuietFileErrorScope quiet;
    // Clearing comes before the directory is opened, so a missing directory leaves an empty list
    // instead of the previous names.
    AlmanacNameList.Clear();
    std::error_code error;
    // An empty directory text means the current directory. The error-code forms used for opening
    // and stepping report file system errors without throwing.
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
    if (error) return 0;
    for (fs::directory_iterator end; entries != end; entries.increment(error)) {
        if (error) break;
        std::string name = entries->path().filename().string();
        // The pattern needs only the name, so it runs before the tests that query the file itself.
        if (!MatchesAlmanacPattern(wildcard.c_str(), name.c_str())) continue;
        std::string full = folder + name;
        std::error_code entryError;
        // An entry whose kind cannot be read is skipped, and the scan goes on with the next one.
        if (entries->is_directory(entryError) || entryError) continue;
        if (CurrentPlannerHost().IsHiddenFile(full.c_str()) != 0) continue;
        if (!IsAlmanacName(name.c_str())) continue;
        std::uintmax_t size = entries->file_size(entryError);
        if (entryError || !IsAlmanacFileSize(size)) continue;
        AddAlmanacNameByDate(AlmanacNameList, name.c_str());
    }
    return AlmanacNameList.Count() > 0 ? 1 : 0;
}

}  // namespace vezlo
