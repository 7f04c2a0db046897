// Pane entries from the engine's records, their order, and the folder walk.
#include "pane_entry_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "short_name.h"

namespace {
// The C library's local time as US Eastern, daylight saving in summer.
class EasternTime {
public:
    EasternTime() { Set("EST5EDT"); }
    // The zone belongs to the whole process, so it is taken away again when the object goes out of
    // scope, even if an assertion ends the test early.
    ~EasternTime() { Set(nullptr); }

private:
    static void Set(const char* zone) {
#if defined(_WIN32)
        static std::string setting;
        // With _putenv, a name followed by nothing after the equals sign removes the variable, so
        // a null zone has the same effect here as unsetenv has below. In both branches the tzset
        // call makes the library read the new value.
        setting = std::string("TZ=") + (zone ? zone : "");
        _putenv(setting.c_str());
        _tzset();
#else
        if (zone) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
#endif
    }
};

// Builds a file record as the engine delivers it, with its texts in fixed arrays. strcpy checks no
// lengths, so the arguments must fit their fields together with the terminator.
FileEntry File(const char* base, const char* size, const char* type, const char* date = "",
               const char* time = "") {
    // The zero fill leaves the receiver's name and the other unset texts empty and terminated.
    FileEntry f = {};
    std::strcpy(f.outputBaseName, base);
    std::strcpy(f.sizeText, size);
    std::strcpy(f.sessionType, type);
    std::strcpy(f.dateText, date);
    std::strcpy(f.timeText, time);
    return f;
}

FileEntry Directory(const char* name) {
    FileEntry f = {};
    std::strcpy(f.receiverFileName, name);
    return f;
}

// Stands in for the comparison that CompareEntries is given. The bytes are subtracted as unsigned
// so that characters above 127 sort after the ASCII ones. A name that is the beginning of another
// comes first: at the end of "ab" against "abc" the result is 0 - 'C' = -67.
int BlindCompare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const char x = UpperAscii(*a);
        const char y = UpperAscii(*b);
        if (x != y || x == '\0') return static_cast<unsigned char>(x) - static_cast<unsigned char>(y);
    }
}
}  // namespace

TEST(PaneEntryRules, FilesTakeSizeKindAndLowerCaseName) {
    struct Case {
        const char* base;
        const char* sizeText;
        const char* type;
        int size;
        const char* shownSize;
        int kind;
        const char* name;
        const char* shortName;
        const char* shortExt;
    };
    // The size text is written again from the parsed number, so "  77" shows as "77", and a
    // negative size becomes 0. A session type that matches none of the known ones, such as "ABC",
    // gives a plain file.
    const Case cases[] = {
        {"BSITEA03.123", "1234", WENDEL32_TYPE_GEODETIC, 1234, "1234", kEntryGeodetic, "bsitea03.123", "BSITEA03", "123"},
        {"X.DAT", "-5", WENDEL32_TYPE_TOLVAR1, 0, "0", kEntryTolvar1, "x.dat", "X", "DAT"},
        {"T2", "  77", WENDEL32_TYPE_TOLVAR2, 77, "77", kEntryTolvar2, "t2", "T2", ""},
        {"T4", "1", WENDEL32_TYPE_TOLVAR4, 1, "1", kEntryTolvar4, "t4", "T4", ""},
        {"ALMANAC.ALM", "10", WENDEL32_TYPE_ALMANAC, 10, "10", kEntryAlmanac, "almanac.alm", "ALMANAC", "ALM"},
        {"IONO", "10", WENDEL32_TYPE_IONOSPHERE, 10, "10", kEntryIonosphere, "iono", "IONO", ""},
        {"PHOTO.DAT", "10", WENDEL32_TYPE_PHOTO, 10, "10", kEntryPhoto, "photo.dat", "PHOTO", "DAT"},
        {"D1", "10", WENDEL32_TYPE_DFILE, 10, "10", kEntryRawD, "d1", "D1", ""},
        {"U", "10", WENDEL32_TYPE_UNKNOWN, 10, "10", kEntryFile, "u", "U", ""},
        {"SHORT", "10", "ABC", 10, "10", kEntryFile, "short", "SHORT", ""},
    };
    for (const Case& c : cases) {
        // The record cannot be const, because the call lowers its output name in place. The short
        // name still comes out in capitals.
        FileEntry f = File(c.base, c.sizeText, c.type);
        const PaneEntry e = EntryFromFileEntry(f, 7, DirectoryTexts{});
        EXPECT_EQ(e.size, c.size) << c.base;
        EXPECT_STREQ(e.sizeText, c.shownSize) << c.base;
        EXPECT_EQ(e.kind, c.kind) << c.base;
        EXPECT_STREQ(e.name, c.name) << c.base;
        EXPECT_STREQ(f.outputBaseName, c.name) << "the caller's record is lowered too";
        EXPECT_STREQ(e.shortName, c.shortName) << c.base;
        EXPECT_STREQ(e.shortExt, c.shortExt) << c.base;
        EXPECT_EQ(e.sourceIndex, 7);
        EXPECT_EQ(e.date, 0);
        EXPECT_STREQ(e.dateText, "");
    }
}

