/*
 * Builds test almanac data dated from the local day, and a matching file name. The spread
 * constellation supplies the satellites; only their weeks, times and days are replaced here.
 */
#include "todays_constellation.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "planner_time.h"

AlmanacFileBuilder TodaysConstellation() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    AlmanacFileBuilder builder = SpreadConstellation();
    vezlo::CalendarTime midnight = vezlo::CalendarFromDate(0, 0, 0, today.wDay, today.wMonth, today.wYear);
    vezlo::GpsTime gps = vezlo::GpsFromCalendar(midnight);
    // Times of almanac are multiples of 4096 s within the week.
    int toa = std::min(static_cast<int>(gps.seconds) / 4096 * 4096, 589824);
    for (int s = 0; s < 32; ++s) {
        builder.gps[s].referenceWeek = static_cast<int16_t>(gps.week);
        builder.gps[s].almanacWeek = static_cast<int16_t>(gps.week & 255);
        builder.gps[s].timeOfAlmanac = toa + 4096 * (s % 3);
        builder.gps[s].referenceSeconds = builder.gps[s].timeOfAlmanac;
    }
    vezlo::GlonassTime glonass = vezlo::GlonassFromCalendar(midnight);
    for (int k = 0; k < 24; ++k) builder.glonass[k].almanacDay = glonass.day + 1 - (k % 3);
    return builder;
}

std::string TodaysAlmanacName() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    char name[16];
    // SYSTEMTIME months start at 1 but DayOfYearOf wants 0..11; 31 December 2024 gives
    // "alm24.366".
    std::snprintf(name, sizeof name, "alm%02d.%03d", today.wYear % 100,
                  vezlo::DayOfYearOf(today.wYear - 1900, today.wMonth - 1, today.wDay));
    return name;
}
