#pragma once
// Letter case of file names and patterns: 8-bit texts of the user's code
// page, where only the ASCII letters change case the same way in every code
// page.
#include <string>

inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `text` with its ASCII letters in capitals.
inline std::string UpperAsciiText(std::string text) {
    for (char& c : text) c = UpperAscii(c);
    return text;
}
