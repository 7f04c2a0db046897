#pragma once
// Conversions between the ANSI code page and UTF-16 for the W exports.
#include <string>

// `text` in the ANSI code page.
std::string WideToAnsi(const wchar_t* text);

// Converts `text` into `out` (n wide characters, element n-1 set to 0).
// False when the conversion fails.
bool AnsiToWide(const char* text, wchar_t* out, int n);
