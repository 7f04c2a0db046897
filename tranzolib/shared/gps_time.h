#pragma once
// GPS time and calendar conversions: GPS week and seconds of week, Modified
// Julian Date (MJD) with a fraction of the day, calendar dates (year, day of
// year, month, day) and times of day. Shared by the conversion library and the
// download engine (wendel32), which compiles these sources in as well.
//
// Valid range: 1901-01-01 to 2099-12-31 (MJD 15385 to 88068). A year is a
// leap year when it is divisible by 4; no century rule is needed inside the
// range. Integer division and remainder truncate toward zero. Outside the
// range, or for values read from a damaged file, the results are meaningless
// but every routine stays defined (no overflow, no out-of-range access).
//
// Build switch GPS_TIME_CENTURY_COMMON_YEARS=1 (wendel32's build): the
// month tables of DayOfYearToMonthDay and DayOfYear treat a year divisible by
// 100 other than 2000 as common. Inside the valid range nothing changes.
//
// Results are written through the reference out-parameters. Months are
// 1..12, days of the month 1..31, days of the year 1..366, hours 0..23,
// minutes 0..59, seconds 0 <= s < 60.

#ifndef GPS_TIME_CENTURY_COMMON_YEARS
#define GPS_TIME_CENTURY_COMMON_YEARS 0
#endif

// MJD of the GPS time origin 1980-01-06 (week 0, second 0).
constexpr int kMjdGpsOrigin = 44244;
// MJD of 1901-01-01, the start of the four-year day cycles.
constexpr int kMjd1901 = 15385;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerWeek = 604800;
// 1/86400 to 20 decimal places: seconds to a fraction of the day.
constexpr double kSecondsToDayFraction = 0.00001157407407407407;

// MJD and day fraction (0 <= fraction < 1) -> GPS week and seconds of week
// (0 <= s < 604800).
void MjdToGps(int mjd, double fraction, int& week, double& secondsOfWeek);

// GPS week and seconds of week -> MJD and day fraction.
void GpsToMjd(int week, double secondsOfWeek, int& mjd, double& fraction);

// Day fraction -> time of day, truncated (a hair below noon is
// 11:59:59.999...; callers printing whole seconds round and carry themselves).
void DayFractionToHms(double fraction, int& hour, int& minute, double& second);

// GPS week and seconds -> year, day of year and time of day.
void GpsToCalendar(int week, double secondsOfWeek, int& year, int& dayOfYear, int& hour,
                   int& minute, double& second);

// GPS week and seconds -> calendar date and time of day. Returns month - 1.
int GpsToDate(int week, double secondsOfWeek, int& year, int& month, int& day, int& hour,
              int& minute, double& second);

// MJD and day fraction -> year, day of year and time of day.
void MjdToCalendar(int mjd, double fraction, int& year, int& dayOfYear, int& hour, int& minute,
                   double& second);

// Year and day of year -> month and day of month. Returns month - 1. A day of
// year outside 1..366 gives a month kept inside 1..12 (day then out of range).
int DayOfYearToMonthDay(int year, int dayOfYear, int& month, int& day);

// Calendar date -> day of year (1..366). A month outside 1..12 is taken as
// the nearest of 1 and 12.
int DayOfYear(int year, int month, int day);

// Year, day of year and time of day -> MJD and day fraction.
void CalendarToMjd(int year, int dayOfYear, int hour, int minute, double second, int& mjd,
                   double& fraction);

// Year, day of year and time of day -> GPS week and seconds of week.
void CalendarToGps(int year, int dayOfYear, int hour, int minute, double second, int& week,
                   double& secondsOfWeek);

// Calendar date -> MJD of that day.
int DateToMjd(int year, int month, int day);

// Calendar date and time of day -> GPS week and seconds of week.
void DateToGps(int year, int month, int day, int hour, int minute, double second, int& week,
               double& secondsOfWeek);

// GPS epoch -> calendar date and time of day on the grid of `interval`
// seconds (> 0) counted from the start of the week: an epoch a hair off the
// grid comes out on the nearest grid point. Returns month - 1. A non-positive
// or non-finite interval gives the epoch unrounded.
int RoundEpochToInterval(int week, double secondsOfWeek, double interval, int& year, int& month,
                         int& day, int& hour, int& minute, double& second);

// Day fraction -> time of day on the grid of `interval` seconds (> 0) counted
// from midnight. Returns the days carried: 1 when the rounded time reaches the
// next midnight (the time is then 00:00:00 and the caller's date moves on one
// day), else 0. A non-positive or non-finite interval gives the time unrounded.
int DayFractionToHmsRounded(double fraction, double interval, int& hour, int& minute,
                            double& second);

// MJD and day fraction -> year, day of year and time of day on the grid of
// `interval` seconds, the date following the time's carry.
void MjdToCalendarRounded(int mjd, double fraction, double interval, int& year, int& dayOfYear,
                          int& hour, int& minute, double& second);

// MJD and day fraction -> calendar date and time of day on the grid of
// `interval` seconds. Returns month - 1.
int MjdToDateRounded(int mjd, double fraction, double interval, int& year, int& month, int& day,
                     int& hour, int& minute, double& second);
