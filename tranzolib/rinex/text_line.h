#pragma once
// Builds one line of RINEX text field by field, the way printf's "%-20.20s",
// "%6d" and "%14.3f" would, into a bounded buffer. Numbers are formatted here
// and not by the C runtime, so that every build writes the same bytes (the
// runtimes differ in exponent widths, in how they print infinities and in
// rounding of exact ties) and so that a huge or non-finite value from a raw
// file can never overflow a field: it comes out as blanks.
#include <cstddef>

// `value` as printf("%width.decimalsf") would print it, right-aligned in
// exactly `width` characters (1..40) plus a NUL into `out` (width + 1 bytes),
// exact ties rounded to even. Returns false, with `out` all blanks, when the
// value is not finite or needs more than `width` characters. decimals 0..9.
bool FormatFixed(double value, int width, int decimals, char* out);

class TextLine;

// Appends `value` the way the RINEX navigation files write reals, in the
// printf "%width.precisione" layout of value x 10 with the decimal point
// moved one place left and 'D' as exponent letter: 1.5 with width 19 and
// precision 11 is "  .150000000000D+01". Hence no leading zero, precision + 1
// mantissa digits, right-aligned in `width` characters (1..40, longer when
// the number needs more), a two-digit exponent (three from 100 on). Zero
// never carries a minus sign. A value that is not finite, or whose x 10 is
// not, comes out as `width` blanks. precision 1..17.
TextLine& WriteRinexNumber(TextLine& line, double value, int width, int precision);

class TextLine {
public:
    // Longest line kept; anything beyond is dropped, never written past.
    static constexpr int kCapacity = 160;

    // "%-width.widths" / "%width.widths"; control characters become blanks.
    TextLine& Text(const char* text, int width);
    TextLine& TextRight(const char* text, int width);
    TextLine& Int(long value, int width);              // "%widthld"
    TextLine& Int2(int value);                         // "%02d"
    TextLine& Fixed(double value, int width, int decimals);  // blanks when it does not fit
    TextLine& Char(char c);
    TextLine& Blanks(int count);
    // Blanks up to `column` characters (nothing when already longer).
    TextLine& PadTo(int column);
    // Cut or pad to exactly `columns` characters.
    TextLine& Exactly(int columns);
    TextLine& TrimRight();

    const char* Chars() const { return buffer_; }
    int Length() const { return length_; }
    void Clear() { length_ = 0; buffer_[0] = 0; }

private:
    void Put(char c) {
        if (length_ < kCapacity) buffer_[length_++] = c;
        buffer_[length_] = 0;
    }

    char buffer_[kCapacity + 1] = {};
    int length_ = 0;
};
