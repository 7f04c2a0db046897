#pragma once
// Date rule of the RINEX readers.

// Four-digit year of a two-digit RINEX record year: below 80 is 20yy, else
// 19yy (a year already of four digits is kept).
int RinexFullYear(int year2);
