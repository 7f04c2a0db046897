#pragma once
// Date helpers of the RINEX readers.

// Day of the year (1..366) of a calendar date, every year divisible by 4 a
// leap year; a month outside 1..12 counts as the nearest valid one. A private
// stand-in for the shared time library's DayOfYear (same rule), to be
// replaced by it once that library is in this tree.
int RinexDayOfYear(int year, int month, int day);

// Four-digit year of a two-digit RINEX record year: below 80 is 20yy, else
// 19yy (a year already of four digits is kept).
int RinexFullYear(int year2);
