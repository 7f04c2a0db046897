#pragma once
// Path and file-name helpers of the converter's pages: full-path test,
// trailing backslash, directory and drive parts, the raw-name to RINEX-name
// pattern, the file-type pattern match and the bracketed part of a list text.
// Texts are multibyte ANSI strings of the current locale: every walk steps by
// whole characters (a lead byte and its trail byte are one character) and
// every case-insensitive comparison upper-cases both sides first.
#include <cstddef>
#include <string>

#include "path_utils.h"

// File name and extension of a path (no drive, no directory); empty when the
// path has neither. The conversion library's own splitter.
inline std::string GetPathFileName(const char* path) { return PathFileName(path); }

// True when the path begins with '\' or its second character is ':'.
bool IsFullPath(const char* path);

// Appends "\" when the path is not empty and its last character is not '\'.
void AddTrailingBackslash(std::string& path);
// The same on a buffer of `size` bytes; leaves it unchanged when there is no
// room for the backslash.
void AddTrailingBackslash(char* path, size_t size);

// Replaces the last character of a non-empty text by `c` (a double-byte last
// character becomes the one byte).
void SetLastChar(char* text, char c);

// Copies `source` into `target` of `count` bytes: at most count - 1 bytes,
// never half of a double-byte character, always terminated. Returns target.
// count 0 writes nothing.
char* CopyBounded(char* target, const char* source, size_t count);

// Drive and directory of the path with a trailing backslash: "C:\DATA\X" gives
// "C:\DATA\", "C:X" gives "C:\", a bare name gives "" (where the library's
// PathDirectory gives "\").
std::string GetPathDir(const char* path);

// Drive of the path followed by "\": "D:\X\Y.Z" gives "D:\"; a path without a
// drive (network or relative) gives "\".
std::string GetPathDriveRoot(const char* path);

// RINEX short-name pattern of a 12-character raw name "tssssfyy.ddd" (case
// ignored): "ssssdddf.yy?" with session letters A..I made digits 1..9;
// BSITEA98.123 gives SITE1231.98?. Empty for any other name.
std::string RawNameToRinexPattern(const char* rawName);

// Whether a file name (no directory) matches a file-type pattern: '?' any
// character, "(D)" any decimal digit, one '*' per base and extension part;
// case and outer blanks ignored. A pattern holding '"' matches nothing.
bool MatchFileName(const char* name, const char* pattern);

// The text between the first '(' and the last ')' when they enclose at least
// one character, else the whole text; outer white space removed either way.
// "All files (*.*)" gives "*.*".
std::string TextInParentheses(const char* text);

// Upper case of the single-byte characters; double-byte ones stay as they are.
std::string UpperCaseText(const std::string& text);
// The text without its leading and trailing blanks / without its leading ones.
std::string TrimBlanks(const std::string& text);
std::string TrimLeftBlanks(const std::string& text);
// Equal after both sides were upper-cased.
bool EqualNoCase(const std::string& left, const std::string& right);
