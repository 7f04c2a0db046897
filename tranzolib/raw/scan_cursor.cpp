/*
 * Each conversion starts at the one shared position at_ and moves it past what it took, so calls
 * must follow the order of the fields on the line. Both integer readers use one scan that yields a
 * sign and a capped magnitude, then fit these into their own range. The terminating NUL stops each
 * scan, so the position stays inside the text.
 */
#include "scan_cursor.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSpace(char c) { return c != '\0' && std::isspace(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Capping here keeps magnitude * 10 + 9 far inside 64 bits, however many digits follow.
constexpr uint64_t kSaturated = uint64_t(1) << 40;  // beyond every 32-bit value

}  // namespace

void ScanCursor::SkipSpace() {
    while (IsSpace(*at_)) ++at_;
}

bool ScanCursor::Literal(const char* literal) {
    std::size_t length = std::strlen(literal);
    if (std::strncmp(at_, literal, length) != 0) return false;
    at_ += length;
    return true;
}

bool ScanCursor::Word(char* out, std::size_t width) {
    SkipSpace();
    std::size_t n = 0;
    while (n < width && at_[n] != '\0' && !IsSpace(at_[n])) {
        out[n] = at_[n];
        ++n;
    }
    // With width 4, "ABCDEF" gives "ABCD" and leaves "EF" for the next call; when nothing is
    // found, out is an empty string.
    out[n] = '\0';
    at_ += n;
    return n > 0;
}

bool ScanCursor::Integer(std::size_t width, bool& negative, uint64_t& magnitude) {
    SkipSpace();
    std::size_t limit = width == 0 ? std::size_t(-1) : width;
    std::size_t n = 0;
    negative = false;
    if (n < limit && (at_[n] == '+' || at_[n] == '-')) {
        negative = at_[n] == '-';
        ++n;
    }
    std::size_t firstDigit = n;
    magnitude = 0;
    while (n < limit && IsDigit(at_[n])) {
        magnitude = magnitude * 10 + uint64_t(at_[n] - '0');
        if (magnitude > kSaturated) magnitude = kSaturated;
        ++n;
    }
    // A lone sign is no number: the cursor stays before it, though leading space is already
    // skipped.
    if (n == firstDigit) return false;
    at_ += n;
    return true;
}

bool ScanCursor::Unsigned32(uint32_t& out, std::size_t width) {
    bool negative;
    uint64_t magnitude;
    if (!Integer(width, negative, magnitude)) return false;
    if (magnitude > UINT32_MAX) {
        out = UINT32_MAX;
    } else {
        // As the C library does: a minus sign negates in the unsigned type.
        uint32_t value = static_cast<uint32_t>(magnitude);
        out = negative ? 0u - value : value;
    }
    return true;
}

bool ScanCursor::Int32(int32_t& out, std::size_t width) {
    bool negative;
    uint64_t magnitude;
    if (!Integer(width, negative, magnitude)) return false;
    if (negative) {
        // -2147483648 has magnitude INT32_MAX + 1 and is still exact; negating in 64 bits avoids
        // overflow.
        out = magnitude > uint64_t(INT32_MAX) + 1 ? INT32_MIN : static_cast<int32_t>(-int64_t(magnitude));
    } else {
        out = magnitude > uint64_t(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(magnitude);
    }
    return true;
}

bool ScanCursor::Char(char& out) {
    if (*at_ == '\0') return false;
    out = *at_++;
    return true;
}

bool ScanCursor::Float(float& out) {
    SkipSpace();
    char* end = nullptr;
    float value = std::strtof(at_, &end);
    if (end == at_) return false;
    out = value;
    at_ = end;
    return true;
}
