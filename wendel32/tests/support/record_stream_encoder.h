#pragma once
// The test encoder of the record stream that the block-protocol receivers
// (big-endian) and the YMODEM receivers' session files (little-endian) carry:
// each builder returns one whole record, type byte first, written from the
// record layouts apart from the engine's readers.
#include "bfile_format.h"
#include "efile_format.h"
#include "receiver_encoder.h"

#include <string>
#include <vector>

// Fields of either byte order in record order.
class OrderedWriter {
public:
    explicit OrderedWriter(bool littleEndian) : littleEndian_(littleEndian) {}
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I16(int16_t v) { Put(static_cast<uint16_t>(v), 2); }
    void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void F32(float v);
    void F64(double v);
    void Text(const std::string& text, std::size_t width);
    void Append(const Bytes& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    const Bytes& Data() const { return bytes_; }

private:
    void Put(uint64_t v, int count);
    bool littleEndian_;
    Bytes bytes_;
};

// One satellite of a stream epoch (blocks beyond the record type's count
// are not written). rangeCorrection in m, whole centimetres.
struct StreamSatelliteValues {
    uint8_t prn = 1;
    uint8_t elevation = 45;  // degrees
    uint8_t azimuth = 60;    // degrees / 2
    uint8_t channel = 1;
    RawObsBlock blocks[3] = {};
};

struct StreamEpochValues {
    int32_t timeMs = 0;       // ms of the GPS week, or of the Moscow day
    std::string site = "SITE";
    double x = 0, y = 0, z = 0;
    float clock = 0;          // m
    float vx = 0, vy = 0, vz = 0;
    float drift = 0;
    int16_t pdop = 0;         // x 100
    std::vector<StreamSatelliteValues> satellites;
};

// Type 1 (one block per satellite) or 2 (three): type, count, the satellite
// records with their indices counting down, the epoch record, its 8-bit sum.
Bytes StreamEpochRecord(int type, const StreamEpochValues& epoch, bool littleEndian = false);

// Type 4: the 128-byte GPS record, PRN - 1, a spare byte, the 8-bit sum.
Bytes StreamGpsEphemerisRecord(int prn, const EFileGpsRecord& ephemeris, bool littleEndian = false);

// Type 5: the 80-byte GLONASS ephemeris and its 8-bit sum; km, km/s, km/s2.
struct StreamGlonassValues {
    uint32_t frameTime = 0;  // s of the Moscow day
    int16_t dayInPeriod = 1;
    uint32_t tb = 0;
    float gammaN = 0, tauN = 0;
    double x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0, ax = 0, ay = 0, az = 0;
    double timeCorrection = 0;
    uint8_t age = 0, receiverByte = 0, health = 0;
    int8_t k = 0;
    int16_t slot = 1;
};
Bytes StreamGlonassEphemerisRecord(const StreamGlonassValues& values, bool littleEndian = false);

// Type 8: count byte (256 text bytes written as 0), seconds with the
// GLONASS bit, microseconds, the text.
Bytes StreamEventRecord(uint32_t seconds, bool glonassTime, int32_t microseconds, const std::string& text,
                        bool littleEndian = false);

// Type 9: four characters, seconds with the GLONASS bit, microseconds.
Bytes StreamPhotoMarkRecord(const std::string& mark, uint32_t seconds, bool glonassTime, int32_t microseconds,
                            bool littleEndian = false);

// Type 11: the 42-byte position record and its 8-bit sum.
struct StreamPositionValues {
    int32_t timeMs = 0;
    std::string site = "SITE";
    double x = 0, y = 0, z = 0;
    uint16_t weekOrDay = 0;  // bits 0..10
    uint8_t differential = 0;  // bits 11..15
    uint16_t pdop = 0;       // x 100
    bool glonassTime = false;
    uint8_t satellites = 0;  // bits 2..6
};
Bytes StreamPositionRecord(const StreamPositionValues& values, bool littleEndian = false);
