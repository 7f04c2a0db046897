#pragma once
// The three record checks of the receiver data.
#include <cstddef>
#include <cstdint>

// Big-endian 16-bit words of `data` (`size` bytes, an odd last byte ignored)
// added modulo 65,536 (directory records, almanac areas).
uint16_t WordSum16(const unsigned char* data, std::size_t size);

// Bytes added modulo 256.
uint8_t ByteSum8(const unsigned char* data, std::size_t size);

// Handheld raw-file tags: 0xCACA minus the 16-bit sum of `count` bytes, each
// taken as a signed 8-bit value.
uint16_t HandheldTagCheck(const unsigned char* data, std::size_t count);

// An 8-byte handheld tag is valid when its bytes 6..7 (little-endian) equal
// the check of its bytes 0..5.
bool HandheldTagValid(const unsigned char tag[8]);
