#pragma once
// The record bodies of the block-protocol and YMODEM receivers' stream, read
// into the raw-file layouts: satellite records and the epoch record (types
// 1 and 2), the GLONASS ephemeris (type 5, also the body of the file-system
// receivers' GLONASS records), and the time of events and marks (types 8
// and 9). Byte order per StreamFields.
#include "bfile_format.h"
#include "efile_format.h"
#include "glonass_time.h"

#include <cstdint>

constexpr int kStreamObservationBlockBytes = 29;
constexpr int kStreamEpochSlots = 12;

// One 29-byte observation block: warning, status, quality, signal strength,
// the receiver byte, float64 phase (cycles), float64 range (s), int32
// Doppler (1e-4 Hz), and a word whose top 8 bits are the status word and
// whose low 24 bits are the range correction in cm, sign and magnitude.
void ReadStreamObservationBlock(const unsigned char* bytes, bool littleEndian, RawObsBlock& block);

// The 54-byte epoch record's fields (receiver time in ms, position in m,
// clock offset, velocities, clock drift, PDOP) into `epoch`; site and
// satellite count are left as they are.
void ReadEpochRecordFields(const unsigned char* record, bool littleEndian, BFileEpoch& epoch);

// An epoch record of type 1 (one block per satellite) or 2 (three blocks):
// `count` satellite records (0..12), the 54-byte epoch record and its check
// byte (`body`, `length` bytes). Fills the epoch's time, position,
// velocity, clock and PDOP (not its site) and the satellites; satCount :=
// count. Returns 0, 19 when the check byte disagrees with the 8-bit sum of
// the epoch record, 21 when `length` does not fit `count`.
int ReadStreamEpoch(int type, int count, const unsigned char* body, int length, bool littleEndian,
                    BFileEpoch& epoch, rawdata satellites[kStreamEpochSlots]);

// Whether any satellite's first block shows a GPS-timed range: a GPS PRN
// with a range between 0 and 1 s, or a GLONASS PRN with a range above 1 s.
bool EpochHasGpsRanges(const rawdata* satellites, int count);

// The 80-byte GLONASS ephemeris as received.
constexpr int kStreamGlonassBodyBytes = 80;
struct StreamGlonassEphemeris {
    uint32_t frameTime = 0;  // s of the Moscow day
    int16_t dayInPeriod = 0;  // 1..1461
    uint32_t tb = 0;          // reference time, s of the Moscow day
    float gammaN = 0, tauN = 0;
    double x = 0, y = 0, z = 0;     // km
    float vx = 0, vy = 0, vz = 0;   // km/s
    float ax = 0, ay = 0, az = 0;   // km/s2
    double timeCorrection = 0;
    uint8_t age = 0;
    uint8_t receiverByte = 0;  // kept in the E-File record's receiver-specific field
    uint8_t health = 0;        // non-zero: refused
    int8_t k = 0;              // frequency channel
    int16_t slot = 0;          // 1..24
};
void ReadStreamGlonassEphemeris(const unsigned char* bytes, bool littleEndian, StreamGlonassEphemeris& out);

// The E-File GLONASS record of a received ephemeris, dated by its day within
// the four-year period (placed by the PC clock's year) and its frame time
// taken as UTC. `reference` gets the day of week and UTC seconds of day of
// the frame time. False when the day lies outside 1..1461.
bool BuildGlonassEFileRecord(const StreamGlonassEphemeris& in, EFileGlonassRecord& out, DayReference& reference);

// The 128-byte GPS ephemeris in the E-File GPS layout, field by field into
// host order (weeks as they stand).
void ReadStreamGpsEphemeris(const unsigned char* bytes, bool littleEndian, EFileGpsRecord& out);

// Event and mark times: int32 seconds whose bit 31 says GLONASS time, then
// int32 microseconds. Seconds (of the GPS week, or of the Moscow day).
double StreamEventSeconds(const unsigned char* bytes, bool littleEndian, bool& glonassTime);
