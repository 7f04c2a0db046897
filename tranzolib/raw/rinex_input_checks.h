#pragma once
// Checks and first-record dates of the RINEX navigation and meteorological
// files that the RINEX-to-raw conversion reads; the library's exports
// (file checks, raw-name templates) call them. Numbers are read under the
// caller's "C" locale.

// Two-digit year of a RINEX record -> full year: below 80 20yy, else 19yy.
int FullYearOfRecord(int twoDigitYear);

// Opening state of the meteorological reader, unchanged: 0 accepted,
// 1 cannot open, 2 first line not that of a meteorological file.
int MetFileStatus(const char* path);
// 0, 710 cannot open, 711 first line not that of a GPS navigation file.
int NavFileStatus(const char* path);
// 0, 712 cannot open, 713 first line not that of a GLONASS navigation file.
int GlonassNavFileStatus(const char* path);

// 1 with the full year and the day of year (1..366 for a valid date) of the
// first record when the file opens and its header and first record read,
// else 0 (outputs untouched).
int MetFileFirstDate(const char* path, int* dayOfYear, int* year);
int NavFileFirstDate(const char* path, int* dayOfYear, int* year);
int GlonassNavFileFirstDate(const char* path, int* dayOfYear, int* year);
