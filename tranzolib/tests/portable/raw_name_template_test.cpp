#include "raw_name_template.h"

#include <gtest/gtest.h>

#include "rinex_fixture.h"
#include "test_files.h"

namespace {
// A file date of 2005, day 123 for every file; counts the questions.
int g_asked = 0;
int FileDate2005Day123(const char*, char, int* year, int* dayOfYear) {
    ++g_asked;
    *year = 2005;
    *dayOfYear = 123;
    return 1;
}
int NoFileDate(const char*, char, int*, int*) {
    ++g_asked;
    // Returning 0 leaves the outputs unset, so the caller must fall back on the date it was given.
    return 0;
}
}  // namespace

TEST(RawNameTemplate, RinexShortNamesMapSiteSessionYearAndDay) {
    // The session digit becomes a letter, 1 to A and 9 to I, while 0 stays 0. In abcd0017.99m the
    // day is 001 and session 7 becomes a lower-case g like the site.
    struct Case { const char* name; const char* expected; } cases[] = {
        {"SITE1231.05O", "?SITEA05.123"},
        {"site1231.05o", "?sitea05.123"},
        {"SITE1230.05O", "?SITE005.123"},
        {"SITE1239.05N", "?SITEI05.123"},
        {"abcd0017.99m", "?abcdg99.001"},
    };
    for (const Case& c : cases) {
        g_asked = 0;
        EXPECT_EQ(c.expected, RawNameTemplate("C:\\DATA", c.name, '?', 2026, 351, FileDate2005Day123)) << c.name;
        EXPECT_EQ(0, g_asked) << "a short name carries its own date";
    }
}

TEST(RawNameTemplate, OtherNamesTakeTheFilesDateOrToday) {
    // For station3.obs the site is stat, the last character 3 becomes c, and the reader supplies
    // 05 and 123. MARK.X.rnx is cut at its first point, so K serves as the session.
    struct Case { const char* directory; const char* name; RinexDateReader reader; const char* expected; } cases[] = {
        {"C:\\DATA", "station3.obs", FileDate2005Day123, "?statc05.123"},
        {"C:\\DATA\\", "Station7", FileDate2005Day123, "?StatG05.123"},
        {"C:\\DATA", "MARK.X.rnx", NoFileDate, "?MARKK26.351"},
        {"", "MARK5.obs", FileDate2005Day123, "?MARKE26.351"},   // no directory: today's date
        {"C:\\DATA", ".hidden", NoFileDate, "?.hidn26.351"},     // begins with '.': the last character
        {"C:\\DATA", "ab", FileDate2005Day123, "?ab"},            // short name ends the template
        {"C:\\DATA", "", FileDate2005Day123, "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, RawNameTemplate(c.directory, c.name, 'O', 2026, 351, c.reader)) << c.name;
}

TEST(RawNameTemplate, NegativeAndLargeDatesAreFolded) {
    auto negative = [](const char*, char, int* year, int* day) { *year = -5; *day = -1; return 1; };
    EXPECT_EQ("?SITEA00.000", RawNameTemplate("C:\\D", "SITE1", 'O', 2026, 351, negative));
    // The year keeps its last two digits, 2199 giving 99, and day 367 wraps to 001. Day 366 must
    // not wrap, as the next case shows.
    auto large = [](const char*, char, int* year, int* day) { *year = 2199; *day = 367; return 1; };
    EXPECT_EQ("?SITEA99.001", RawNameTemplate("C:\\D", "SITE1", 'O', 2026, 351, large));
    auto lastLeapDay = [](const char*, char, int* year, int* day) { *year = 2024; *day = 366; return 1; };
    EXPECT_EQ("?SITEA24.366", RawNameTemplate("C:\\D", "SITE1", 'O', 2026, 351, lastLeapDay));
}

TEST(RawNameTemplate, IsRinexShortNameRule) {
    EXPECT_EQ(1, IsRinexShortName("SITE1231.05O"));
    EXPECT_EQ(1, IsRinexShortName("site1231.05d"));
    EXPECT_EQ(0, IsRinexShortName("SITE1231.05X"));
    // A letter stands where the day needs a digit. The next line does the same to the year.
    EXPECT_EQ(0, IsRinexShortName("SITEA231.05O"));
    EXPECT_EQ(0, IsRinexShortName("SITE1231.0AO"));
    EXPECT_EQ(0, IsRinexShortName("SITE1231.05OO"));
}

TEST(ReadRinexFileDate, ReadsByTypeCharacterAndTriesKindsInOrder) {
    ScratchDir dir;
    std::string obs = dir.Path("a.obs");
    WriteText(obs, ObsFixture({"C1", "L1"}).Text());  // first obs 2026-12-17: day 351
    std::string nav = dir.Path("a.nav");
    // 2004 is a leap year, so the day is 31 + 29 + 1 = 61.
    FixtureGpsRecord record{5, 4, 3, 1, 2, 0, 0.0, {}};  // 2004-03-01: day 61
    WriteText(nav, GpsNavFixture({record}).Text());
    std::string compact = dir.Path("a.crx");
    WriteText(compact, CompactObsFixture({"C1", "L1"}).Text());

    // The question mark tries observation and navigation files but does not recognise the compact
    // form, which is read only when O is given.
    struct Case { const std::string& path; char type; int ok, year, day; } cases[] = {
        {obs, '?', 1, 2026, 351}, {obs, 'o', 1, 2026, 351}, {obs, 'N', 0, 0, 0},
        {nav, '?', 1, 2004, 61},  {nav, 'n', 1, 2004, 61},  {nav, 'G', 0, 0, 0},
        {compact, 'O', 1, 2026, 351}, {compact, '?', 0, 0, 0},
        {obs, 'X', 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the zeros expected after a failure show that the outputs were
        // not filled.
        int year = 0, day = 0;
        EXPECT_EQ(c.ok, ReadRinexFileDate(c.path.c_str(), c.type, &year, &day)) << c.path << " " << c.type;
        EXPECT_EQ(c.year, year);
        EXPECT_EQ(c.day, day);
    }
}
