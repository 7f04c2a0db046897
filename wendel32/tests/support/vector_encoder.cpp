/*
 * Serializes plain value structs into the bytes a decoder under test will read. ObenBody writes
 * whole big-endian fields, while CbenBody packs fields of odd bit widths back to back. Both follow
 * the record's order, so moving or resizing one write shifts everything after it.
 */
#include "vector_encoder.h"

#include <cstring>

namespace {

// Copies the bit pattern; a cast to uint32_t would turn 0.002f into 0.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Writes exactly four characters; the arrays hold no terminating zero, so they can't be handled as
// C strings.
void Name(BigEndianWriter& w, const char name[4]) {
    for (int i = 0; i < 4; ++i) w.U8(static_cast<uint8_t>(name[i]));
}

}  // namespace

Bytes ObenBody(const ObenValues& v) {
    BigEndianWriter w;
    w.I16(v.flag);
    Name(w, v.firstName);
    for (int32_t x : v.firstValues) w.I32(x);
    for (double x : v.firstCoordinates) w.F64(x);
    Name(w, v.secondName);
    for (int32_t x : v.secondValues) w.I32(x);
    for (double x : v.secondCoordinates) w.F64(x);
    for (int16_t x : v.shorts) w.I16(x);
    for (int16_t x : v.array16a) w.I16(x);
    for (int32_t x : v.tenths) w.I32(x);
    for (int16_t x : v.array16b) w.I16(x);
    for (int32_t x : v.array32a) w.I32(x);
    for (int32_t x : v.tenthsB) w.I32(x);
    for (int32_t x : v.array32b) w.I32(x);
    for (float x : v.sigmas) w.U32(FloatBits(x));
    for (float x : v.covariances) w.U32(FloatBits(x));
    for (double x : v.vector) w.F64(x);
    // The writes above total 418 bytes, so this lands at offset 418, and the last one ends at 444.
    w.I32(v.value418);
    w.I16(v.value422);
    w.I32(v.value424);
    w.I32(v.value428);
    w.I16(v.k1);
    w.I16(v.k2);
    w.I32(v.time1);
    w.I32(v.time2);
    return w.Data();
}

Bytes CbenBody(const TRecordFields& t) {
    BitWriter w;
    w.Put(t.milliseconds, 30);
    for (int8_t b : t.bytes) w.Put(b, 8);
    w.Put(t.u4, 4);
    w.Put(t.f, 10);
    w.Put(t.sign5, 1);
    w.Put(t.whole5, 7);
    w.Put(t.fraction5, 30);
    w.Put(t.whole6, 9);
    w.Put(t.fraction6, 30);
    w.Put(t.sign7, 1);
    w.Put(t.value7, 29);
    w.Put(t.c, 17);
    w.Put(t.b, 8);
    w.Put(t.d, 8);
    w.Put(t.a, 8);
    for (int i = 0; i < 3; ++i) {
        w.Put(t.eSign[i], 1);
        w.Put(t.e[i], 7);
    }
    w.Put(t.u8, 8);
    // The third value is one bit narrower: with signs the group takes 21 + 21 + 20 = 62 bits.
    const int widths[3] = {20, 20, 19};
    for (int i = 0; i < 3; ++i) {
        w.Put(t.sign12[i], 1);
        w.Put(t.value12[i], widths[i]);
    }
    for (uint32_t x : t.u14) w.Put(x, 14);
    w.Put(t.u8b, 8);
    w.Put(t.u14b, 14);
    w.Put(t.u2, 2);
    // The bit fields sum to 384, exactly 48 bytes without padding, so the body is 49 bytes.
    Bytes body{0x43};  // the record's first byte
    body.insert(body.end(), w.Data().begin(), w.Data().end());
    return body;
}
