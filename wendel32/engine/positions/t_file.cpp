/*
 * Unpacks the records of the T output into fixed byte layouts. The head is a copy with its numbers
 * reversed in place, while a T record is read bit by bit through one cursor. The order of the
 * reads is therefore the format itself: moving, adding or dropping one shifts every field behind
 * it.
 */
#include "t_file.h"

#include "bit_fields.h"
#include "byte_order.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

template <typename T>
void Put(unsigned char* at, T value) {
    // memcpy is used because some offsets are not aligned for the type.
    std::memcpy(at, &value, sizeof value);
}

int16_t Rounded16(double value) { return static_cast<int16_t>(std::lround(value)); }

// A sign bit (set: negative) followed by a magnitude of `bits` bits.
double SignedMagnitude(BitCursor& cursor, int bits) {
    bool negative = ReadBitField(cursor, 1, kBitsUnsigned) != 0;
    // The magnitude is not two's complement: a set sign bit followed by 5 means -5.
    double value = static_cast<uint32_t>(ReadBitField(cursor, bits, kBitsUnsigned));
    return negative ? -value : value;
}

uint32_t Unsigned(BitCursor& cursor, int bits) { return static_cast<uint32_t>(ReadBitField(cursor, bits, kBitsUnsigned)); }

}  // namespace

void BuildTFileHead(const unsigned char* body, std::size_t length, unsigned char head[kTHeadBytes]) {
    std::memset(head, 0, kTHeadBytes);
    if (body) std::memcpy(head, body, length < kTHeadBytes ? length : kTHeadBytes);
    // Bytes missing from a short body are already zero here.
    for (int offset = 64; offset < 88; offset += 8) ReverseBytes(head + offset, 8);
    for (int offset = 88; offset < 116; offset += 4) ReverseBytes(head + offset, 4);
}

void DecodeTRecord(const unsigned char* body, std::size_t length, unsigned char record[kTRecordBytes]) {
    std::memset(record, 0, kTRecordBytes);
    record[0] = kTRecordBytes;
    // The fields read below take 384 bits, 48 bytes behind the skipped first one.
    BitCursor cursor{length > 1 ? body + 1 : body, length > 1 ? length - 1 : 0};
    const double milliseconds = Unsigned(cursor, 30);
    // Rounds to hundredths of a second: 123,456 ms becomes 123.46.
    Put<double>(record + 8, std::round(milliseconds / 10.0) / 100.0);
    for (int i = 0; i < 4; ++i) record[16 + i] = static_cast<unsigned char>(ReadBitField(cursor, 8, kBitsSigned));
    record[1] = static_cast<unsigned char>(Unsigned(cursor, 4));
    const double f = Unsigned(cursor, 10) / 10.0;
    {
        bool negative = Unsigned(cursor, 1) != 0;
        // The whole part is read in its own statement, since C++ does not fix the order in which
        // the operands of a sum are evaluated.
        double whole = Unsigned(cursor, 7);
        double value = whole + Unsigned(cursor, 30) * 1e-9;
        Put<double>(record + 24, negative ? -value : value);
    }
    {
        double whole = Unsigned(cursor, 9);
        Put<double>(record + 32, whole + Unsigned(cursor, 30) * 1e-9);
    }
    Put<double>(record + 40, SignedMagnitude(cursor, 29) * 0.0001);
    const double c = Unsigned(cursor, 17) / 1000.0;
    const double b = Unsigned(cursor, 8) / 100.0;
    const double d = Unsigned(cursor, 8) / 100.0;
    const double a = Unsigned(cursor, 8) / 100.0;
    Put<float>(record + 48, static_cast<float>(b * c));
    Put<float>(record + 52, static_cast<float>(c * d));
    Put<float>(record + 56, static_cast<float>(c * a));
    // With b = 0.30, d = 0.40 and f = 2.0 this stores 0.5 x 2.0 x 100 = 100.
    Put<int16_t>(record + 2, Rounded16(std::sqrt(b * b + d * d) * f * 100.0));
    Put<int16_t>(record + 4, Rounded16(f * a * 100.0));
    // The second value read belongs at 68 and the third at 64.
    const int eOffsets[3] = {60, 68, 64};
    for (int offset : eOffsets) {
        double e = SignedMagnitude(cursor, 7);
        // A percentage of c squared: e = 50 with c = 2 gives 2.
        Put<float>(record + offset, static_cast<float>(c * (e / 100.0 * c)));
    }
    record[97] = static_cast<unsigned char>(Unsigned(cursor, 8));
    const int widths[3] = {20, 20, 19};
    for (int i = 0; i < 3; ++i) Put<float>(record + 72 + 4 * i, static_cast<float>(SignedMagnitude(cursor, widths[i]) * 0.001));
    for (int i = 0; i < 3; ++i) Put<float>(record + 84 + 4 * i, static_cast<float>(Unsigned(cursor, 14) * 0.001));
    Put<float>(record + 20, static_cast<float>(Unsigned(cursor, 8) * 0.001));
    Put<int16_t>(record + 6, static_cast<int16_t>(Unsigned(cursor, 14)));
    record[96] = static_cast<unsigned char>(Unsigned(cursor, 2));
}
