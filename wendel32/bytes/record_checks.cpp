/*
 * Computes the checks by plain addition in 32 bits, cut to the result width at the end.
 */
#include "record_checks.h"

uint16_t WordSum16(const unsigned char* data, std::size_t size) {
    uint32_t sum = 0;
    // `i + 1 < size` holds for size 0 too, where `size - 1` would wrap round.
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    return static_cast<uint16_t>(sum);
}

uint8_t ByteSum8(const unsigned char* data, std::size_t size) {
    uint32_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<uint8_t>(sum);
}

uint16_t HandheldTagCheck(const unsigned char* data, std::size_t count) {
    int32_t sum = 0;
    // A byte 0xFF counts as -1, so alone it gives 0xCACB.
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<int8_t>(data[i]);
    return static_cast<uint16_t>(0xCACA - sum);
}

bool HandheldTagValid(const unsigned char tag[8]) {
    return HandheldTagCheck(tag, 6) == static_cast<uint16_t>(tag[6] | tag[7] << 8);
}
