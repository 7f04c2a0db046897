/*
 * Serialises test values into whole stream records. OrderedWriter holds the byte order and the
 * growing buffer, and each builder appends the type byte and then the fields in the order of its
 * calls, so moving a call changes the record layout. The epoch, ephemeris and position builders
 * copy the buffer and close it through WithSum; the event and photo mark records go out without a
 * sum.
 */
#include "record_stream_encoder.h"

#include <cmath>
#include <cstring>

// The cast keeps the low byte of each shifted value. For 0x1234 in two bytes, the big-endian
// shifts 8, 0 give 12 34 and the little-endian shifts 0, 8 give 34 12.
void OrderedWriter::Put(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) {
        int shift = littleEndian_ ? 8 * i : 8 * (count - 1 - i);
        bytes_.push_back(static_cast<unsigned char>(v >> shift));
    }
}

void OrderedWriter::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(bits, 4);
}

void OrderedWriter::F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(bits, 8);
}

void OrderedWriter::Text(const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes_.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
}

namespace {

// Sums the bytes from `from` to the current end, so it has to run after the last field is written.
void WithSum(Bytes& record, std::size_t from) {
    Bytes part(record.begin() + static_cast<long>(from), record.end());
    record.push_back(EightBitSum(part));
}

void Block(OrderedWriter& w, const RawObsBlock& b) {
    w.U8(b.warning);
    w.U8(b.fixStatus);
    w.U8(b.quality);
    w.U8(b.snr);
    w.U8(b.receiverByte);
    w.F64(b.phase);
    w.F64(b.range);
    w.I32(b.doppler);
    // The last word packs three values: the status word's low byte in bits 24..31, the sign in bit
    // 23 and the size in centimetres in bits 0..22. A correction of -1.25 m with status 1 gives
    // 0x0180007D.
    long cm = std::lround(std::fabs(b.rangeCorrection) * 100.0);
    uint32_t word = static_cast<uint32_t>(static_cast<uint16_t>(b.statusWord) & 0xFF) << 24 |
                    (b.rangeCorrection < 0 ? 0x800000u : 0u) | (static_cast<uint32_t>(cm) & 0x7FFFFF);
    w.U32(word);
}

}  // namespace

Bytes StreamEpochRecord(int type, const StreamEpochValues& epoch, bool littleEndian) {
    OrderedWriter w(littleEndian);
    w.U8(static_cast<uint8_t>(type));
    int count = static_cast<int>(epoch.satellites.size());
    w.U8(static_cast<uint8_t>(count));
    int blocks = type == 1 ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        const StreamSatelliteValues& s = epoch.satellites[static_cast<std::size_t>(i)];
        // Indices run down to 0: three satellites are written as 2, 1, 0.
        w.U8(static_cast<uint8_t>(count - 1 - i));
        w.U8(s.prn);
        w.U8(s.elevation);
        w.U8(s.azimuth);
        w.U8(s.channel);
        for (int b = 0; b < blocks; ++b) Block(w, s.blocks[b]);
    }
    // The closing sum covers only the epoch part; type, count and satellite records before this
    // offset stay out of it.
    std::size_t epochStart = w.Data().size();
    w.I32(epoch.timeMs);
    w.Text(epoch.site, 4);
    w.F64(epoch.x);
    w.F64(epoch.y);
    w.F64(epoch.z);
    w.F32(epoch.clock);
    w.F32(epoch.vx);
    w.F32(epoch.vy);
    w.F32(epoch.vz);
    w.F32(epoch.drift);
    w.I16(epoch.pdop);
    Bytes record = w.Data();
    WithSum(record, epochStart);
    return record;
}

