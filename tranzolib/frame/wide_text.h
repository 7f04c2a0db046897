#pragma once
// Conversions between the ANSI code page and UTF-16 for the W exports.
#include <string>

// `text` in the ANSI code page.
std::string WideToAnsi(const wchar_t* text);

// Converts `text` into `out` (n wide characters, element n-1 set to 0).
// False when the conversion fails.
bool AnsiToWide(const char* text, wchar_t* out, int n);

// Length (bytes) of the intermediate ANSI buffer for a wide out-buffer of n
// characters: 2n + 1, at most 65,537 (no text of the library comes near it,
// and a caller's absurd n cannot make the library ask for gigabytes); 0 when
// n < 1.
int AnsiBufferSize(int n);
