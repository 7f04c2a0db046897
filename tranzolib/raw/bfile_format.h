#pragma once
// B-File, the raw observation file: a 90-byte header, then per epoch one
// 67-byte epoch record followed by satCount satellite records of
// 4 + 31 x blockCount bytes. Packed little-endian records, no padding.
// Readers and writers share the layouts below (Decode.../Encode...).
#include "satellite_number.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kBFileHeaderSize = 90;
constexpr std::size_t kBFileEpochSize = 67;
constexpr std::size_t kRawObsBlockSize = 31;
constexpr std::size_t kSatelliteHeadSize = 4;   // PRN, elevation, azimuth, channel
constexpr int kMaxObsBlocks = 3;
constexpr std::size_t kRawDataSize = kSatelliteHeadSize + kMaxObsBlocks * kRawObsBlockSize;  // 97

// Bytes of one satellite record in the file; blockCount 1..3.
constexpr std::size_t SatelliteRecordSize(int blockCount) {
    return kSatelliteHeadSize + std::size_t(blockCount) * kRawObsBlockSize;
}

// fixStatus values of a satellite record's block, and the PDOP field of an
// epoch without a solution (both engines write them).
constexpr uint8_t kFixRejected = 22;    // measurement not used
constexpr uint8_t kFixNoSolution = 23;  // no position available
constexpr uint8_t kFixOffered = 24;     // measurement usable
constexpr uint16_t kPdopNoSolution = 40000;

// The records are packed (byte-exact): copy a multi-byte field before
// binding a reference or pointer to it (`+epoch.time`, not `epoch.time` into
// a const T& parameter).
#pragma pack(push, 1)

// Text fields are NUL-padded and unterminated when full: read them with
// FixedText.
struct BFileHeader {
    char versionText[10];   // "VERSION:" (conversion engine) or "Version:" (download engine)
    uint8_t versionNumber;  // written as 3; readers accept values above 2
    char receiverType[10];  // receiver model text, "UNKNOWN"/"unknown" when not known
    char channelText[10];   // channel/option text of the firmware
    char navVersion[10];    // navigation firmware version text
    int16_t obsKind;        // ObsKind 1..6 (observation set, fixes the blocks used)
    int32_t week;           // full GPS week of the data (no 1024 roll-over)
    int8_t blockCount;      // observation blocks per satellite record, 1..3
    char programText[42];   // writing program or receiver identification
};

struct BFileEpoch {
    char siteName[4];       // "____" unknown, "????" antenna moving
    double time;            // seconds of the GPS week, 0 <= t < 604800
    double x, y, z;         // antenna position, ECEF WGS-84, m
    float vx, vy, vz;       // velocity, m/s
    double clockOffset;     // receiver clock offset, m (s x 299792458)
    double clockDrift;      // receiver clock drift
    uint16_t pdop;          // PDOP x 100; 40000 = no solution; 0 = cleared
    int8_t satCount;        // satellite records that follow
};

struct RawObsBlock {
    double range;           // signal travel time, s; 0 = no measurement
    float rangeCorrection;  // m, subtracted from range x c when a code is formed
    int16_t statusWord;
    uint8_t quality;
    uint8_t warning;        // 0x80 loss of lock, 0x20 anti-spoofing, 0xDC warning bits
    uint8_t fixStatus;      // 24 offered to the position fix, 22 rejected, 23 no solution
    uint8_t snr;            // signal-to-noise value
    uint8_t receiverByte;   // receiver-specific
    int32_t doppler;        // 0.0001 Hz, inverted sign (RINEX D = -doppler x 0.0001)
    double phase;           // carrier phase, cycles; 0 = none
};

// One satellite record in memory: always three blocks; those beyond the
// file's blockCount are zero.
struct rawdata {
    uint8_t prn;            // 1..56, see IsKnownPrn
    uint8_t elevation;      // degrees above the horizon; 0 = unknown
    uint8_t azimuth;        // degrees / 2 (0..179)
    uint8_t channel;        // receiver channel; 99 = none
    RawObsBlock blocks[kMaxObsBlocks];
};

#pragma pack(pop)

static_assert(sizeof(BFileHeader) == kBFileHeaderSize, "B-File header is 90 bytes");
static_assert(sizeof(BFileEpoch) == kBFileEpochSize, "B-File epoch record is 67 bytes");
static_assert(sizeof(RawObsBlock) == kRawObsBlockSize, "observation block is 31 bytes");
static_assert(sizeof(rawdata) == kRawDataSize, "satellite record in memory is 97 bytes");

// `bytes` holds kBFileHeaderSize / kBFileEpochSize bytes.
void DecodeBFileHeader(const unsigned char* bytes, BFileHeader& header);
void EncodeBFileHeader(const BFileHeader& header, unsigned char* bytes);
void DecodeBFileEpoch(const unsigned char* bytes, BFileEpoch& epoch);
void EncodeBFileEpoch(const BFileEpoch& epoch, unsigned char* bytes);

// `bytes` holds SatelliteRecordSize(blockCount) bytes; blockCount 1..3.
// Decoding clears the blocks beyond blockCount.
void DecodeSatelliteRecord(const unsigned char* bytes, int blockCount, rawdata& satellite);
void EncodeSatelliteRecord(const rawdata& satellite, int blockCount, unsigned char* bytes);

// The text of a fixed-width NUL-padded field, at most `width` characters.
std::string FixedText(const char* field, std::size_t width);
template <std::size_t N>
std::string FixedText(const char (&field)[N]) { return FixedText(field, N); }
