#pragma once
// Fixed-column fields of RINEX text lines and their conversion. Columns are
// 1-based and inclusive, as the format describes them. A line shorter than a
// field gives what it has of it (numbers then read as if the rest were blank).
//
// Conversion follows the C library's atoi/atof: leading blanks skipped,
// conversion stops at the first character that does not fit, no digits give
// 0, so blank fields read as 0. 'D' or 'd' is accepted as exponent letter.
// Integers beyond the int range are clamped (never undefined).

// Longest line the readers keep (characters, without the terminating NUL);
// the rest of a longer line is dropped.
constexpr int kRinexLineSize = 512;

// Copies columns first..last of `line` into out (at most outSize - 1
// characters, always NUL-terminated). Trailing blanks are kept.
void CutField(const char* line, int first, int last, char* out, int outSize);

// Number in columns first..last of `line`.
double FieldReal(const char* line, int first, int last);
int FieldInt(const char* line, int first, int last);

// Consecutive integer fields of `width` columns from `firstColumn` on, into
// *out[0..count-1] (dates and times of epoch and record lines).
void FieldInts(const char* line, int firstColumn, int width, int* const* out, int count);

// Number at the start of `text` (the whole remaining text is converted).
double RinexAtof(const char* text);
int RinexAtoi(const char* text);

// Reads consecutive blank-separated numbers from `text` the way a scan of
// "%d %d ..." would, into ints[0..intCount-1] then one real; missing numbers
// are 0. Returns how many numbers were read.
int ScanIntsThenReal(const char* text, int* ints, int intCount, double* real);

// Turns `text` to upper case in place.
void UpperCase(char* text);

// Pads `line` (a buffer of kRinexLineSize bytes) with blanks to at least
// `width` characters (width < kRinexLineSize).
void PadLine(char* line, int width);

// Satellite number of a RINEX satellite field (system letter and two-digit
// number): 1..32 GPS ('G' or blank), 33..56 GLONASS ('R', slot + 32); -1 for
// another system or a number outside G01..G32 / R01..R24.
int SatelliteNumber(char letter, const char* twoDigits);

// Satellite number of the field whose letter is at column `letterColumn` of
// `line` (the number in the two columns after it); -1 as above.
int SatelliteAt(const char* line, int letterColumn);

// Character at a 1-based column, or a blank when the line is shorter.
char ColumnChar(const char* line, int column);
