#pragma once
// The two block checks of the XMODEM family: the 8-bit sum of the data
// bytes, and the CRC-16 with polynomial 0x1021 and start value 0 (sent high
// byte first). Portable.
#include <cstddef>
#include <cstdint>

std::uint8_t BlockChecksum(const unsigned char* data, std::size_t count);
std::uint16_t BlockCrc16(const unsigned char* data, std::size_t count);
