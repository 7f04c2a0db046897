#include "text_line.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {
// Header texts come from the user and the raw files: a control character
// (a line break above all) would break the line layout, so it becomes a blank.
char Printed(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c; }

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Scaled values from here on are not all integers that a double holds
// exactly; no field of a RINEX line is that wide.
constexpr double kLargestScaled = 4503599627370496.0;  // 2^52
}  // namespace

bool FormatFixed(double value, int width, int decimals, char* out) {
    if (width < 1) width = 1;
    if (width > 40) width = 40;
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    std::memset(out, ' ', static_cast<std::size_t>(width));
    out[width] = 0;
    if (!std::isfinite(value)) return false;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    const double scale = kPowersOfTen[decimals];
    const double scaled = magnitude * scale;
    if (!(scaled < kLargestScaled)) return false;
    // The exact product is scaled + error (the scale is exact): round it.
    const double error = std::fma(magnitude, scale, -scaled);
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (fraction > 0.5 || (fraction == 0.5 && (error > 0 || (error == 0 && std::fmod(whole, 2.0) != 0))))
        whole += 1;
    uint64_t units = static_cast<uint64_t>(whole);

    char digits[48];
    int n = 0;
    for (int i = 0; i < decimals; ++i) {
        digits[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) digits[n++] = '.';
    do {
        digits[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (negative) digits[n++] = '-';
    if (n > width) return false;
    for (int i = 0; i < n; ++i) out[width - 1 - i] = digits[i];
    return true;
}

TextLine& TextLine::Text(const char* text, int width) {
    int i = 0;
    for (; text && text[i] && i < width; ++i) Put(Printed(text[i]));
    return Blanks(width - i);
}

TextLine& TextLine::TextRight(const char* text, int width) {
    int n = 0;
    while (text && text[n] && n < width) ++n;
    Blanks(width - n);
    for (int i = 0; i < n; ++i) Put(Printed(text[i]));
    return *this;
}

namespace {
// Digits of `value` as printf's "%d" writes them ('-' for a negative value),
// zero-padded to at least `minimumDigits` digits, without the runtime's
// printf (a call per field of every epoch); returns the length.
int IntegerText(long value, int minimumDigits, char (&text)[32]) {
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char reversed[32];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n < minimumDigits) reversed[n++] = '0';
    int length = 0;
    if (value < 0) text[length++] = '-';
    while (n > 0) text[length++] = reversed[--n];
    return length;
}
}  // namespace

TextLine& TextLine::Int(long value, int width) {
    char text[32];
    const int length = IntegerText(value, 1, text);
    // A negative width left-aligns, as printf's '*' does.
    const bool left = width < 0;
    if (left) width = -width;
    if (width > 31) width = 31;
    if (!left) Blanks(width - length);
    for (int i = 0; i < length; ++i) Put(text[i]);
    if (left) Blanks(width - length);
    return *this;
}

TextLine& TextLine::Int2(int value) {
    // "%02d": zero padding after the sign, to two characters in all.
    char text[32];
    const int length = IntegerText(value, value < 0 ? 1 : 2, text);
    for (int i = 0; i < length; ++i) Put(text[i]);
    return *this;
}

TextLine& TextLine::Fixed(double value, int width, int decimals) {
    char field[41];
    FormatFixed(value, width, decimals, field);
    for (const char* p = field; *p; ++p) Put(*p);
    return *this;
}

TextLine& TextLine::Char(char c) {
    Put(c);
    return *this;
}

TextLine& TextLine::Blanks(int count) {
    for (int i = 0; i < count; ++i) Put(' ');
    return *this;
}

TextLine& TextLine::PadTo(int column) { return Blanks(column - length_); }

TextLine& TextLine::Exactly(int columns) {
    if (columns > kCapacity) columns = kCapacity;
    if (length_ > columns) {
        length_ = columns;
        buffer_[length_] = 0;
    }
    return PadTo(columns);
}

TextLine& TextLine::TrimRight() {
    while (length_ > 0 && buffer_[length_ - 1] == ' ') --length_;
    buffer_[length_] = 0;
    return *this;
}

TextLine& WriteRinexNumber(TextLine& line, double value, int width, int precision) {
    if (width < 1) width = 1;
    if (width > 40) width = 40;
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    const double scaled = value * 10;
    if (!std::isfinite(value) || !std::isfinite(scaled)) return line.Blanks(width);
    // Correctly rounded digits from the C++ library rather than the C
    // runtime's printf, whose exponent has two or three digits by runtime.
    char printed[48];
    const std::to_chars_result result =
        std::to_chars(printed, printed + sizeof printed - 1, scaled, std::chars_format::scientific, precision);
    if (result.ec != std::errc()) return line.Blanks(width);
    *result.ptr = 0;

    // "-d.ddde+xx" -> "-.dddde+xx" with 'D'; a zero loses its sign.
    char* text = printed;
    if (*text == '-' && scaled == 0) ++text;
    char* point = std::strchr(text, '.');
    char* exponent = std::strchr(text, 'e');
    if (!point || !exponent || point == text) return line.Blanks(width);
    std::swap(point[-1], point[0]);
    *exponent = 'D';
    const int length = static_cast<int>(std::strlen(text));
    line.Blanks(width - length);
    for (const char* p = text; *p; ++p) line.Char(*p);
    return line;
}
