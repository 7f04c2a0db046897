#pragma once
// Raw-file name templates for RINEX files: "?" + site + session + year +
// "." + day of year, position 0 left as '?' for the caller's type letter.
#include <string>

// Reads the year (four digits) and day of year (1..366) that a RINEX file
// gives for `typeChar` ('?', 'O', 'N', 'G', 'M' in either case); 1 and both
// set, or 0 when the file gives none.
using RinexDateReader = int (*)(const char* path, char typeChar, int* year, int* dayOfYear);

// The template for the RINEX file `name` in `directory`. `todayYear` and
// `todayDayOfYear` stand when the file gives no date; `readDate` is asked
// only when neither directory nor name is empty and the name is not a RINEX
// short name.
std::string RawNameTemplate(const char* directory, const char* name, char typeChar, int todayYear,
                            int todayDayOfYear, RinexDateReader readDate);

// 1 when `name` is a RINEX short name ssssdddf.yyt: 12 characters, digits at
// 4, 5, 6, 9 and 10, '.' at 8, type one of D G M N O in either case.
int IsRinexShortName(const char* name);

// Date reader over the library's RINEX readers (plain and Compact
// observation, GPS and GLONASS navigation, meteorological files).
int ReadRinexFileDate(const char* path, char typeChar, int* year, int* dayOfYear);
