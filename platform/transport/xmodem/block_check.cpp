/*
 * Computes the checksum and the CRC that the receiver compares with the sent ones.
 */
#include "block_check.h"

std::uint8_t BlockChecksum(const unsigned char* data, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += data[i];
    return static_cast<std::uint8_t>(sum);
}

std::uint16_t BlockCrc16(const unsigned char* data, std::size_t count) {
    unsigned crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= static_cast<unsigned>(data[i]) << 8;
        // Bits shifted above bit 15 never affect the test; the final cast drops them.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    }
    return static_cast<std::uint16_t>(crc);
}
