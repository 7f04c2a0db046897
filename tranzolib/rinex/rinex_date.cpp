/*
 * Places two-digit years in 1980 to 2079: 79 becomes 2079, 80 becomes 1980.
 */
#include "rinex_date.h"

int RinexFullYear(int year2) {
    if (year2 >= 100 || year2 < 0) return year2;
    return year2 < 80 ? 2000 + year2 : 1900 + year2;
}