TEST(PaneEntryRules, DirectoriesComeFromTheReceiversName) {
    DirectoryTexts texts;
    FileEntry up = Directory("..");
    PaneEntry e = EntryFromFileEntry(up, 0, texts);
    EXPECT_EQ(e.kind, kEntryUpDirectory);
    EXPECT_EQ(e.size, kUpDirectorySize);
    EXPECT_STREQ(e.sizeText, "->UP-DIR*");
    // The two dots are kept whole as the short name. Splitting at a dot, as is done for other
    // names, would not give this.
    EXPECT_STREQ(e.shortName, "..");
    EXPECT_STREQ(e.shortExt, "");

    FileEntry sub = Directory("Survey.2003");
    e = EntryFromFileEntry(sub, 1, texts);
    EXPECT_EQ(e.kind, kEntryDirectory);
    EXPECT_EQ(e.size, kDirectorySize);
    EXPECT_STREQ(e.sizeText, "*SUB-DIR*");
    EXPECT_STREQ(e.name, "Survey.2003") << "directory names keep their case";
    // The short form follows the 8.3 pattern, so the four characters after the dot are cut to
    // three: Survey.2003 becomes SURVEY and 200.
    EXPECT_STREQ(e.shortName, "SURVEY");
    EXPECT_STREQ(e.shortExt, "200");

    // A receiver name of all 256 characters, unterminated inside the record:
    // the entry keeps 255 of them.
    FileEntry longName = {};
    std::memset(longName.receiverFileName, 'n', sizeof longName.receiverFileName);
    e = EntryFromFileEntry(longName, 2, texts);
    EXPECT_EQ(std::strlen(e.name), 255u);
}

TEST(PaneEntryRules, EngineDatesAreUtc) {
    struct Case {
        const char* date;
        const char* time;
        long long utc;
    };
    // The fields are month/day/year and hour/minute/second, with slashes in the time as well.
    // Seconds are dropped: 14/30/59 gives the value of 14:30:00. Two-digit years from 70 to 99 in
    // the table belong to the 1900s and 03 to the 2000s. Blank fields and a month of 13 give 0,
    // which stands for an unknown date.
    const Case cases[] = {
        {"01/15/03", "14/30/00", 1042641000LL},  // 2003-01-15 14:30 UTC
        {"07/15/03", "14/30/59", 1058279400LL},  // summer: no daylight-saving hour added
        {"12/31/99", "23/59/00", 946684740LL},   // 1999
        {"01/01/70", "00/01/00", 60LL},
        {"__/__/__", "__/__/__", 0LL},           // unknown
        {"", "", 0LL},
        {"13/01/03", "00/00/00", 0LL},
    };
    for (const Case& c : cases) EXPECT_EQ(EngineDateToUtc(c.date, c.time), c.utc) << c.date;
}

TEST(PaneEntryRules, DatesShowInLocalTime) {
    // Must stay alive for the whole loop, since the local time is worked out inside
    // EntryFromFileEntry.
    EasternTime eastern;
    struct Case {
        const char* date;
        const char* time;
        const char* shown;
    };
    const Case cases[] = {
        {"01/15/03", "14/30/00", "01/15/03 09:30"},  // EST, UTC-5
        {"07/15/03", "14/30/00", "07/15/03 10:30"},  // EDT, UTC-4
        {"__/__/__", "00/00/00", ""},
    };
    for (const Case& c : cases) {
        FileEntry f = File("A", "1", WENDEL32_TYPE_GEODETIC, c.date, c.time);
        const PaneEntry e = EntryFromFileEntry(f, 0, DirectoryTexts{});
        EXPECT_STREQ(e.dateText, c.shown) << c.date;
    }
}

