#pragma once
// Reads whitespace-separated fields from one text line with the rules of the
// C library's formatted input (%s, %lu, %d, %c, %f, with field widths), but
// with bounded outputs and no undefined behaviour on huge numbers: integers
// saturate. Floats are read under the current locale ("C" for raw files).
// Each conversion that fails leaves the cursor where it failed.
#include <cstddef>
#include <cstdint>

class ScanCursor {
public:
    // `text` is NUL-terminated and outlives the cursor.
    explicit ScanCursor(const char* text) : at_(text) {}

    // Skips blanks, tabs, CR, LF (a blank in a format).
    void SkipSpace();
    // Matches `literal` exactly at the cursor (format text).
    bool Literal(const char* literal);
    // %<width>s: skips space, then 1..width non-space characters into `out`
    // (terminated; `out` holds width + 1 bytes).
    bool Word(char* out, std::size_t width);
    // %<width>lu with a 32-bit unsigned long (width 0 = unlimited).
    bool Unsigned32(uint32_t& out, std::size_t width = 0);
    // %<width>d (width 0 = unlimited).
    bool Int32(int32_t& out, std::size_t width = 0);
    // %c: the next character, space included.
    bool Char(char& out);
    // %f.
    bool Float(float& out);

private:
    // Sign and digits of an integer field; false without a digit.
    bool Integer(std::size_t width, bool& negative, uint64_t& magnitude);

    const char* at_;
};
