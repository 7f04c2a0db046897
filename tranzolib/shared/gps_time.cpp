#include "gps_time.h"

#include <climits>
#include <cmath>

namespace {

// 28859 = 44244 - 15385: days from 1901-01-01 to the GPS origin.
constexpr int kDays1901ToGpsOrigin = kMjdGpsOrigin - kMjd1901;
constexpr int kDaysPerCycle = 1461;  // three common years and one leap year

const int kDaysBeforeMonthCommon[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int kDaysBeforeMonthLeap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Integer results are computed in 64 bits and saturated, and doubles are
// truncated with saturation (NaN gives 0), so that weeks, days or seconds from
// a damaged file can never overflow a 32-bit int.
int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

bool IsLeapYearOfTables(int year) {
    if (year % 4 != 0) return false;
#if GPS_TIME_CENTURY_COMMON_YEARS
    if (year % 100 == 0 && year != 2000) return false;
#endif
    return true;
}

const int* DaysBeforeMonth(int year) {
    return IsLeapYearOfTables(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonthCommon;
}

// The cycle rule: days since 1901-01-01 (>= 0) -> year and day of year.
// The term r / 1460 keeps the last day of a cycle in its leap year (day 366).
void YearAndDayOfYear(long long daysSince1901, int& year, int& dayOfYear) {
    long long q = daysSince1901 / kDaysPerCycle;
    long long r = daysSince1901 % kDaysPerCycle;
    long long k = r / 365 - r / 1460;
    year = ClampToInt(1901 + 4 * q + k);
    dayOfYear = ClampToInt(r - 365 * k + 1);
}

int MjdOfCalendarDay(int year, int dayOfYear) {
    long long y = year;
    return ClampToInt((y - 1) % 4 * 365 + dayOfYear + (y - 1901) / 4 * kDaysPerCycle +
                      (kMjd1901 - 1));
}

double TimeOfDayToFraction(int hour, int minute, double second) {
    return (3600.0 * hour + 60.0 * minute + second) * kSecondsToDayFraction;
}

bool UsableInterval(double interval) { return interval > 0 && std::isfinite(interval); }

// Splits a whole number of intervals, counted from a midnight, into days and a
// time of day. The counts per day, hour and minute keep the arithmetic in
// integers, which is exact only when the interval divides a minute (60 s,
// 30 s, 0.5 s ...); other intervals (45 s, 120 s, 300 s) split the grid time
// in seconds instead, so that no count is zero and no time is misread.
int SplitIntervalCount(int count, double interval, int& hour, int& minute, double& second) {
    int perDay = TruncToInt(86400 / interval + 0.5);
    int perHour = TruncToInt(3600 / interval + 0.5);
    int perMinute = TruncToInt(60 / interval + 0.5);
    if (perMinute >= 1 && std::fabs(perMinute * interval - 60) < 1e-6) {
        int days = count / perDay;
        int r = count - perDay * days;
        hour = r / perHour;
        minute = r % perHour / perMinute;
        second = interval * (r % perHour % perMinute);
        return days;
    }
    double t = count * interval;
    int days = TruncToInt(t / kSecondsPerDay);
    double ofDay = t - static_cast<double>(kSecondsPerDay) * days;
    hour = TruncToInt(ofDay / 3600);
    minute = TruncToInt((ofDay - 3600.0 * hour) / 60);
    second = ofDay - 3600.0 * hour - 60.0 * minute;
    return days;
}

}  // namespace

void MjdToGps(int mjd, double fraction, int& week, double& secondsOfWeek) {
    long long d = static_cast<long long>(mjd) - kMjdGpsOrigin;
    week = ClampToInt(d / 7);
    secondsOfWeek = (static_cast<double>(d % 7) + fraction) * kSecondsPerDay;
}

void GpsToMjd(int week, double secondsOfWeek, int& mjd, double& fraction) {
    int day = TruncToInt(secondsOfWeek / kSecondsPerDay);
    fraction = (secondsOfWeek - static_cast<double>(kSecondsPerDay) * day) * kSecondsToDayFraction;
    mjd = ClampToInt(7LL * week + day + kMjdGpsOrigin);
}

void DayFractionToHms(double fraction, int& hour, int& minute, double& second) {
    hour = TruncToInt(24 * fraction);
    int m = TruncToInt(1440 * fraction);
    minute = ClampToInt(static_cast<long long>(m) - 60LL * hour);
    second = 86400 * fraction - 60.0 * m;
}

void GpsToCalendar(int week, double secondsOfWeek, int& year, int& dayOfYear, int& hour,
                   int& minute, double& second) {
    int mjd;
    double fraction;
    GpsToMjd(week, secondsOfWeek, mjd, fraction);
    MjdToCalendar(mjd, fraction, year, dayOfYear, hour, minute, second);
}

int GpsToDate(int week, double secondsOfWeek, int& year, int& month, int& day, int& hour,
              int& minute, double& second) {
    int dayOfYear;
    GpsToCalendar(week, secondsOfWeek, year, dayOfYear, hour, minute, second);
    return DayOfYearToMonthDay(year, dayOfYear, month, day);
}

void MjdToCalendar(int mjd, double fraction, int& year, int& dayOfYear, int& hour, int& minute,
                   double& second) {
    YearAndDayOfYear(static_cast<long long>(mjd) - kMjd1901, year, dayOfYear);
    DayFractionToHms(fraction, hour, minute, second);
}

int DayOfYearToMonthDay(int year, int dayOfYear, int& month, int& day) {
    const int* before = DaysBeforeMonth(year);
    // 0.032 day^-1 estimates the month index; it is never too high, at most
    // one too low. Kept inside the table for a day of year out of range.
    int k = TruncToInt(dayOfYear * 0.032);
    if (k < 0) k = 0;
    if (k > 11) k = 11;
    if (k < 11 && dayOfYear > before[k + 1]) ++k;
    month = k + 1;
    day = ClampToInt(static_cast<long long>(dayOfYear) - before[k]);
    return k;
}

int DayOfYear(int year, int month, int day) {
    int index = month < 1 ? 0 : month > 12 ? 11 : month - 1;
    return ClampToInt(static_cast<long long>(day) + DaysBeforeMonth(year)[index]);
}

void CalendarToMjd(int year, int dayOfYear, int hour, int minute, double second, int& mjd,
                   double& fraction) {
    fraction = TimeOfDayToFraction(hour, minute, second);
    mjd = MjdOfCalendarDay(year, dayOfYear);
}

void CalendarToGps(int year, int dayOfYear, int hour, int minute, double second, int& week,
                   double& secondsOfWeek) {
    int mjd;
    double fraction;
    CalendarToMjd(year, dayOfYear, hour, minute, second, mjd, fraction);
    MjdToGps(mjd, fraction, week, secondsOfWeek);
}

int DateToMjd(int year, int month, int day) {
    return MjdOfCalendarDay(year, DayOfYear(year, month, day));
}

void DateToGps(int year, int month, int day, int hour, int minute, double second, int& week,
               double& secondsOfWeek) {
    MjdToGps(DateToMjd(year, month, day), TimeOfDayToFraction(hour, minute, second), week,
             secondsOfWeek);
}

int RoundEpochToInterval(int week, double secondsOfWeek, double interval, int& year, int& month,
                         int& day, int& hour, int& minute, double& second) {
    if (!UsableInterval(interval))
        return GpsToDate(week, secondsOfWeek, year, month, day, hour, minute, second);
    int count = TruncToInt(secondsOfWeek / interval + 0.5);
    int dayOfWeek = SplitIntervalCount(count, interval, hour, minute, second);
    int dayOfYear;
    YearAndDayOfYear(7LL * week + dayOfWeek + kDays1901ToGpsOrigin, year, dayOfYear);
    return DayOfYearToMonthDay(year, dayOfYear, month, day);
}

int DayFractionToHmsRounded(double fraction, double interval, int& hour, int& minute,
                            double& second) {
    if (!UsableInterval(interval)) {
        DayFractionToHms(fraction, hour, minute, second);
        return 0;
    }
    int count = TruncToInt(kSecondsPerDay * fraction / interval + 0.5);
    return SplitIntervalCount(count, interval, hour, minute, second);
}

void MjdToCalendarRounded(int mjd, double fraction, double interval, int& year, int& dayOfYear,
                          int& hour, int& minute, double& second) {
    int carry = DayFractionToHmsRounded(fraction, interval, hour, minute, second);
    YearAndDayOfYear(static_cast<long long>(mjd) + carry - kMjd1901, year, dayOfYear);
}

int MjdToDateRounded(int mjd, double fraction, double interval, int& year, int& month, int& day,
                     int& hour, int& minute, double& second) {
    int dayOfYear;
    MjdToCalendarRounded(mjd, fraction, interval, year, dayOfYear, hour, minute, second);
    return DayOfYearToMonthDay(year, dayOfYear, month, day);
}
