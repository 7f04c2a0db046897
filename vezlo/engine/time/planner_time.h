#pragma once
// The planner's own date and time routines: broken-down calendar time, a
// day number based on the Modified Julian Date, GPS week and seconds, and
// the GLONASS day within its four-year period. No leap seconds anywhere:
// GPS time, local time and GLONASS time differ by fixed offsets only. Every
// year divisible by 4 is a leap year, so dates from 1901 to 2099 are valid.
// A calendar time formed from a day number is rounded to the whole second.
#include <cstdint>

namespace vezlo {

// Broken-down time in the shape of the C library's, except that the day of
// the year counts from 1.
struct CalendarTime {
    int32_t second;     // 0..59
    int32_t minute;     // 0..59
    int32_t hour;       // 0..23
    int32_t day;        // day of the month, 1..31
    int32_t month;      // 0..11
    int32_t year;       // years since 1900
    int32_t weekday;    // 0 = Sunday
    int32_t dayOfYear;  // 1..366
    int32_t daylight;   // always 0
};
static_assert(sizeof(CalendarTime) == 36, "nine int32 fields");

struct MjdTime {
    int32_t mjd;      // Modified Julian Date
    double fraction;  // of the day, 0 <= fraction < 1
};

struct GpsTime {
    int32_t week;    // continuous; week 0 begins on 6 January 1980 (MJD 44244)
    double seconds;  // of the week, 0 <= seconds < 604800
};

struct GlonassTime {
    int32_t day;    // within the four-year period, 0 = 1 January of its leap year, 0..1460
    int32_t units;  // time of day in 2-second units (seconds halved, truncated), 0..43199
};

constexpr int32_t kMjdGpsWeekZero = 44244;       // 6 January 1980
constexpr int32_t kMjdCycleStart = 15385;        // 1 January 1901
constexpr int32_t kMjdCalendarBase = 15384;      // 31 December 1900
constexpr int32_t kMjdGlonassPeriodBase = 15019; // 31 December 1899
constexpr int32_t kMjdGlonassEpoch = 48622;      // 1 January 1992
constexpr int32_t kSecondsPerWeek = 604800;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kDaysPerFourYears = 1461;

// Day of the year from 1, for (years since 1900, month 0..11, day 1..31).
int DayOfYearOf(int yearsSince1900, int month, int day);
// Month 0..11 of a day of the year (1..366).
int MonthOfDayOfYear(int yearsSince1900, int dayOfYear);
// 0 = Sunday, from the day of the year and the year.
int WeekdayOf(const CalendarTime& time);

// month 1..12, full year 1901..2099.
CalendarTime CalendarFromDate(int hour, int minute, int second, int day, int month, int fullYear);
CalendarTime CalendarFromDayOfYear(int hour, int minute, int second, int dayOfYear, int fullYear);

MjdTime MjdFromCalendar(const CalendarTime& time);
// Rounds to the nearest second; a day fraction that rounds up to 24:00 gives
// 0:00 of the next day.
CalendarTime CalendarFromMjd(const MjdTime& time);

GpsTime GpsFromMjd(const MjdTime& time);
MjdTime MjdFromGps(const GpsTime& time);
GpsTime GpsFromCalendar(const CalendarTime& time);
CalendarTime CalendarFromGps(const GpsTime& time);

// Adds seconds (any sign) and renormalises the week; a non-finite sum
// changes nothing.
void GpsAddSeconds(GpsTime& time, double seconds);
void GpsSubtractSeconds(GpsTime& time, double seconds);
// Seconds from b to a.
double GpsDifference(const GpsTime& a, const GpsTime& b);
// Seconds of the week rounded down to a multiple of the interval (s, > 0;
// other intervals change nothing).
void GpsFloorToInterval(GpsTime& time, double interval);

GlonassTime GlonassFromMjd(const MjdTime& time);
GlonassTime GlonassFromCalendar(const CalendarTime& time);
// Adds non-negative seconds (negative or non-finite values add nothing);
// crossing midnight advances the day modulo 1461.
void GlonassAddSeconds(GlonassTime& time, double seconds);

// From a day counted from 1 January 1992 and a time of day in 2-second units.
MjdTime MjdFromGlonassEpoch(int32_t daysSince1992, int32_t units);
CalendarTime CalendarFromGlonassEpoch(int32_t daysSince1992, int32_t units);

}  // namespace vezlo
