/*
 * Turns engine records into pane entries and orders them. In EntryFromFileEntry an empty output
 * base name marks a directory and goes to DirectoryEntry; the rest are files whose kind, size and
 * names are worked out in place. Both then get their source index and a date, parsed as UTC by
 * EngineDateToUtc and shown as local time by LocalDateText. CompareEntries uses the kind, size,
 * date and short names set that way, while GroupEntrySize rewrites only the size text, so grouping
 * does not affect the order.
 */
#include "pane_entry_rules.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ascii_case.h"
#include "short_name.h"

namespace {
// Copies `text` into `to` (cut to fit, always terminated).
template <size_t N>
void CopyText(char (&to)[N], const char* text) {
    // The fixed "%s" keeps a percent sign in a name from being read as a format.
    std::snprintf(to, N, "%s", text);
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe
    // 135080, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads "a/b[/c]" as decimal numbers; how many were read.
int ReadSlashed(const char* text, int* a, int* b, int* c) {
    return std::sscanf(text, "%d/%d/%d", a, b, c);
}
}  // namespace

EntryKind KindOfSessionType(const char* sessionType) {
    // A key exists only in a text longer than its index, so a short type is not read past its end.
    if (std::strlen(sessionType) <= static_cast<size_t>(kSessionTypeKeyIndex)) return kEntryFile;
    switch (sessionType[kSessionTypeKeyIndex]) {
        case ' ': return kEntryAlmanac;
        case 'E': return kEntryIonosphere;
        case 'C': return kEntryGeodetic;
        case '1': return kEntryTolvar1;
        case '2': return kEntryTolvar2;
        case '4': return kEntryTolvar4;
        case 'P': return kEntryRawD;
        case 'T': return kEntryPhoto;
        default: return kEntryFile;
    }
}

long long EngineDateToUtc(const char* dateText, const char* timeText) {
    int month = 0, day = 0, year = 0;
    if (ReadSlashed(dateText, &month, &day, &year) != 3) return 0;  // empty or "__/__/__"
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0) return 0;
    int hour = 0, minute = 0, unused = 0;
    // An unreadable or out-of-range time counts as midnight and the date is kept.
    if (ReadSlashed(timeText, &hour, &minute, &unused) < 2) hour = minute = 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) hour = minute = 0;
    year += year < 70 ? 2000 : 1900;
    // "03/01/24" with "12/30/00" gives day 19783, so 1,709,251,200 + 45,000 = 1,709,296,200.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400LL + hour * 3600LL +
           minute * 60LL;
}

std::string LocalDateText(long long utc) {
    if (utc <= 0) return {};
    const std::time_t t = static_cast<std::time_t>(utc);
    const std::tm* local = std::localtime(&t);
    if (!local) return {};
    char text[20] = {};
    // strftime returns 0 when the text does not fit, and the buffer's contents are then undefined.
    if (std::strftime(text, sizeof text, "%x %H:%M", local) == 0) return {};
    return text;
}

PaneEntry DirectoryEntry(const char* name, const DirectoryTexts& texts) {
    PaneEntry entry = {};
    CopyText(entry.name, name);
    if (std::strcmp(entry.name, "..") == 0) {
        entry.kind = kEntryUpDirectory;
        entry.size = kUpDirectorySize;
        CopyText(entry.sizeText, texts.upDirectory.c_str());
        CopyText(entry.shortName, "..");
    } else {
        entry.kind = kEntryDirectory;
        entry.size = kDirectorySize;
        CopyText(entry.sizeText, texts.subDirectory.c_str());
        SplitShortName(entry.name, entry.shortName, entry.shortExt);
    }
    return entry;
}

PaneEntry EntryFromFileEntry(FileEntry& file, int sourceIndex, const DirectoryTexts& texts) {
    PaneEntry entry = {};
    if (file.outputBaseName[0] == '\0') {
        // The receiver's name is 256 characters and its terminator: a
        // longer one is cut to the entry's name.
        char name[sizeof entry.name];
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof name - 1), file.receiverFileName);
        entry = DirectoryEntry(name, texts);
    } else {
        long long size = std::strtoll(file.sizeText, nullptr, 10);
        if (size < 0) size = 0;
        // Clamped because the entry's size is 32-bit: 3,000,000,000 becomes 2,147,483,647, in the
        // size text as well.
        if (size > INT32_MAX) size = INT32_MAX;
        entry.size = static_cast<int32_t>(size);
        std::snprintf(entry.sizeText, sizeof entry.sizeText, "%d", static_cast<int>(entry.size));
        entry.kind = KindOfSessionType(file.sessionType);
        // Changes the caller's record, and has to precede the copy so that both hold the same
        // name.
        for (char* c = file.outputBaseName; *c; ++c) *c = LowerAscii(*c);
        CopyText(entry.name, file.outputBaseName);
        SplitShortName(entry.name, entry.shortName, entry.shortExt);
    }
    entry.sourceIndex = sourceIndex;
    const long long utc = file.dateText[0] ? EngineDateToUtc(file.dateText, file.timeText) : 0;
    entry.date = static_cast<int32_t>(utc);
    CopyText(entry.dateText, LocalDateText(utc).c_str());
    return entry;
}

void GroupEntrySize(PaneEntry& entry, const NumberFormat& format) {
    if (entry.size <= 0) return;
    const std::string text = FormatGroupedNumber(static_cast<unsigned long long>(entry.size), format);
    CopyText(entry.sizeText, text.c_str());
}

int CompareEntries(const PaneEntry& a, const PaneEntry& b, int sortBy, TextCompare compare) {
    if (a.kind == kEntryUpDirectory) return -1;
    if (b.kind == kEntryUpDirectory) return 1;
    const bool aDir = a.kind == kEntryDirectory;
    const bool bDir = b.kind == kEntryDirectory;
    // Settled before the sort order is looked at, so directories precede files in each of the
    // orders.
    if (aDir != bDir) return aDir ? -1 : 1;
    auto byNameThenExt = [&] {
        const int r = compare(a.shortName, b.shortName);
        return r != 0 ? r : compare(a.shortExt, b.shortExt);
    };
    switch (sortBy) {
        case kSortByType: {
            const int r = compare(a.shortExt, b.shortExt);
            return r != 0 ? r : compare(a.shortName, b.shortName);
        }
        case kSortBySize:
            // Directories, whose sizes are not compared, go by name and extension; files reach the
            // first return only on equal sizes.
            if (aDir || a.size == b.size) return aDir ? byNameThenExt() : compare(a.shortName, b.shortName);
            return a.size > b.size ? -1 : 1;
        case kSortByDate:
            if (a.date == b.date) return compare(a.shortName, b.shortName);
            return a.date > b.date ? -1 : 1;
        default:
            return byNameThenExt();
    }
}

std::string DirectoryPath(const std::string& dir) {
    if (!dir.empty() && dir.back() == '\\') return dir;
    return dir + '\\';
}

// "C:\DATA" gives left "DATA" and parent "C:", which is two characters long and so gets its
// backslash back. A dir that ends in a backslash gives an empty left.
bool ParentDirectory(const std::string& dir, std::string* parent, std::string* left) {
    const size_t slash = dir.rfind('\\');
    if (slash == std::string::npos) return false;
    *left = dir.substr(slash + 1);
    *parent = dir.substr(0, slash);
    if (parent->size() == 2) *parent += '\\';
    return true;
}
