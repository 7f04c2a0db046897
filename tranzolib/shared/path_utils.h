#pragma once
// Small string and path helpers shared by the conversion library, the
// converter program and the readers. Paths follow Windows rules: a drive
// "X:" and '\' or '/' as separators.
#include <cstddef>
#include <string>

// Bounded copy: at most n bytes of `in`, NUL-padded like strncpy, and
// out[n-1] forced to 0 so the result is always terminated. n >= 1.
void StrCopyN(char* out, const char* in, int n);

// Removes leading and trailing white space in place.
void TrimSpaces(char* text);

// Bytes of the character that begins at `text`: 2 for a lead byte and its
// trail byte in a double-byte code page of the current locale, 1 for any other
// byte (also an invalid or cut sequence), 0 at the terminating zero. Walks
// over paths step by this so that a trail byte is never taken for a '\'.
int CharBytes(const char* text);

// Index of the file name in `path`: one past the last '\' or '/', else past a
// drive "X:", else 0 (the split of the C run time's path splitter).
size_t PathFileNameStart(const char* path);

// Drive and directory of `path`, always ending in a backslash: "C:\DATA\X.OBS"
// gives "C:\DATA\", a bare "X.OBS" a single "\", "C:X.OBS" gives "C:\".
std::string PathDirectory(const char* path);

// File name and extension of `path` (what follows the last separator).
std::string PathFileName(const char* path);

// 1 when the file name of `path`, in capitals, is 12 characters with '.' at
// position 8 (a short raw-file or RINEX name), else 0.
int IsShortRawName(const char* path);

// First position in `text` where `word` occurs, ignoring case, or null.
const char* FindNoCase(const char* text, const char* word);
