/*
 * Turns Moscow seconds of the day into seconds of the week by picking the day that puts the time
 * within half a day of a reference split from a week time.
 */
#include "glonass_time.h"

#include <cmath>

namespace {
constexpr double kMoscowOffset = 10800.0;  // s, Moscow time minus UTC
constexpr double kDay = 86400.0;
constexpr double kHalfDay = 43200.0;
}  // namespace

DayReference DayReferenceOfWeekTime(double secondsOfWeek) {
    DayReference reference;
    reference.dayOfWeek = static_cast<int>(std::floor(secondsOfWeek / kDay));
    reference.secondsOfDay = secondsOfWeek - kDay * reference.dayOfWeek;
    return reference;
}

double GlonassTimeOntoWeek(double moscowSeconds, const DayReference& reference) {
    double t = moscowSeconds - kMoscowOffset;
    if (t < 0) t += kDay;
    if (t >= kDay + 0.000001) return t;  // not a time of day: left as it is
    int day = reference.dayOfWeek;
    double fromReference = t - reference.secondsOfDay;
    // Reference day 2 at 80000 s and t = 1000 s differ by -79000 s, so midnight has passed: day 3,
    // 260200 s.
    if (fromReference < -kHalfDay) ++day;
    else if (fromReference > kHalfDay) --day;
    if (day < 0) day = 6;
    else if (day > 6) day = 0;
    return t + kDay * day;
}
