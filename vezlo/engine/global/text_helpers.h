#pragma once
// Small text routines of the planner's global module, used by the engine's
// files and by the dialogs. Texts are zero-terminated single-byte or
// double-byte (lead byte 0x81..0xFE) strings.

namespace vezlo {

// 1 when the text holds a character other than blank and TAB, else 0
// (also for null).
int IsNotBlank(const char* text);
// 1 when the text is not empty and consists of the digits 0..9 only.
int IsAllDigits(const char* text);
// Removes leading and trailing blanks and TABs in place; a double-byte
// character is stepped over as a whole, so its trail byte is never cut.
void TrimBlanks(char* text);
// Copies at most count - 1 bytes of source and always terminates, so the
// result fits `count` bytes (count >= 1; 0 or below copies nothing). A
// double-byte character that would be split at the end is dropped whole.
// A null source gives the empty text.
void BoundedCopy(char* destination, const char* source, int count);

}  // namespace vezlo
