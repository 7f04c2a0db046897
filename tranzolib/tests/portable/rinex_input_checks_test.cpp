/*
 * Checks the helpers that classify RINEX files and that find the day of year and four-digit year
 * of a file's first record. Fixture text goes to scratch files, and the paths are passed to the
 * met, GPS and GLONASS functions in turn, so a file of one kind also serves as wrong input for the
 * others.
 */
#include "engine_message_id.h"
#include "rinex_fixture.h"
#include "nav_met_file_checks.h"
#include "rinex_date.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Two-digit years split at 80: 79 gives 2079, while 80 gives 1980. INT_MAX must come back
// unchanged, since adding a century to it would overflow.
TEST(RinexInputChecks, RinexFullYear) {
    struct Case {
        int twoDigits, year;
    } cases[] = {{0, 2000}, {26, 2026}, {79, 2079}, {80, 1980}, {99, 1999}, {INT_MAX, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(c.year, RinexFullYear(c.twoDigits)) << c.twoDigits;
}

TEST(RinexInputChecks, StatusOfEachKind) {
    ScratchFiles files;
    std::string met = files.Write(MetFixture({"PR"}, {}).Text());
    std::string gps = files.Write(GpsNavFixture({}).Text());
    std::string glonass = files.Write(GlonassNavFixture({}).Text());
    std::string missing = files.Path("missing");
    // The met check answers 1 for a missing file and 2 for a file of another kind, while the two
    // navigation checks answer with engine message ids.
    struct Case {
        const std::string& path;
        int met, gps, glonass;
    } cases[] = {
        {met, 0, kMsgInvalidNavFile, kMsgInvalidGlonassNavFile},
        {gps, 2, 0, kMsgInvalidGlonassNavFile},
        {glonass, 2, kMsgInvalidNavFile, 0},
        {missing, 1, kMsgOpenNavFile, kMsgOpenGlonassNavFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.met, MetFileStatus(c.path.c_str())) << c.path;
        EXPECT_EQ(c.gps, NavFileStatus(c.path.c_str())) << c.path;
        EXPECT_EQ(c.glonass, GlonassNavFileStatus(c.path.c_str())) << c.path;
    }
}

TEST(RinexInputChecks, FirstRecordDate) {
    ScratchFiles files;
    // 1 March 1995 falls in a common year, so its day is 31 + 28 + 1 = 60.
    FixtureGpsRecord gpsRecord{5, 95, 3, 1, 2, 0, 0.0, {}};
    // 31 December 2024 closes a leap year, which makes it day 366 and not 365.
    FixtureGlonassRecord glonassRecord{3, 24, 12, 31, 22, 30, 0.0, {}};
    std::string met = files.Write(MetFixture({"PR"}, {{26, 12, 17, 2, 0, 0, {1013.2}}}).Text());
    std::string gps = files.Write(GpsNavFixture({gpsRecord}).Text());
    std::string glonass = files.Write(GlonassNavFixture({glonassRecord}).Text());
    int day = 0, year = 0;
    EXPECT_EQ(1, MetFileFirstDate(met.c_str(), &day, &year));
    EXPECT_EQ(351, day);
    EXPECT_EQ(2026, year);
    EXPECT_EQ(1, NavFileFirstDate(gps.c_str(), &day, &year));
    EXPECT_EQ(60, day);
    EXPECT_EQ(1995, year);
    EXPECT_EQ(1, GlonassNavFileFirstDate(glonass.c_str(), &day, &year));
    EXPECT_EQ(366, day);
    EXPECT_EQ(2024, year);

    // No record, wrong kind, missing: 0 and the outputs untouched.
    std::string noRecord = files.Write(GpsNavFixture({}).Text());
    day = year = -1;
    EXPECT_EQ(0, NavFileFirstDate(noRecord.c_str(), &day, &year));
    EXPECT_EQ(0, MetFileFirstDate(gps.c_str(), &day, &year));
    EXPECT_EQ(0, GlonassNavFileFirstDate(files.Path("missing").c_str(), &day, &year));
    EXPECT_EQ(-1, day);
    EXPECT_EQ(-1, year);
}

}  // namespace
