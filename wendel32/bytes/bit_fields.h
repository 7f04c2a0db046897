#pragma once
// Bit fields of the bit-packed observation records, read most significant
// bit first. Bit positions count from 1 at the top bit of the first byte.
#include <cstddef>
#include <cstdint>

// Bits first..last (1 <= first <= last, at most 32 bits) of `data` (`size`
// bytes) as an unsigned integer. A field that is not wholly inside the data,
// or wider than 32 bits, reads as 0.
uint32_t GetBits(const unsigned char* data, std::size_t size, int first, int last);

// A read position inside a bit-packed record.
struct BitCursor {
    const unsigned char* data;
    std::size_t size;   // bytes
    int position = 1;   // next bit to read (1-based)
};

enum BitFieldSign { kBitsSigned = 1, kBitsUnsigned = 2 };

// Reads `count` bits (1..32) at the cursor and advances it by `count`. With
// kBitsSigned a set first bit extends the sign into bits count..31.
int32_t ReadBitField(BitCursor& cursor, int count, int sign);
