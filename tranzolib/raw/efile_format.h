#pragma once
// E-File, the raw ephemeris file: a flat sequence of 129-byte records, one
// broadcast ephemeris each: a PRN byte (1..32 GPS, 33..56 GLONASS slot + 32)
// and a 128-byte body in the GPS or GLONASS layout below. No header or
// trailer; packed little-endian. Readers and writers share the layouts.
#include "satellite_number.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t kEFileBodySize = 128;
constexpr std::size_t kEFileRecordSize = 1 + kEFileBodySize;  // 129

#pragma pack(push, 1)

// Angles in semicircles (radians / pi); times GPS time.
struct EFileGpsRecord {
    int16_t week;        // full GPS week of the transmission time tow
    int32_t tow;         // transmission time, seconds of week
    float tgd;           // group delay, s
    int32_t iodc;
    int32_t toc;         // clock reference time, seconds of week (may lie in the next or previous week)
    float af2;           // clock drift rate, s/s2
    float af1;           // clock drift, s/s
    float af0;           // clock bias, s
    int32_t iode;        // 0..255
    float deltaN;        // mean motion difference, semicircles/s
    double m0;           // mean anomaly at toe, semicircles
    double e;            // eccentricity
    double sqrtA;        // square root of the semi-major axis, m^0.5
    int32_t toe;         // ephemeris reference time, seconds of week
    float cic;           // rad
    float crc;           // m
    float cis;           // rad
    float crs;           // m
    float cuc;           // rad
    float cus;           // rad
    double omega0;       // longitude of the ascending node at weekly epoch, semicircles
    double omega;        // argument of perigee, semicircles
    double i0;           // inclination at toe, semicircles
    float omegaDot;      // rate of right ascension, semicircles/s
    float iDot;          // rate of inclination, semicircles/s
    uint16_t accuracy;   // user range accuracy, whole metres
    uint16_t health;     // 0 = healthy
    uint8_t spare[2];
};

// Times are Moscow time (UTC + 10800 s); positions in PZ-90, earth-fixed.
struct EFileGlonassRecord {
    int16_t week;            // GPS week of tow
    uint32_t tow;            // seconds of week of a time on the day of tb (readers take the day only)
    int32_t dayOfPeriod;     // Moscow day within the 4-year period, from 1
    uint32_t frameTime;      // seconds of the Moscow day
    double tb;               // ephemeris reference time, s of the Moscow day, 0 <= tb < 86400
    float tauN;              // satellite clock offset, s
    float gammaN;            // relative frequency bias
    double timeCorrection;   // GLONASS system time to UTC(SU), s
    double x, y, z;          // position, m
    double vx, vy, vz;       // velocity, m/s
    double ax, ay, az;       // lunisolar acceleration, m/s2
    double l1Frequency;      // Hz, 1602000000 + k x 562500
    int8_t k;                // frequency channel number
    uint8_t age;             // age of the data, days
    uint16_t health;         // 0 = healthy
    int16_t receiverSpecific;
    uint8_t source;          // written as 2
    uint8_t spare[3];
};

// One record. The body is decoded into the member that its PRN names
// (IsGps / IsGlonass); with an unknown PRN only `body` holds
// the bytes as read.
struct EFileRecord {
    uint8_t prn;
    union {
        EFileGpsRecord gps;
        EFileGlonassRecord glonass;
        unsigned char body[kEFileBodySize];
    };
};

#pragma pack(pop)

static_assert(sizeof(EFileGpsRecord) == kEFileBodySize, "GPS ephemeris body is 128 bytes");
static_assert(sizeof(EFileGlonassRecord) == kEFileBodySize, "GLONASS ephemeris body is 128 bytes");
static_assert(sizeof(EFileRecord) == kEFileRecordSize, "E-File record is 129 bytes");

inline bool IsGps(const EFileRecord& record) { return IsGpsPrn(record.prn); }
inline bool IsGlonass(const EFileRecord& record) { return IsGlonassPrn(record.prn); }

// `bytes` holds kEFileRecordSize bytes.
void DecodeEFileRecord(const unsigned char* bytes, EFileRecord& record);
void EncodeEFileRecord(const EFileRecord& record, unsigned char* bytes);
