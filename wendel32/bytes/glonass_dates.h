#pragma once
// GLONASS day numbers: some records date themselves by the day within the
// four-year period that begins with a leap year. The period is placed by the
// PC clock's current local year, which comes through a seam so that tests
// can fix it.

// The current local year of the PC clock (e.g. 2003).
using PcClockYear = int (*)();
// Replaces the clock; nullptr restores the real one.
void SetPcClockYearForTests(PcClockYear clock);
int CurrentPcYear();

// Day within the four-year period (1..1461) -> year and day of year.
void GlonassDayToDate(int dayInPeriod, int& year, int& dayOfYear);

// Length of `year` in days under the engine's calendar (a century year
// other than 2000 is common).
int YearLength(int year);
