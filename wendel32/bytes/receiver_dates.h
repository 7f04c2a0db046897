#pragma once
// Dates as the receivers write them and as the file table shows them: the
// full GPS week of a receiver's week, two-digit years, and an entry's date
// and time texts.
struct FileEntry;

// Full GPS week of a receiver week (0..814 are taken as after the 1999
// roll-over).
int FullGpsWeek(int week);

// A calendar year as two digits (1900 taken off from 1900 on, then 100 from
// 100 on).
long TwoDigitYear(long year);

// The entry's dateText "mm/dd/yy" and timeText "hh/mm/ss" (each field two
// digits, cut to the 8 characters).
void FormatEntryDate(FileEntry& entry, long month, long day, long shortYear, long hour, long minute, long second);

// The dates of GPS time (full week, seconds of week 0..604800) into the
// entry: seconds rounded to whole seconds, 60 s carry into the minute and 60
// minutes into the hour (the hour does not carry further). Gives the
// two-digit year and the day of year.
void FormatGpsDates(int week, double seconds, FileEntry& entry, long& shortYear, long& dayOfYear);
