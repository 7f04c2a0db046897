#pragma once
// The almanac files of a directory, newest first. An almanac file name is
// "alm" + two-digit year + "." + three-digit day of the year (alm98.123);
// years above 80 are 19xx, the others 20xx.
#include "a_list.h"
#include "a_string.h"

namespace vezlo {

// File names (without directory) found by the last ScanAlmanacDirectory,
// newest first. The start-up load and the configuration dialog read it;
// the start-up load removes names whose file fails to load.
extern ASortedList<AString> AlmanacNameList;

// Refills AlmanacNameList with the almanac files of the directory (a
// directory path, with or without its trailing separator): names that
// match text 2018 "alm*.*" (letter case ignored), with digits after the
// first three characters and after the point, not hidden (planner host),
// no directory, 3200, 2240 or 960 bytes long. 1 when the list holds a name,
// else 0 (also for a missing directory).
int ScanAlmanacDirectory(const char* directory);

// Inserts a copy of the name before the first element with an earlier
// date, else at the end (equal dates keep the order of adding). 1, or 0
// when memory ran out.
int AddAlmanacNameByDate(AList<AString>& list, const char* name);

// Date key of an almanac name: full year * 1000 + day of the year (day 0
// when the name has no point).
long AlmanacNameDate(const char* name);

}  // namespace vezlo
