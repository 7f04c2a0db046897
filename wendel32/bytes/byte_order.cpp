/*
 * Converts big-endian fields, by reversing bytes in place or building the value byte by byte.
 */
#include "byte_order.h"

#include <utility>

void ReverseBytes(void* data, std::size_t n) {
    unsigned char* bytes = static_cast<unsigned char*>(data);
    for (std::size_t i = 0; i < n / 2; ++i) std::swap(bytes[i], bytes[n - 1 - i]);
}

uint16_t Swap16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint16_t BigEndian16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

uint32_t BigEndian32(const unsigned char* bytes) {
    // Widened before shifting, since a byte above 127 shifted by 24 overflows int.
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}
