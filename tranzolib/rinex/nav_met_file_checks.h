#pragma once
// What the library's file checks and name templates ask of RINEX
// navigation and meteorological files: their opening status and the date of
// their first record.

// GPS navigation file: 0, 710 (cannot be opened) or 711 (not a GPS
// navigation file).
int NavFileStatus(const char* path);
// GLONASS navigation file: 0, 712 or 713.
int GlonassNavFileStatus(const char* path);
// Meteorological file: the raw opening state 0, 1 (cannot be opened) or 2
// (not a meteorological file).
int MetFileStatus(const char* path);

// Year (four digits: two-digit years below 80 are 20yy, else 19yy) and day
// of the year (1..366) of the first record: 1 when the file opens as its
// kind and its header and first record read, else 0 (outputs untouched).
int NavFileFirstDate(const char* path, int* dayOfYear, int* year);
int GlonassNavFileFirstDate(const char* path, int* dayOfYear, int* year);
int MetFileFirstDate(const char* path, int* dayOfYear, int* year);
