/*
 * Checks the conversions between calendar time, modified Julian date, GPS week and seconds,
 * GLONASS day and two-second units, and packed DOS date and time, along with their texts. The day
 * counts are compared with MjdOfDate, which serves as the separate reference. Calendar times hold
 * the year from 1900, the month from 0, the day of the year from 1 and the weekday from Sunday as
 * 0, whereas CalendarFromDate and MjdOf take full years and months from 1. Mixing the two
 * conventions is the easiest mistake when adding cases.
 */
#include "dos_date_time.h"
#include "file_time_stamp.h"
#include "planner_time.h"
#include "time_text.h"

#include "civil_days.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <ctime>

using namespace vezlo;

namespace {

long MjdOf(long y, long m, long d) { return MjdOfDate(y, m, d); }
// The full Gregorian rule: 2000 is a leap year through the 400 clause.
bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

TEST(PlannerTime, DayOfYearWorkedExamples) {
    // Months count from 0, so {96, 1, 29} is 29 February: 31 + 29 = 60. In 1997 the same day
    // number is 1 March, 31 + 28 + 1.
    struct Case { int year; int month; int day; int expected; } cases[] = {
        {80, 0, 6, 6},   {96, 1, 29, 60}, {97, 2, 1, 60}, {96, 2, 1, 61},
        {97, 11, 31, 365}, {96, 11, 31, 366}, {100, 0, 1, 1}, {101, 1, 28, 59}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, DayOfYearOf(c.year, c.month, c.day)) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_EQ(1, MonthOfDayOfYear(96, 60)) << "29 February 1996";
    EXPECT_EQ(2, MonthOfDayOfYear(97, 60)) << "1 March 1997";
}

TEST(PlannerTime, GpsEpochWorkedExample) {
    CalendarTime epoch = CalendarFromDate(0, 0, 0, 6, 1, 1980);
    EXPECT_EQ(6, epoch.dayOfYear);
    EXPECT_EQ(0, epoch.weekday) << "a Sunday";
    MjdTime mjd = MjdFromCalendar(epoch);
    EXPECT_EQ(44244, mjd.mjd);
    EXPECT_EQ(0.0, mjd.fraction);
    GpsTime gps = GpsFromMjd(mjd);
    EXPECT_EQ(0, gps.week);
    EXPECT_EQ(0.0, gps.seconds);
    EXPECT_STREQ("06 Jan 1980 00:00:00", CalendarText(epoch));
}

// A four-year cycle starting in 1901 has 1461 days, so its last day has offset 1460. Dividing that
// by 365 gives 4, a fifth year that does not exist, which makes this day the one a simple division
// gets wrong.
TEST(PlannerTime, EndOfFourYearCycleIsDay366) {
    for (int year : {1904, 1908, 1996, 2096}) {
        MjdTime mjd{static_cast<int32_t>(MjdOf(year, 12, 31)), 0.0};
        CalendarTime t = CalendarFromMjd(mjd);
        EXPECT_EQ(366, t.dayOfYear) << year;
        EXPECT_EQ(year - 1900, t.year);
        EXPECT_EQ(11, t.month);
        EXPECT_EQ(31, t.day);
    }
}

TEST(PlannerTime, CalendarMatchesGregorianCountFrom1901To2099) {
    // Every day of the valid range: day number, weekday and the way back.
    for (long mjd = MjdOf(1901, 1, 1); mjd <= MjdOf(2099, 12, 31); ++mjd) {
        CalendarTime t = CalendarFromMjd({static_cast<int32_t>(mjd), 0.0});
        long y = t.year + 1900;
        ASSERT_EQ(mjd, MjdOf(y, t.month + 1, t.day)) << "MJD " << mjd;
        long jan1 = MjdOf(y, 1, 1);
        ASSERT_EQ(mjd - jan1 + 1, t.dayOfYear) << "MJD " << mjd;
        ASSERT_EQ((mjd + 3) % 7, t.weekday) << "MJD " << mjd << " (MJD 0 was a Wednesday)";
        ASSERT_EQ(mjd, MjdFromCalendar(t).mjd);
        ASSERT_EQ(IsLeap(y) ? 366 : 365, DayOfYearOf(t.year, 11, 31)) << y;
    }
}

TEST(PlannerTime, CalendarRoundsToTheWholeSecond) {
    struct Case { double fraction; int hour, minute, second; } cases[] = {
        {0.5, 12, 0, 0},
        {(3600.0 + 61.4) / 86400.0, 1, 1, 1},
        {(3600.0 + 61.5) / 86400.0, 1, 1, 2},
        {86399.4 / 86400.0, 23, 59, 59}};
    for (const Case& c : cases) {
        CalendarTime t = CalendarFromMjd({50000, c.fraction});
        EXPECT_EQ(c.hour, t.hour) << c.fraction;
        EXPECT_EQ(c.minute, t.minute) << c.fraction;
        EXPECT_EQ(c.second, t.second) << c.fraction;
    }
    // 86399.6 s rounds to 86400, which must move the date on as well and not show as 24:00:00 or
    // as midnight of the old day.
    CalendarTime carried = CalendarFromMjd({50000, 86399.6 / 86400.0});
    CalendarTime next = CalendarFromMjd({50001, 0.0});
    EXPECT_EQ(0, carried.hour) << "the last half second rounds to the next midnight";
    EXPECT_EQ(next.dayOfYear, carried.dayOfYear);
}

TEST(PlannerTime, GpsRoundTripAgainstIndependentWeekCount) {
    // A step of 13 days shares no factor with 7, so the samples pass through all days of the week.
    for (long mjd = MjdOf(1980, 1, 6); mjd <= MjdOf(2099, 12, 31); mjd += 13) {
        for (double fraction : {0.0, 0.25, 0.999}) {
            GpsTime g = GpsFromMjd({static_cast<int32_t>(mjd), fraction});
            long days = mjd - 44244;
            ASSERT_EQ(days / 7, g.week);
            ASSERT_NEAR(((days % 7) + fraction) * 86400.0, g.seconds, 1e-6);
            MjdTime back = MjdFromGps(g);
            ASSERT_EQ(mjd, back.mjd);
            ASSERT_NEAR(fraction, back.fraction, 1e-12);
        }
    }
    GpsTime g = GpsFromCalendar(CalendarFromDate(12, 30, 15, 29, 2, 2000));
    CalendarTime t = CalendarFromGps(g);
    EXPECT_EQ(1, t.month);
    EXPECT_EQ(29, t.day);
    EXPECT_EQ(12, t.hour);
    EXPECT_EQ(30, t.minute);
    EXPECT_EQ(15, t.second);
}

// Half a day before the GPS epoch is week -1 with 6.5 days elapsed. Division towards zero would
// give week 0 and negative seconds.
TEST(PlannerTime, GpsFromMjdBeforeWeekZeroCountsBackwards) {
    GpsTime g = GpsFromMjd({44243, 0.5});
    EXPECT_EQ(-1, g.week);
    EXPECT_DOUBLE_EQ(6.5 * 86400.0, g.seconds);
}

TEST(PlannerTime, GpsAddSecondsRenormalisesTheWeek) {
    // Seconds must end up in 0 up to but not including 604800. An exact negative multiple is the
    // delicate case: 5 - 604805 = -604800 is week 999 at 0 s, not week 998 at 604800 s.
    struct Case { int week; double seconds; double add; int expectedWeek; double expectedSeconds; } cases[] = {
        {1000, 604799.5, 1.0, 1001, 0.5},
        {1000, 0.0, -10.5, 999, 604789.5},
        {1000, 100.0, 50.0, 1000, 150.0},
        {1000, 0.0, -604800.0, 999, 0.0},      // exact negative multiples of a week
        {1000, 0.0, -2 * 604800.0, 998, 0.0},
        {1000, 5.0, -5.0 - 604800.0, 999, 0.0},
        {1000, 0.0, -0.5, 999, 604799.5},
        {1000, 0.0, 3 * 604800.0 + 7.0, 1003, 7.0},
        {1000, 604000.0, 604800.0, 1001, 604000.0}};
    for (const Case& c : cases) {
        GpsTime t{c.week, c.seconds};
        GpsAddSeconds(t, c.add);
        EXPECT_EQ(c.expectedWeek, t.week) << c.seconds << " + " << c.add;
        EXPECT_DOUBLE_EQ(c.expectedSeconds, t.seconds) << c.seconds << " + " << c.add;
        GpsTime back = t;
        GpsSubtractSeconds(back, c.add);
        // The way back is judged by the difference in seconds, because a rounding error just below
        // zero would show as the end of the previous week and fail a comparison field by field.
        EXPECT_NEAR(0.0, GpsDifference(back, GpsTime{c.week, c.seconds}), 1e-6);
        EXPECT_NEAR(c.add, GpsDifference(t, GpsTime{c.week, c.seconds}), 1e-6);
    }
    GpsTime t{1000, 10.0};
    GpsAddSeconds(t, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(1000, t.week) << "NaN changes nothing";
    EXPECT_EQ(10.0, t.seconds);
}

TEST(PlannerTime, GpsFloorToInterval) {
    GpsTime t{1200, 1799.9};
    GpsFloorToInterval(t, 900.0);
    EXPECT_DOUBLE_EQ(900.0, t.seconds);
    // A zero interval would otherwise lead to a division by zero.
    GpsFloorToInterval(t, 0.0);
    EXPECT_DOUBLE_EQ(900.0, t.seconds) << "no interval, no change";
}

TEST(PlannerTime, GlonassDayWithinFourYearPeriod) {
    // Days count from 0 within a period of 1461 days that starts with a leap year: 51543 - 50083 =
    // 1460 is the last one, and the next day is 0 again.
    EXPECT_EQ(0, GlonassFromMjd({50083, 0.0}).day) << "1 January 1996";
    EXPECT_EQ(1460, GlonassFromMjd({51543, 0.0}).day) << "31 December 1999";
    EXPECT_EQ(0, GlonassFromMjd({static_cast<int32_t>(MjdOf(2000, 1, 1)), 0.0}).day);
    GlonassTime t = GlonassFromCalendar(CalendarFromDate(10, 0, 3, 2, 1, 2000));
    EXPECT_EQ(1, t.day);
    EXPECT_EQ(18001, t.units) << "36003 s halved";
    for (long mjd = MjdOf(1904, 1, 1); mjd < MjdOf(2099, 1, 1); mjd += 97) {
        // The division is done in floating point and floored so that dates before 1996 fall into
        // the earlier period: one day before gives -1 / 1461, hence -1 and a start in 1992, where
        // integer division would give 0.
        long periodStart = MjdOf(1996 + 4 * static_cast<long>(std::floor((mjd - MjdOf(1996, 1, 1)) / 1461.0)), 1, 1);
        ASSERT_EQ(mjd - periodStart, GlonassFromMjd({static_cast<int32_t>(mjd), 0.0}).day) << mjd;
    }
}

TEST(PlannerTime, GlonassAddSecondsWrapsDayAndPeriod) {
    // Units are two seconds long. In the first case 43150 * 2 + 300 = 86600 s, which is one day
    // and 200 s, or 100 units, and day 1461 wraps to 0. An odd second is dropped: 899 s gives 449
    // units.
    struct Case { int day, units; double add; int expectedDay, expectedUnits; } cases[] = {
        {1460, 43150, 300.0, 0, 100},
        {10, 0, 899.0, 10, 449},
        {10, 43199, 1.0, 10, 43199},   // 86399 s is still the same day
        {10, 43199, 2.0, 11, 0},
        {10, 0, 3 * 86400.0 + 4.0, 13, 2},
        {10, 5, -50.0, 10, 5}};        // negative seconds add nothing
    for (const Case& c : cases) {
        GlonassTime t{c.day, c.units};
        GlonassAddSeconds(t, c.add);
        EXPECT_EQ(c.expectedDay, t.day) << c.day << "/" << c.units << " + " << c.add;
        EXPECT_EQ(c.expectedUnits, t.units) << c.day << "/" << c.units << " + " << c.add;
    }
}

TEST(PlannerTime, GlonassEpochFrom1992) {
    // This form counts days from 1 January 1992 without wrapping: 21600 units are 43200 s, noon,
    // and day 59 is 29 February because January and the first 28 days of February take up 0 to 58.
    MjdTime m = MjdFromGlonassEpoch(0, 21600);
    EXPECT_EQ(48622, m.mjd);
    EXPECT_DOUBLE_EQ(0.5, m.fraction);
    EXPECT_STREQ("01 Jan 1992 12:00:00", GlonassEpochText(0, 21600));
    EXPECT_STREQ("29 Feb 1992 00:00:02", GlonassEpochText(59, 1));
}

TEST(PlannerTime, DosPackedFormRoundTrip) {
    // 14 July 2003 13:45:58: time 13<<11 | 45<<5 | 29, date 23<<9 | 7<<5 | 14.
    const unsigned char bytes[4] = {0xBD, 0x6D, 0xEE, 0x2E};
    DosDateTime dos = DosFromBytes(bytes);
    EXPECT_EQ((13 << 11) | (45 << 5) | 29, dos.time);
    EXPECT_EQ((23 << 9) | (7 << 5) | 14, dos.date);
    // The packed form stores seconds halved, 29 for 58, so the round trip is exact just for even
    // seconds. Its year counts from 1980, 23 for 2003.
    CalendarTime t = CalendarFromDos(dos);
    EXPECT_STREQ("14 Jly 2003 13:45:58", CalendarText(t));
    EXPECT_STREQ("14 Jly 2003 13:45:58", DosText(dos));
    DosDateTime back = DosFromCalendar(t);
    EXPECT_EQ(dos.time, back.time);
    EXPECT_EQ(dos.date, back.date);
    unsigned char written[4];
    DosToBytes(back, written);
    EXPECT_EQ(0, std::memcmp(bytes, written, 4));
    EXPECT_EQ(MjdOf(2003, 7, 14), MjdFromDos(dos).mjd);
    GpsTime g = GpsFromDos(dos);
    EXPECT_EQ((MjdOf(2003, 7, 14) - 44244) / 7, g.week);
    DosDateTime fromMjd = DosFromMjd(MjdFromDos(dos));
    EXPECT_EQ(dos.date, fromMjd.date);
    EXPECT_EQ(dos.time, fromMjd.time);
}

TEST(PlannerTime, TextsOfEveryForm) {
    EXPECT_STREQ("31 Dec 2099 23:59:59", CalendarText(CalendarFromDate(23, 59, 59, 31, 12, 2099)));
    EXPECT_STREQ("01 Jan 1901 00:00:00", MjdText({15385, 0.0}));
    EXPECT_STREQ("13 Jan 1980 00:00:01", GpsText({1, 1.0}));
    CalendarTime bad = CalendarFromDate(0, 0, 0, 1, 1, 2000);
    // Valid months are 0 to 11, so 12 lies one past the end of the month names. The text keeps its
    // fixed width of 20, as in "01 Jan 1901 00:00:00", even when an hour of six digits would need
    // more room.
    bad.month = 12;
    EXPECT_EQ(20u, std::strlen(CalendarText(bad))) << "a month out of range still gives 20 characters";
    bad.hour = 123456;
    EXPECT_EQ(20u, std::strlen(CalendarText(bad)));
}

TEST(PlannerTime, FileTimeStampOfAnOpenFile) {
    ScratchDir dir;
    WriteText(dir.Path("stamp.txt"), "x");
    std::FILE* file = std::fopen(dir.Path("stamp.txt").c_str(), "rb");
    ASSERT_NE(nullptr, file);
    // The stamp is read through the descriptor, so the file has to stay open until after this
    // call.
    std::time_t stamp = FileTimeStamp(fileno(file));
    std::fclose(file);
    // Two minutes of slack allow for a file system clock that differs a little from the system
    // time.
    EXPECT_LE(std::labs(static_cast<long>(stamp - std::time(nullptr))), 120L);
    // An invalid descriptor gives 0 as the stamp.
    EXPECT_EQ(0, FileTimeStamp(-1));
}
