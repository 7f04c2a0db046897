#include "rinex_date.h"

#include <algorithm>
#include <climits>

int RinexDayOfYear(int year, int month, int day) {
    static const int kBefore[2][12] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                       {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
    int m = std::min(std::max(month, 1), 12);
    long long result = static_cast<long long>(day) + kBefore[year % 4 == 0 ? 1 : 0][m - 1];
    return static_cast<int>(std::min<long long>(std::max<long long>(result, INT_MIN), INT_MAX));
}

int RinexFullYear(int year2) {
    if (year2 >= 100 || year2 < 0) return year2;
    return year2 < 80 ? 2000 + year2 : 1900 + year2;
}
