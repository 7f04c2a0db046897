#include "glonass_dates.h"

#include <ctime>

namespace {
int RealPcYear() {
    std::time_t now = std::time(nullptr);
    std::tm* local = std::localtime(&now);
    return local ? local->tm_year + 1900 : 1980;
}
PcClockYear g_clock = nullptr;
}  // namespace

void SetPcClockYearForTests(PcClockYear clock) { g_clock = clock; }

int CurrentPcYear() { return g_clock ? g_clock() : RealPcYear(); }

int YearLength(int year) {
    bool leap = year % 4 == 0 && (year % 100 != 0 || year == 2000);
    return leap ? 366 : 365;
}

void GlonassDayToDate(int dayInPeriod, int& year, int& dayOfYear) {
    year = CurrentPcYear();
    int k = ((year % 4) + 4) % 4;  // years back to the leap year at or before
    int day = dayInPeriod;
    if (k != 0) {
        int leapYearLength = YearLength(year - k);
        day = dayInPeriod - leapYearLength - 365 * (k - 1);
        // Days before the current year: step back year by year. A day of the
        // period is at most 1461, so at most four steps are needed for any
        // positive input; the bound keeps absurd inputs cheap.
        for (int guard = 0; day <= 0 && guard < 8; ++guard) {
            --year;
            day += YearLength(year);
        }
    }
    dayOfYear = day;
}
