/*
 * Lays out session records byte by byte, so that a test can give a record reader input with chosen
 * values. A builder appends its fields to a body most significant byte first, and Record then sets
 * the type word in front and the check word behind. No state is kept between calls, so records can
 * be joined in any order. Bodies need an even byte count, because the word sum skips an odd last
 * byte.
 */
#include "memory_session_encoder.h"

#include <cstring>

namespace {

void Put(Bytes& b, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void PutF64(Bytes& b, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Put(b, bits, 8);
}
void PutF32(Bytes& b, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put(b, bits, 4);
}

// Type word, body, check word over the body.
Bytes Record(int type, Bytes body, bool withType = true) {
    Bytes out;
    if (withType) Put(out, static_cast<uint16_t>(type), 2);
    // The sum is worked out before Put appends it, so it covers neither itself nor the type word.
    Put(body, WordSum(body), 2);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace

Bytes WordOf(uint16_t word) {
    Bytes b;
    Put(b, word, 2);
    return b;
}

Bytes SatelliteRecord(const SatelliteValues& v, bool more, bool withType) {
    // The braces give the order in the record, with snr2 first and snr not until byte 11. The body
    // comes to 40 bytes, 42 with its check word.
    Bytes b = {v.snr2, static_cast<unsigned char>(more ? 1 : 0), v.prn, v.channel};
    Put(b, v.lockCounter, 4);
    b.insert(b.end(), {v.quality, v.status, v.warning, v.snr});
    PutF64(b, v.transmissionTime);
    Put(b, static_cast<uint32_t>(v.doppler), 4);
    PutF64(b, v.codeRange);
    Put(b, v.fraction1, 2);
    Put(b, v.fraction2, 2);
    Put(b, v.elevation, 2);
    Put(b, v.azimuth, 2);
    return Record(1, b, withType);
}

Bytes EpochRecord(const EpochValues& v) {
    Bytes b;
    Put(b, static_cast<uint32_t>(v.milliseconds), 4);
    // A short site name is filled with blanks to four characters and a longer one is cut.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(i < int(v.site.size()) ? v.site[i] : ' '));
    PutF64(b, v.x);
    PutF64(b, v.y);
    PutF64(b, v.z);
    PutF32(b, v.clock);
    PutF32(b, v.vx);
    PutF32(b, v.vy);
    PutF32(b, v.vz);
    PutF32(b, v.drift);
    Put(b, static_cast<uint16_t>(v.pdop), 2);
    return Record(2, b);
}

Bytes GpsEphemerisRecord(int prn, int16_t week, int32_t iodc, int32_t towSeconds) {
    Bytes b;
    Put(b, static_cast<uint16_t>(week), 2);
    Put(b, static_cast<uint32_t>(towSeconds), 4);
    PutF32(b, 1e-9f);                             // group delay
    Put(b, static_cast<uint32_t>(iodc), 4);
    // Only 14 bytes are set so far; the zero fill puts the PRN byte at offset 128.
    b.resize(128, 0);
    b.push_back(static_cast<unsigned char>(prn - 1));
    b.push_back(0);
    return Record(3, b);
}

Bytes EventRecord(char character, double microseconds, const std::string& text) {
    // n counts the eight time bytes plus the text and is stored in one byte, so the text may have
    // at most 247 characters.
    const int n = 8 + static_cast<int>(text.size());
    Bytes b = {static_cast<unsigned char>(character), static_cast<unsigned char>(n)};
    PutF64(b, microseconds);
    // With 14 characters of text n is 22 and 24 bytes are written; the resize makes that 26, which
    // is 14 words with type and check.
    b.insert(b.end(), text.begin(), text.end());
    // The body is n / 2 + 3 words with the check word.
    b.resize(static_cast<std::size_t>(2 * (1 + n / 2 + 2) - 2), 0);
    return Record(6, b);
}

Bytes NRecord(unsigned char seed) {
    Bytes b;
    for (int i = 0; i < 122; ++i) b.push_back(static_cast<unsigned char>(seed + i * 3));
    return Record(10, b);
}

Bytes ARecord(int16_t count, unsigned char seed) {
    Bytes b;
    Put(b, static_cast<uint16_t>(count), 2);
    // A count of zero or less still writes its count word, but no 40-byte records follow.
    for (int i = 0; i < 40 * (count > 0 ? count : 0); ++i) b.push_back(static_cast<unsigned char>(seed + i));
    return Record(12, b);
}

Bytes AttitudeRecord(double heading, double pitch, double roll, double brms, double mrms, int32_t ms, uint8_t resets) {
    Bytes b;
    PutF64(b, heading);
    PutF64(b, pitch);
    PutF64(b, roll);
    PutF64(b, brms);
    PutF64(b, mrms);
    Put(b, static_cast<uint32_t>(ms), 4);
    b.push_back(resets);
    // The spare byte makes the body 46 bytes, an even count for the word sum.
    b.push_back(0);
    return Record(20, b);
}
