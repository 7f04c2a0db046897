#include "planner_time.h"

#include <cmath>

namespace vezlo {

namespace {

// Division and remainder rounded toward minus infinity, so that day numbers
// before a base still break down into valid days.
int32_t FloorDiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
int32_t FloorMod(int32_t a, int32_t b) { return a - FloorDiv(a, b) * b; }

// Day numbers far beyond any date the planner shows are held at +-1e9 days,
// so that the arithmetic on them cannot overflow.
constexpr double kDayNumberLimit = 1e9;

// Truncation toward zero of a day number, defined for every double (NaN
// gives 0) and held within the limit.
int32_t TruncatedDayNumber(double value) {
    if (!(value == value)) return 0;
    if (value > kDayNumberLimit) return static_cast<int32_t>(kDayNumberLimit);
    if (value < -kDayNumberLimit) return static_cast<int32_t>(-kDayNumberLimit);
    return static_cast<int32_t>(value);
}

bool IsLeapYear(int yearsSince1900) { return yearsSince1900 % 4 == 0; }

}  // namespace

int DayOfYearOf(int yearsSince1900, int month, int day) {
    // Shift the year to begin in March, so that February comes last.
    int k = month - 2;
    if (k < 0) k = month + 10;
    int n = day + (k * 157) / 5 - (k * 4) / 5 - 306;
    if (n > 0) return n;
    return n + (IsLeapYear(yearsSince1900) ? 366 : 365);
}

int MonthOfDayOfYear(int yearsSince1900, int dayOfYear) {
    int month = dayOfYear / 30;
    if (month > 11) month = 11;
    if (dayOfYear < DayOfYearOf(yearsSince1900, month, 1)) --month;
    return month;
}

int WeekdayOf(const CalendarTime& time) {
    // Days from Sunday 6 January 1980, taken modulo 7 toward minus infinity
    // so that dates before 1980 get their weekday too.
    int y = time.year;
    return FloorMod(time.dayOfYear + 365 * y + (y - 1) / 4 - 29225, 7);
}

CalendarTime CalendarFromDate(int hour, int minute, int second, int day, int month, int fullYear) {
    CalendarTime t{};
    t.second = second;
    t.minute = minute;
    t.hour = hour;
    t.day = day;
    t.month = month - 1;
    t.year = fullYear - 1900;
    t.dayOfYear = DayOfYearOf(t.year, t.month, day);
    t.weekday = WeekdayOf(t);
    return t;
}

CalendarTime CalendarFromDayOfYear(int hour, int minute, int second, int dayOfYear, int fullYear) {
    CalendarTime t{};
    t.second = second;
    t.minute = minute;
    t.hour = hour;
    t.year = fullYear - 1900;
    t.dayOfYear = dayOfYear;
    t.month = MonthOfDayOfYear(t.year, dayOfYear);
    t.day = dayOfYear - DayOfYearOf(t.year, t.month, 1) + 1;
    t.weekday = WeekdayOf(t);
    return t;
}

MjdTime MjdFromCalendar(const CalendarTime& time) {
    int y = time.year;
    MjdTime m;
    m.mjd = time.dayOfYear + 365 * (y - 1) + (y - 1) / 4 + kMjdCalendarBase;
    m.fraction = ((time.hour * 60.0 + time.minute) * 60.0 + time.second) / kSecondsPerDay;
    return m;
}

CalendarTime CalendarFromMjd(const MjdTime& time) {
    int32_t mjd = time.mjd;
    double rounded = time.fraction * kSecondsPerDay + 0.5;
    int32_t s = (rounded >= 0.0 && rounded < kSecondsPerDay) ? static_cast<int32_t>(rounded) : 0;
    if (rounded >= kSecondsPerDay) {
        // The last half second of a day rounds to midnight of the next one.
        ++mjd;
    }
    int32_t a = mjd - kMjdCycleStart;
    int32_t d = FloorMod(a, kDaysPerFourYears);
    int dayOfYear = d == 1460 ? 366 : d % 365 + 1;
    int year = 1901 + 4 * FloorDiv(a, kDaysPerFourYears) + d / 365;
    if (d == 1460) --year;
    return CalendarFromDayOfYear(s / 3600, (s % 3600) / 60, s % 60, dayOfYear, year);
}

GpsTime GpsFromMjd(const MjdTime& time) {
    int32_t days = time.mjd - kMjdGpsWeekZero;
    GpsTime g;
    g.week = FloorDiv(days, 7);
    g.seconds = (FloorMod(days, 7) + time.fraction) * kSecondsPerDay;
    return g;
}

MjdTime MjdFromGps(const GpsTime& time) {
    MjdTime m;
    m.mjd = TruncatedDayNumber(std::trunc(time.seconds / kSecondsPerDay) + 7.0 * time.week + kMjdGpsWeekZero);
    m.fraction = std::fmod(time.seconds, static_cast<double>(kSecondsPerDay)) / kSecondsPerDay;
    return m;
}

GpsTime GpsFromCalendar(const CalendarTime& time) { return GpsFromMjd(MjdFromCalendar(time)); }

CalendarTime CalendarFromGps(const GpsTime& time) { return CalendarFromMjd(MjdFromGps(time)); }

void GpsAddSeconds(GpsTime& time, double seconds) {
    double total = time.seconds + seconds;
    if (total >= 0.0 && total < kSecondsPerWeek) {
        time.seconds = total;
        return;
    }
    if (!std::isfinite(total)) return;
    // Whole weeks rounded toward minus infinity: an exact negative multiple
    // of a week lands on second 0 of the right week.
    double weeks = std::floor(total / kSecondsPerWeek);
    const double limit = kDayNumberLimit / 7.0;
    if (weeks > limit) weeks = limit;
    if (weeks < -limit) weeks = -limit;
    double rest = total - weeks * kSecondsPerWeek;
    if (rest >= kSecondsPerWeek) {
        rest -= kSecondsPerWeek;
        weeks += 1;
    } else if (rest < 0.0) {
        rest += kSecondsPerWeek;
        weeks -= 1;
    }
    time.week += static_cast<int32_t>(weeks);
    time.seconds = rest;
}

void GpsSubtractSeconds(GpsTime& time, double seconds) { GpsAddSeconds(time, -seconds); }

double GpsDifference(const GpsTime& a, const GpsTime& b) {
    return static_cast<double>(a.week - b.week) * kSecondsPerWeek + (a.seconds - b.seconds);
}

void GpsFloorToInterval(GpsTime& time, double interval) {
    if (!(interval > 0.0)) return;
    time.seconds = std::floor(time.seconds / interval) * interval;
}

GlonassTime GlonassFromMjd(const MjdTime& time) {
    GlonassTime g;
    g.day = FloorMod(time.mjd - kMjdGlonassPeriodBase, kDaysPerFourYears);
    double units = kSecondsPerDay * 0.5 * time.fraction;
    g.units = (units >= 0.0 && units < kSecondsPerDay) ? static_cast<int32_t>(units) : 0;
    return g;
}

GlonassTime GlonassFromCalendar(const CalendarTime& time) {
    // The time of day from the whole seconds themselves: through the day
    // fraction an even second could truncate to the unit below.
    GlonassTime g = GlonassFromMjd(MjdFromCalendar(time));
    int32_t seconds = (time.hour * 60 + time.minute) * 60 + time.second;
    if (seconds >= 0 && seconds < kSecondsPerDay) g.units = seconds / 2;
    return g;
}

void GlonassAddSeconds(GlonassTime& time, double seconds) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) return;
    double sum = 2.0 * time.units + seconds;
    // Whole days are taken off first, so that the count fits an integer.
    double days = std::floor(sum / kSecondsPerDay);
    int64_t total = static_cast<int64_t>(sum - days * kSecondsPerDay);
    int64_t dayStep = static_cast<int64_t>(std::fmod(days, kDaysPerFourYears));
    if (days > 0.0 || total > kSecondsPerDay - 1) {
        dayStep += total / kSecondsPerDay;
        total %= kSecondsPerDay;
        time.day = static_cast<int32_t>((time.day + dayStep) % kDaysPerFourYears);
    }
    time.units = static_cast<int32_t>(total / 2);
}

MjdTime MjdFromGlonassEpoch(int32_t daysSince1992, int32_t units) {
    MjdTime m;
    m.mjd = daysSince1992 + kMjdGlonassEpoch;
    m.fraction = 2.0 * units / kSecondsPerDay;
    return m;
}

CalendarTime CalendarFromGlonassEpoch(int32_t daysSince1992, int32_t units) {
    return CalendarFromMjd(MjdFromGlonassEpoch(daysSince1992, units));
}

}  // namespace vezlo
