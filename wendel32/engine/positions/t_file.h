#pragma once
// The T output: a 200-byte head (from the "CFHD" record) followed by
// 100-byte records decoded from the bit-packed "CBEN" records. Numbers are
// little-endian (host order).
#include <cstddef>

// The head as sent, and sent again with the final counts (bytes).
constexpr int kTHeadBytes = 200;
constexpr int kTRecordBytes = 100;

// The head from a CFHD body (`length` bytes as received; missing bytes are
// zero): its first 200 bytes with the three float64 at 64, 72, 80 and the
// seven 32-bit values at 88..115 put into host order.
void BuildTFileHead(const unsigned char* body, std::size_t length, unsigned char head[kTHeadBytes]);

// The T record of a CBEN body (`length` bytes, the record's first byte
// included and skipped). Fields past the body's end read as 0.
void DecodeTRecord(const unsigned char* body, std::size_t length, unsigned char record[kTRecordBytes]);