Bytes StreamGpsEphemerisRecord(int prn, const EFileGpsRecord& e, bool littleEndian) {
    OrderedWriter w(littleEndian);
    w.U8(4);
    w.I16(e.week);
    w.I32(e.tow);
    w.F32(e.tgd);
    w.I32(e.iodc);
    w.I32(e.toc);
    w.F32(e.af2);
    w.F32(e.af1);
    w.F32(e.af0);
    w.I32(e.iode);
    w.F32(e.deltaN);
    w.F64(e.m0);
    w.F64(e.e);
    w.F64(e.sqrtA);
    w.I32(e.toe);
    w.F32(e.cic);
    w.F32(e.crc);
    w.F32(e.cis);
    w.F32(e.crs);
    w.F32(e.cuc);
    w.F32(e.cus);
    w.F64(e.omega0);
    w.F64(e.omega);
    w.F64(e.i0);
    w.F32(e.omegaDot);
    w.F32(e.iDot);
    w.U16(e.accuracy);
    w.U16(e.health);
    w.U8(e.spare[0]);
    w.U8(e.spare[1]);
    w.U8(static_cast<uint8_t>(prn - 1));
    w.U8(0xEE);  // not read
    Bytes record = w.Data();
    // Starting at 1 leaves the type byte out of the sum, while the PRN byte and the filler are in
    // it.
    WithSum(record, 1);
    return record;
}

Bytes StreamGlonassEphemerisRecord(const StreamGlonassValues& v, bool littleEndian) {
    OrderedWriter w(littleEndian);
    w.U8(5);
    w.U32(v.frameTime);
    w.I16(v.dayInPeriod);
    w.U32(v.tb);
    w.F32(v.gammaN);
    w.F32(v.tauN);
    w.F64(v.x);
    w.F64(v.y);
    w.F64(v.z);
    w.F32(v.vx);
    w.F32(v.vy);
    w.F32(v.vz);
    w.F32(v.ax);
    w.F32(v.ay);
    w.F32(v.az);
    w.F64(v.timeCorrection);
    w.U8(v.age);
    w.U8(v.receiverByte);
    w.U8(v.health);
    w.U8(static_cast<uint8_t>(v.k));
    w.I16(v.slot);
    Bytes record = w.Data();
    WithSum(record, 1);
    return record;
}

Bytes StreamEventRecord(uint32_t seconds, bool glonassTime, int32_t microseconds, const std::string& text,
                        bool littleEndian) {
    OrderedWriter w(littleEndian);
    w.U8(8);
    w.U8(static_cast<uint8_t>(text.size() & 0xFF));
    // The top bit marks GLONASS time, so 100 s becomes 0x80000064.
    w.U32(seconds | (glonassTime ? 0x80000000u : 0u));
    w.I32(microseconds);
    w.Text(text, text.size());
    return w.Data();
}

Bytes StreamPhotoMarkRecord(const std::string& mark, uint32_t seconds, bool glonassTime, int32_t microseconds,
                            bool littleEndian) {
    OrderedWriter w(littleEndian);
    w.U8(9);
    w.Text(mark, 4);
    w.U32(seconds | (glonassTime ? 0x80000000u : 0u));
    w.I32(microseconds);
    return w.Data();
}

Bytes StreamPositionRecord(const StreamPositionValues& v, bool littleEndian) {
    OrderedWriter w(littleEndian);
    w.U8(11);
    w.I32(v.timeMs);
    w.Text(v.site, 4);
    w.F64(v.x);
    w.F64(v.y);
    w.F64(v.z);
    // The masks keep each value inside its own bits: week 1180 (0x49C) with differential 2 gives
    // 0x149C.
    w.U16(static_cast<uint16_t>((v.weekOrDay & 0x7FF) | (v.differential & 0x1F) << 11));
    w.U16(v.pdop);
    // Nine satellites in GLONASS time give 0x8024.
    w.U16(static_cast<uint16_t>((v.glonassTime ? 0x8000 : 0) | (v.satellites & 0x1F) << 2));
    w.U32(0);
    Bytes record = w.Data();
    WithSum(record, 1);
    return record;
}
