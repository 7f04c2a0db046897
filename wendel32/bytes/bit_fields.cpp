/*
 * Extracts bit fields from byte records; ReadBitField leaves the bounds checks to GetBits and adds
 * sign and cursor movement.
 */
#include "bit_fields.h"

uint32_t GetBits(const unsigned char* data, std::size_t size, int first, int last) {
    if (first < 1 || last < first || last - first >= 32) return 0;
    if (static_cast<std::size_t>(last - 1) / 8 >= size) return 0;
    int bf = (first - 1) / 8;
    int bl = (last - 1) / 8;
    int width = last - first + 1;
    uint64_t mask = (uint64_t(1) << width) - 1;
    if (bf == bl) return static_cast<uint32_t>((data[bf] >> (8 - (last - 8 * bl))) & mask);
    // First byte from bit `first` on, whole bytes between, then the top bits
    // of the last byte.
    uint64_t value = data[bf] & ((1u << (8 - (first - 1 - 8 * bf))) - 1);
    // Bits 7..10 of AB CD hex: 3 from the first byte, then 3 * 4 + 3 = 15.
    for (int i = bf + 1; i < bl; ++i) value = value * 256 + data[i];
    int top = last - 8 * bl;
    value = (value << top) + (data[bl] >> (8 - top));
    return static_cast<uint32_t>(value & mask);
}

int32_t ReadBitField(BitCursor& cursor, int count, int sign) {
    uint32_t value = GetBits(cursor.data, cursor.size, cursor.position, cursor.position + count - 1);
    // A 32-bit field already carries its sign, and shifting by 32 would be undefined.
    if (sign == kBitsSigned && count > 0 && count < 32 && (value >> (count - 1)) & 1u)
        value |= ~uint32_t(0) << count;
    cursor.position += count;
    return static_cast<int32_t>(value);
}