TEST(PaneEntryRules, PositiveSizesAreGrouped) {
    NumberFormat format;
    PaneEntry e = {};
    e.size = 1234567;
    GroupEntrySize(e, format);
    EXPECT_STREQ(e.sizeText, "1,234,567");
    // A directory's size is a marker and not a number of bytes, so the grouping must leave its
    // text alone.
    PaneEntry dir = {};
    dir.size = kDirectorySize;
    std::strcpy(dir.sizeText, "*SUB-DIR*");
    GroupEntrySize(dir, format);
    EXPECT_STREQ(dir.sizeText, "*SUB-DIR*");
}

namespace {
// Fills in just what the comparison needs. The short name has to be split from the name here
// because these entries do not pass through EntryFromFileEntry, and the up directory gets its two
// dots afterwards, over whatever the split produced.
PaneEntry Entry(const char* name, int kind, int size, int date) {
    PaneEntry e = {};
    std::strcpy(e.name, name);
    e.kind = kind;
    e.size = size;
    e.date = date;
    SplitShortName(e.name, e.shortName, e.shortExt);
    if (kind == kEntryUpDirectory) std::strcpy(e.shortName, "..");
    return e;
}

// Takes the vector by value, so the same list can be sorted several times from the same starting
// order. The sort is stable, so entries that compare equal keep the order in which they were
// given.
std::string Sorted(std::vector<PaneEntry> entries, int sortBy) {
    std::stable_sort(entries.begin(), entries.end(), [&](const PaneEntry& a, const PaneEntry& b) {
        return CompareEntries(a, b, sortBy, BlindCompare) < 0;
    });
    std::string names;
    for (const PaneEntry& e : entries) names += std::string(e.name) + " ";
    return names;
}
}  // namespace

TEST(PaneEntryRules, FourSortsKeepUpAndDirectoriesFirst) {
    const std::vector<PaneEntry> entries = {
        Entry("b.txt", kEntryFile, 300, 10),   Entry("Zeta", kEntryDirectory, -1, 50),
        Entry("a.zip", kEntryFile, 100, 30),   Entry("..", kEntryUpDirectory, -2, 0),
        Entry("C.dat", kEntryFile, 300, 20),   Entry("alpha.x", kEntryDirectory, -1, 40),
    };
    // Names and types sort upwards, sizes and dates downwards. By type, Zeta comes before alpha.x
    // because it has no extension. By size, b.txt and C.dat both have 300 and fall back to the
    // name. The up directory stays first even by date, where its 0 is the oldest. The unknown sort
    // key 9 behaves like the name.
    EXPECT_EQ(Sorted(entries, kSortByName), ".. alpha.x Zeta a.zip b.txt C.dat ");
    EXPECT_EQ(Sorted(entries, kSortByType), ".. Zeta alpha.x C.dat b.txt a.zip ");
    EXPECT_EQ(Sorted(entries, kSortBySize), ".. alpha.x Zeta b.txt C.dat a.zip ");
    EXPECT_EQ(Sorted(entries, kSortByDate), ".. Zeta alpha.x a.zip C.dat b.txt ");
    EXPECT_EQ(Sorted(entries, 9), Sorted(entries, kSortByName));
}

TEST(PaneEntryRules, NamesEqualInTheirShortFormCompareEqual) {
    const PaneEntry a = Entry("longname1.dat", kEntryFile, 1, 0);
    const PaneEntry b = Entry("LONGNAME2.DAT", kEntryFile, 2, 0);
    // Both names are cut to LONGNAME and DAT, so the ninth character no longer counts. A result of
    // 0 therefore does not mean that two entries are the same file.
    EXPECT_EQ(CompareEntries(a, b, kSortByName, BlindCompare), 0);
}

TEST(PaneEntryRules, FolderWalk) {
    EXPECT_EQ(DirectoryPath("C:\\DATA"), "C:\\DATA\\");
    EXPECT_EQ(DirectoryPath("C:\\"), "C:\\");
    struct Case {
        const char* dir;
        const char* parent;
        const char* left;
    };
    // The parent of a first-level folder keeps its backslash, since C: alone would not name the
    // root, while a deeper parent comes without one. The second result is the name of the folder
    // just left. A text without a folder above it gives false.
    const Case cases[] = {{"C:\\DATA", "C:\\", "DATA"}, {"C:\\DATA\\X", "C:\\DATA", "X"}};
    for (const Case& c : cases) {
        std::string parent, left;
        ASSERT_TRUE(ParentDirectory(c.dir, &parent, &left));
        EXPECT_EQ(parent, c.parent);
        EXPECT_EQ(left, c.left);
    }
    std::string parent, left;
    EXPECT_FALSE(ParentDirectory("nowhere", &parent, &left));
}
