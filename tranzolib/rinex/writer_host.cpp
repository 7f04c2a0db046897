/*
 * Breaks a time in seconds since 1970 down into local calendar fields, with a UTC calculation of
 * its own for times the C runtime rejects.
 */
#include "writer_host.h"

#include "gps_time.h"

namespace {
constexpr int kMjd1970 = 40587;  // MJD of 1970-01-01

std::tm UtcTime(int32_t secondsSince1970) {
    int days = secondsSince1970 / kSecondsPerDay;
    int rest = secondsSince1970 % kSecondsPerDay;
    // Division truncates towards zero, so -1 gives day 0 and rest -1; this turns it into the last
    // second of the day before.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    MjdToDateRounded(kMjd1970 + days, double(rest) / kSecondsPerDay, 1.0, year,
                     month, day, hour, minute, second);
    // Weekday, day of year and daylight flag stay 0.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = static_cast<int>(second + 0.5);
    return t;
}
}  // namespace

std::tm WriterHost::LocalTime(int32_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &t) == 0) return local;
#else
    if (localtime_r(&t, &local)) return local;
#endif
    return UtcTime(secondsSince1970);
}
