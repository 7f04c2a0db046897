// The month tables of the two builds of the time routines: the conversion
// library's (every fourth year a leap year) and the download engine's
// (GPS_TIME_CENTURY_COMMON_YEARS=1: 1900 and 2100 common). This file runs in
// both test programs and expects what the build it is compiled into gives.
#include "gps_time.h"

#include <gtest/gtest.h>

namespace {
constexpr bool kCenturyCommon = GPS_TIME_CENTURY_COMMON_YEARS != 0;
}

TEST(GpsTimeBuildVariant, Year2000StaysLeapInBothBuilds) {
    EXPECT_EQ(61, DayOfYear(2000, 3, 1));
    int month, day;
    DayOfYearToMonthDay(2000, 60, month, day);
    EXPECT_EQ(2, month);
    EXPECT_EQ(29, day);
}

TEST(GpsTimeBuildVariant, CenturyYearsOutside2000FollowTheBuildSwitch) {
    for (int year : {1900, 2100, 2200}) {
        EXPECT_EQ(kCenturyCommon ? 60 : 61, DayOfYear(year, 3, 1)) << year;
        EXPECT_EQ(kCenturyCommon ? 365 : 366, DayOfYear(year, 12, 31)) << year;
        int month, day;
        DayOfYearToMonthDay(year, 60, month, day);
        EXPECT_EQ(kCenturyCommon ? 3 : 2, month) << year;
        EXPECT_EQ(kCenturyCommon ? 1 : 29, day) << year;
    }
}

TEST(GpsTimeBuildVariant, OrdinaryYearsAgreeInBothBuilds) {
    EXPECT_EQ(61, DayOfYear(2096, 3, 1));
    EXPECT_EQ(60, DayOfYear(2099, 3, 1));
    EXPECT_EQ(61, DayOfYear(1904, 3, 1));
}
