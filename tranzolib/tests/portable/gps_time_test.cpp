/*
 * Checks the conversions between GPS week and seconds, MJD with day fraction, year with day of
 * year, and calendar date, mostly against a second calendar written here. DaysSince1970 and
 * CivilFromMjd supply the expected dates without calling the routines under test, so a shared
 * mistake cannot hide. Fixed cases pin the origin, week rollovers, leap-year edges and rounding
 * carries, then two loops walk day by day through the supported years. The last test feeds extreme
 * and random values, where only defined behaviour and the month range matter.
 */
#include "gps_time.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Independent proleptic Gregorian calendar (era arithmetic, full century
// rule), used as the truth for the calendar forms.
long long DaysSince1970(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // Subtracting 399 first turns truncating division into floor for negative years: year -1 gives
    // -400 / 400 = -1, not 0.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yearOfEra = y - era * 400;
    // (153 * k + 2) / 5 gives the days before the k-th month after March: 0 for March, 155 / 5 =
    // 31 for April, 306 for January.
    long long dayOfYearMarch = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYearMarch;
    // An era of 400 years has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    // For 1970-01-01 the year becomes 1969, so the era is 4 and the day of era 135080: 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// Month, day and dayOfYear all count from 1, as in the routines under test.
struct CivilDate {
    int year, month, day, dayOfYear;
};

// Inverts DaysSince1970 step by step, working in March-based years until the last lines turn the
// result back into a January-based date.
CivilDate CivilFromMjd(long long mjd) {
    long long z = mjd - 40587 + 719468;  // MJD 40587 = 1970-01-01
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long dayOfEra = z - era * 146097;
    // Removes the leap days before dividing by 365. The last term matters only on the final day of
    // an era: 146096 - 100 + 4 - 1 = 145999, which gives year 399; without it the result would be
    // 400.
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYearMarch = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysSince1970: day 30 gives 152 / 153 = 0 (March 31), day 31
    // gives 157 / 153 = 1 (April 1).
    long long mp = (5 * dayOfYearMarch + 2) / 153;
    CivilDate c;
    c.day = static_cast<int>(dayOfYearMarch - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted to the previous March-based year, so they get one year
    // back. The month must already be set here.
    c.year = static_cast<int>(yearOfEra + era * 400 + (c.month <= 2));
    c.dayOfYear = static_cast<int>(mjd - (DaysSince1970(c.year, 1, 1) + 40587) + 1);
    return c;
}

int IndependentMjd(int y, int m, int d) { return static_cast<int>(DaysSince1970(y, m, d) + 40587); }

constexpr double kSecondTolerance = 1e-6;  // s, for times that went through a day fraction

}  // namespace

TEST(GpsTime, GpsOriginIsMjd44244On1980January6) {
    EXPECT_EQ(44244, IndependentMjd(1980, 1, 6));
    EXPECT_EQ(44244, DateToMjd(1980, 1, 6));
    // Starting from -1 makes a routine that leaves its outputs untouched fail, since 0 is the
    // expected answer.
    int week = -1;
    double seconds = -1;
    MjdToGps(44244, 0.0, week, seconds);
    EXPECT_EQ(0, week);
    EXPECT_EQ(0.0, seconds);
    DateToGps(1980, 1, 6, 0, 0, 0.0, week, seconds);
    EXPECT_EQ(0, week);
    EXPECT_EQ(0.0, seconds);
}

TEST(GpsTime, KnownWeekRollovers) {
    // The 10-bit week counter wrapped on 1999-08-22 (week 1024) and
    // 2019-04-07 (week 2048), both Sundays at 00:00.
    struct Case { int year, month, day, week; } cases[] = {
        {1999, 8, 22, 1024}, {2019, 4, 7, 2048}, {2003, 1, 5, 1200}};
    for (const Case& c : cases) {
        int week;
        double seconds;
        DateToGps(c.year, c.month, c.day, 0, 0, 0.0, week, seconds);
        EXPECT_EQ(c.week, week) << c.year;
        EXPECT_EQ(0.0, seconds) << c.year;
    }
}

// Week 1200 starts on Sunday 2003-01-05. A result even slightly below zero would show as 23:59:59
// on day 4, hence the exact comparison of the seconds.
TEST(GpsTime, ExactMidnightBelongsToTheNewDay) {
    int year, dayOfYear, hour, minute;
    double second;
    GpsToCalendar(1200, 0.0, year, dayOfYear, hour, minute, second);
    EXPECT_EQ(2003, year);
    EXPECT_EQ(5, dayOfYear);
    EXPECT_EQ(0, hour);
    EXPECT_EQ(0, minute);
    EXPECT_EQ(0.0, second);
}

TEST(GpsTime, LastSecondOfWeekZero) {
    int mjd;
    double fraction;
    // 604799 = 6 * 86400 + 86399, so the day is 44244 + 6 = 44250 and the fraction is one second
    // short of a full day.
    GpsToMjd(0, 604799.0, mjd, fraction);
    EXPECT_EQ(44250, mjd);
    EXPECT_DOUBLE_EQ(86399 * 0.00001157407407407407, fraction);
}

// 1901 opens a four-year cycle of 1461 days whose leap year comes last. Day 366 of 1904 has offset
// 1460, and 1460 / 365 = 4 would wrongly place it in a fifth year; the next day really starts
// 1905.
TEST(GpsTime, CalendarToMjdAtCycleEdges) {
    struct Case { int year, dayOfYear, mjd; } cases[] = {
        {1901, 1, 15385}, {1904, 366, 15385 + 1460}, {1905, 1, 15385 + 1461},
        {2000, 366, IndependentMjd(2000, 12, 31)}, {2099, 365, IndependentMjd(2099, 12, 31)}};
    for (const Case& c : cases) {
        int mjd;
        double fraction;
        CalendarToMjd(c.year, c.dayOfYear, 12, 0, 0.0, mjd, fraction);
        EXPECT_EQ(c.mjd, mjd) << c.year << " day " << c.dayOfYear;
        EXPECT_DOUBLE_EQ(0.5, fraction);
    }
}

TEST(GpsTime, DayOfYearAndMonthDayOfLeapAndCommonYears) {
    EXPECT_EQ(61, DayOfYear(2000, 3, 1));
    EXPECT_EQ(60, DayOfYear(2001, 3, 1));
    struct Case { int year, dayOfYear, month, day; } cases[] = {
        {2004, 60, 2, 29}, {2005, 60, 3, 1}, {2004, 366, 12, 31}, {2005, 365, 12, 31},
        {2005, 1, 1, 1},   {2004, 31, 1, 31}, {2004, 32, 2, 1}};
    for (const Case& c : cases) {
        int month, day;
        int index = DayOfYearToMonthDay(c.year, c.dayOfYear, month, day);
        EXPECT_EQ(c.month, month) << c.year << " day " << c.dayOfYear;
        EXPECT_EQ(c.day, day) << c.year << " day " << c.dayOfYear;
        // The return value is the month counted from 0, usable as a table index.
        EXPECT_EQ(c.month - 1, index);
    }
}

// Between 1901 and 2099 every fourth year is a leap year, so the simple rule and the full century
// rule agree. Assertions stop at the first wrong day instead of reporting tens of thousands.
TEST(GpsTime, EveryDayFrom1901To2099MatchesIndependentCalendar) {
    const int first = IndependentMjd(1901, 1, 1);
    const int last = IndependentMjd(2099, 12, 31);
    for (int mjd = first; mjd <= last; ++mjd) {
        CivilDate truth = CivilFromMjd(mjd);
        int year, dayOfYear, hour, minute, month, day;
        double second;
        // A quarter day is exact in binary, so the hour must be exactly 6 with no rounding
        // allowance.
        MjdToCalendar(mjd, 0.25, year, dayOfYear, hour, minute, second);
        ASSERT_EQ(truth.year, year) << "mjd " << mjd;
        ASSERT_EQ(truth.dayOfYear, dayOfYear) << "mjd " << mjd;
        ASSERT_EQ(6, hour);
        DayOfYearToMonthDay(year, dayOfYear, month, day);
        ASSERT_EQ(truth.month, month) << "mjd " << mjd;
        ASSERT_EQ(truth.day, day) << "mjd " << mjd;
        ASSERT_EQ(truth.dayOfYear, DayOfYear(truth.year, truth.month, truth.day)) << "mjd " << mjd;
        ASSERT_EQ(mjd, DateToMjd(truth.year, truth.month, truth.day)) << "mjd " << mjd;
        int back;
        double fraction;
        CalendarToMjd(truth.year, truth.dayOfYear, 0, 0, 0.0, back, fraction);
        ASSERT_EQ(mjd, back) << "mjd " << mjd;
    }
}

// Starts at the GPS origin, so weeks are never negative and plain / 7 and % 7 give the expected
// week and weekday.
TEST(GpsTime, GpsEpochsRoundTripThroughCalendarFormsFrom1980To2099) {
    const int first = IndependentMjd(1980, 1, 6);
    const int last = IndependentMjd(2099, 12, 31);
    for (int mjd = first; mjd <= last; ++mjd) {
        CivilDate truth = CivilFromMjd(mjd);
        // A time of day that walks through the whole day as the date moves.
        int secondOfDay = static_cast<int>((mjd * 7919LL) % 86400);
        int hour = secondOfDay / 3600, minute = secondOfDay % 3600 / 60;
        // The quarter second keeps the time away from whole seconds, so tiny rounding errors
        // cannot flip the hour or minute, which are compared exactly. MJD 44244 gives second 16236
        // of the day, that is 04:30:36.25.
        double second = secondOfDay % 60 + 0.25;

        int week;
        double secondsOfWeek;
        DateToGps(truth.year, truth.month, truth.day, hour, minute, second, week, secondsOfWeek);
        ASSERT_EQ((mjd - 44244) / 7, week) << "mjd " << mjd;
        ASSERT_NEAR((mjd - 44244) % 7 * 86400.0 + secondOfDay + 0.25, secondsOfWeek, kSecondTolerance);

        int calendarWeek;
        double calendarSeconds;
        CalendarToGps(truth.year, truth.dayOfYear, hour, minute, second, calendarWeek, calendarSeconds);
        ASSERT_EQ(week, calendarWeek);
        ASSERT_NEAR(secondsOfWeek, calendarSeconds, kSecondTolerance);

        int year, month, day, h, m;
        double s;
        // Takes the computed seconds rather than the ideal ones, so errors of both directions add
        // up in the check.
        GpsToDate(week, secondsOfWeek, year, month, day, h, m, s);
        ASSERT_EQ(truth.year, year) << "mjd " << mjd;
        ASSERT_EQ(truth.month, month) << "mjd " << mjd;
        ASSERT_EQ(truth.day, day) << "mjd " << mjd;
        ASSERT_EQ(hour, h) << "mjd " << mjd;
        ASSERT_EQ(minute, m) << "mjd " << mjd;
        ASSERT_NEAR(second, s, kSecondTolerance) << "mjd " << mjd;
    }
}

TEST(GpsTime, DayFractionToHmsTruncates) {
    int hour, minute;
    double second;
    // The input lies about 0.09 microseconds before noon. Truncation must give 11:59:59.99...,
    // neither 12:00:00 nor a second field of 60.
    DayFractionToHms(0.5 - 1e-12, hour, minute, second);
    EXPECT_EQ(11, hour);
    EXPECT_EQ(59, minute);
    EXPECT_GT(second, 59.999);
    EXPECT_LT(second, 60.0);
    DayFractionToHms(0.75, hour, minute, second);
    EXPECT_EQ(18, hour);
    EXPECT_EQ(0, minute);
    EXPECT_NEAR(0.0, second, 1e-9);
}

TEST(GpsTime, RoundEpochToIntervalLandsOnTheGrid) {
    struct Case {
        int week;
        double seconds, interval;
        int year, month, day, hour, minute;
        double second;
    } cases[] = {
        // a hair before midnight of the Sunday rounds to Monday 00:00:00
        {1200, 86399.6, 1, 2003, 1, 6, 0, 0, 0},
        {1200, 29.9, 30, 2003, 1, 5, 0, 0, 30},
        {1200, 0.3, 0.5, 2003, 1, 5, 0, 0, 0.5},
        {1200, 3 * 3600 + 25 * 60 + 14.9, 15, 2003, 1, 5, 3, 25, 15},
        // the last half second of the week goes to the next week's Sunday
        {1200, 604799.8, 1, 2003, 1, 12, 0, 0, 0},
        // intervals that do not divide a minute keep their true grid time
        {1200, 44.0, 45, 2003, 1, 5, 0, 0, 45},
        {1200, 119.0, 120, 2003, 1, 5, 0, 2, 0},
        {1200, 5 * 3600 + 301.0, 300, 2003, 1, 5, 5, 5, 0},
        {1200, 86400 + 7 * 3600 + 100.0, 100, 2003, 1, 6, 7, 1, 40},
    };
    // Rounding the seconds field alone would fail here: 07:01:40 with an interval of 100 would
    // drop to 07:01:00, although it already lies on the grid. The whole time has to be rounded
    // before it is split.
    for (const Case& c : cases) {
        int year, month, day, hour, minute;
        double second;
        int index = RoundEpochToInterval(c.week, c.seconds, c.interval, year, month, day, hour,
                                         minute, second);
        EXPECT_EQ(c.year, year) << c.seconds << " / " << c.interval;
        EXPECT_EQ(c.month, month) << c.seconds << " / " << c.interval;
        EXPECT_EQ(c.month - 1, index);
        EXPECT_EQ(c.day, day) << c.seconds << " / " << c.interval;
        EXPECT_EQ(c.hour, hour) << c.seconds << " / " << c.interval;
        EXPECT_EQ(c.minute, minute) << c.seconds << " / " << c.interval;
        EXPECT_NEAR(c.second, second, 1e-9) << c.seconds << " / " << c.interval;
    }
}

TEST(GpsTime, RoundingWithoutAPositiveIntervalLeavesTheEpoch) {
    // NaN compares false with everything, so a guard written as interval <= 0 would let it through
    // to the division.
    for (double interval : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        int year, month, day, hour, minute;
        double second;
        RoundEpochToInterval(1200, 3661.25, interval, year, month, day, hour, minute, second);
        EXPECT_EQ(1, hour);
        EXPECT_EQ(1, minute);
        EXPECT_NEAR(1.25, second, kSecondTolerance);
        EXPECT_EQ(0, DayFractionToHmsRounded(0.75, interval, hour, minute, second));
        EXPECT_EQ(18, hour);
    }
}

TEST(GpsTime, RoundedTimeCarriesIntoTheNextDay) {
    int hour = -1, minute = -1;
    double second = -1;
    // 0.9999999 of a day is 86399.991 s, which rounds to 86400. The time wraps to 00:00:00 and the
    // returned 1 tells the caller to advance the day.
    EXPECT_EQ(1, DayFractionToHmsRounded(0.9999999, 1.0, hour, minute, second));
    EXPECT_EQ(0, hour);
    EXPECT_EQ(0, minute);
    EXPECT_EQ(0.0, second);

    EXPECT_EQ(0, DayFractionToHmsRounded(0.5 - 1e-9, 1.0, hour, minute, second));
    EXPECT_EQ(12, hour);
    EXPECT_EQ(0, minute);

    // The carry crosses a year end: 2004-12-31 (day 366) 23:59:59.99.
    int year, dayOfYear, month, day;
    // The carry has to reach the day number before the year is split off; otherwise the result
    // would be day 367 of 2004.
    MjdToCalendarRounded(IndependentMjd(2004, 12, 31), 0.9999999, 1.0, year, dayOfYear, hour,
                         minute, second);
    EXPECT_EQ(2005, year);
    EXPECT_EQ(1, dayOfYear);
    EXPECT_EQ(0, hour);
    // The 0 returned here fits January as a month index; it is not the day carry, which would be
    // 1.
    EXPECT_EQ(0, MjdToDateRounded(IndependentMjd(2004, 12, 31), 0.9999999, 1.0, year, month, day,
                                  hour, minute, second));
    EXPECT_EQ(2005, year);
    EXPECT_EQ(1, month);
    EXPECT_EQ(1, day);

    // 0.4 s past 06:00 rounds down, so the date stays on February 28 of a leap year.
    MjdToDateRounded(IndependentMjd(2004, 2, 28), 0.25 + 0.4 * kSecondsToDayFraction, 1.0, year,
                     month, day, hour, minute, second);
    EXPECT_EQ(2, month);
    EXPECT_EQ(28, day);
    EXPECT_EQ(6, hour);
    EXPECT_EQ(0.0, second);
}

TEST(GpsTime, OutOfRangeValuesStayDefined) {
    // Values a damaged file may hold: every routine returns without
    // overflow (checked by the sanitizers) and keeps months inside 1..12.
    std::mt19937 random(4);
    // NaN, infinities and 1e300 have no defined conversion to int in C++, so a routine must limit
    // them before any cast.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e300, -1e300, 0.0, 1e-300};
    const int intSpecials[] = {INT_MIN, INT_MAX, -1, 0, 1, 13, 367, -367};
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
    std::uniform_real_distribution<double> anyDouble(-1e7, 1e7);
    for (int i = 0; i < 3000; ++i) {
        // The different divisors in these four lines mix extreme values with random ones and, at i
        // = 0 for example, with each other. The fixed seed makes a failure repeatable.
        int a = i % 3 ? anyInt(random) : intSpecials[i % 8];
        int b = i % 5 ? anyInt(random) : intSpecials[(i / 3) % 8];
        double x = i % 4 ? anyDouble(random) : specials[i % 7];
        // Random intervals run from -1000 to 1000, so zero, negative and non-finite intervals are
        // covered beside usable ones.
        double interval = i % 6 ? anyDouble(random) / 1e4 : specials[(i / 5) % 7];
        int year, month, day, hour, minute, dayOfYear, week, mjd;
        double second, fraction;
        MjdToGps(a, x, week, second);
        GpsToMjd(a, x, mjd, fraction);
        DayFractionToHms(x, hour, minute, second);
        MjdToCalendar(a, x, year, dayOfYear, hour, minute, second);
        EXPECT_EQ(month - 1, GpsToDate(a, x, year, month, day, hour, minute, second));
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
        DayOfYearToMonthDay(a, b, month, day);
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
        DayOfYear(a, b, a);
        CalendarToMjd(a, b, a, b, x, mjd, fraction);
        CalendarToGps(a, b, b, a, x, week, second);
        DateToMjd(a, b, b);
        DateToGps(a, b, a, b, a, x, week, second);
        RoundEpochToInterval(a, x, interval, year, month, day, hour, minute, second);
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
        DayFractionToHmsRounded(x, interval, hour, minute, second);
        MjdToCalendarRounded(a, x, interval, year, dayOfYear, hour, minute, second);
        MjdToDateRounded(a, x, interval, year, month, day, hour, minute, second);
    }
}
