#pragma once
// Independent calendar truth for the time tests: days of the proleptic
// Gregorian calendar (H. Hinnant's days_from_civil).

// Days since 1970-01-01 of a date (month 1..12).
long DaysFromCivil(long year, long month, long day);
// Modified Julian Date of a date (1970-01-01 = MJD 40587).
inline long MjdOfDate(long year, long month, long day) { return DaysFromCivil(year, month, day) + 40587; }
