#pragma once
// A full GPS and GLONASS constellation whose almanac is dated today, for
// the demo data and the end-to-end test (no almanac-age warning).
#include <string>

#include "almanac_file_builder.h"

// The test builders' spread constellation moved to the current GPS week
// and GLONASS day (local clock).
AlmanacFileBuilder TodaysConstellation();
// "alm" + two-digit year + "." + three-digit day of the year, for today.
std::string TodaysAlmanacName();
