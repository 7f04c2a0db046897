#pragma once
// The formats the pane tests read entries in: times in UTC, byte counts
// grouped by three with commas.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "program_state.h"

inline void UsePaneTestFormats() {
    _putenv("TZ=UTC0");
    _tzset();
    theProgramState.numberFormat.Grouping = 3;
    std::strcpy(theProgramState.thousandSeparator, ",");
    std::strcpy(theProgramState.decimalSeparator, ".");
}
