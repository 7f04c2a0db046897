#pragma once
// Receiver data are big-endian; every multi-byte field is put into host
// (little-endian) order by reversing its bytes in place.
#include <cstddef>
#include <cstdint>

// Reverses `n` bytes in place (2, 4 or 8 in use).
void ReverseBytes(void* data, std::size_t n);

// The two bytes of a 16-bit value exchanged.
uint16_t Swap16(uint16_t value);

// Big-endian fields read from bytes that the caller has bounded.
uint16_t BigEndian16(const unsigned char* bytes);
uint32_t BigEndian32(const unsigned char* bytes);
