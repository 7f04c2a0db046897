#pragma once
// Letter case of file names and patterns: 8-bit texts of the user's code
// page, where only the ASCII letters change case the same way in every code
// page.

inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
