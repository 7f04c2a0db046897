#include "rinex_fields.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {
// Copy of `text` (cut to the line size) with 'D'/'d' exponent letters as 'E'.
// Any D may be replaced: a D that is not an exponent ends the conversion just
// as the E in its place does.
void ExponentAsE(const char* text, char* out) {
    int i = 0;
    for (; text[i] != '\0' && i < kRinexLineSize - 1; ++i)
        out[i] = (text[i] == 'D' || text[i] == 'd') ? 'E' : text[i];
    out[i] = '\0';
}

int ClampToInt(long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters a decimal number can consist of (the exponent letter in either
// form).
bool IsNumberChar(char c) {
    return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '+' || c == '-';
}

// The plain decimal numbers of the files ("-12.345", ".5D-03") converted
// without the C runtime: its strtod takes a lock and asks for the locale on
// every call, the bulk of the reading time of an observation file. The
// result is the same correctly rounded value. False for anything else (no
// digit, hexadecimal, infinities, out of range), which strtod then reads.
bool ConvertPlainDecimal(const char* text, double& value) {
    const char* p = SkipBlanks(text);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!(IsDigit(*p) || (*p == '.' && IsDigit(p[1])))) return false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
    int n = 0;
    bool exponentD = false;
    for (; IsNumberChar(p[n]) && n < kRinexLineSize - 1; ++n) exponentD = exponentD || p[n] == 'D' || p[n] == 'd';
    char digits[kRinexLineSize];
    if (exponentD) {
        for (int i = 0; i < n; ++i) digits[i] = p[i] == 'D' || p[i] == 'd' ? 'E' : p[i];
        p = digits;
    }
    const std::from_chars_result result = std::from_chars(p, p + n, value);
    if (result.ec != std::errc()) return false;
    if (negative) value = -value;
    return true;
}
}  // namespace

void CutField(const char* line, int first, int last, char* out, int outSize) {
    int n = 0;
    if (first >= 1 && last >= first) {
        // The line is measured only up to the field's last column (the
        // readers cut many fields from each line).
        const void* end = std::memchr(line, '\0', static_cast<std::size_t>(last));
        const int length = end ? static_cast<int>(static_cast<const char*>(end) - line) : last;
        for (int column = first; column <= length && n < outSize - 1; ++column) out[n++] = line[column - 1];
    }
    out[n] = '\0';
}

double FieldReal(const char* line, int first, int last) {
    char field[kRinexLineSize];
    CutField(line, first, last, field, sizeof field);
    return RinexAtof(field);
}

int FieldInt(const char* line, int first, int last) {
    char field[kRinexLineSize];
    CutField(line, first, last, field, sizeof field);
    return RinexAtoi(field);
}

void FieldInts(const char* line, int firstColumn, int width, int* const* out, int count) {
    for (int i = 0; i < count; ++i) {
        int first = firstColumn + width * i;
        *out[i] = FieldInt(line, first, first + width - 1);
    }
}

double RinexAtof(const char* text) {
    double value = 0;
    if (ConvertPlainDecimal(text, value)) return value;
    char copy[kRinexLineSize];
    ExponentAsE(text, copy);
    return std::strtod(copy, nullptr);
}

int RinexAtoi(const char* text) {
    // strtol's rules in base 10, saturated to the int range.
    const char* p = SkipBlanks(text);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int64_t magnitude = 0;
    for (; IsDigit(*p); ++p)
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int ScanIntsThenReal(const char* text, int* ints, int intCount, double* real) {
    char copy[kRinexLineSize];
    ExponentAsE(text, copy);
    for (int i = 0; i < intCount; ++i) ints[i] = 0;
    *real = 0.0;
    const char* p = copy;
    int read = 0;
    for (int i = 0; i < intCount; ++i, ++read) {
        char* end = nullptr;
        long value = std::strtol(SkipBlanks(p), &end, 10);
        if (end == SkipBlanks(p)) return read;
        ints[i] = ClampToInt(value);
        p = end;
    }
    char* end = nullptr;
    double value = std::strtod(SkipBlanks(p), &end);
    if (end == SkipBlanks(p)) return read;
    *real = value;
    return read + 1;
}

void UpperCase(char* text) {
    for (; *text != '\0'; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

void PadLine(char* line, int width) {
    size_t length = std::strlen(line);
    while (length < static_cast<size_t>(width) && length < kRinexLineSize - 1) line[length++] = ' ';
    line[length] = '\0';
}

int SatelliteNumber(char letter, const char* twoDigits) {
    char digits[3] = {twoDigits[0], twoDigits[0] != '\0' ? twoDigits[1] : '\0', '\0'};
    int number = RinexAtoi(digits);
    if (letter == 'G' || letter == ' ') return (number >= 1 && number <= 32) ? number : -1;
    if (letter == 'R') return (number >= 1 && number <= 24) ? number + 32 : -1;
    return -1;
}

int SatelliteAt(const char* line, int letterColumn) {
    char digits[3];
    CutField(line, letterColumn + 1, letterColumn + 2, digits, sizeof digits);
    return SatelliteNumber(ColumnChar(line, letterColumn), digits);
}

char ColumnChar(const char* line, int column) {
    // Measured only up to the column, as CutField does.
    if (column < 1 || std::memchr(line, '\0', static_cast<std::size_t>(column))) return ' ';
    return line[column - 1];
}
