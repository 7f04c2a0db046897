#pragma once
// The test encoder of the bit-packed observation and position records:
// writes each layout field by field from chosen values with the BitWriter
// (the inverse of the engine's bit reader), pads the record to its length
// and closes it with the word sum, so that the decoders are checked against
// an independent writer.
#include "receiver_encoder.h"

#include <cstdint>
#include <string>
#include <vector>

// The epoch tail of record types 4, 5, 7, 8 and 9 in its recorded units.
struct EpochTailFields {
    uint32_t timeMs = 0;           // ms of the GPS week
    std::string site = "SITE";
    int32_t x = 0, y = 0, z = 0;   // 0.01 m
    int32_t vx = 0, vy = 0, vz = 0;  // 0.01 m/s
    int32_t clock = 0;             // clock units of the record type
    int pdop = 0;                  // whole units
};

// A carrier phase (cycles) as sign, whole cycles and 1/2000 cycle.
void PutSignedPhase(BitWriter& w, double cycles);

// The record padded to `recordBits` (at least what was written) rounded up
// to whole 16-bit words, then its word sum.
Bytes FinishBitRecord(BitWriter& w, int recordBits);

// ---- Type 9 (and the "BR" record) ---------------------------------------

// One satellite's three blocks in recorded units.
struct MultiFrequencySatellite {
    int prnField = 0;                 // PRN - 1 (PRN itself for engine types 15 and 16)
    int slot = 1;                     // 1-based slot: channel (slot - 1) mod channels + 1
    int warning[3] = {0, 0, 0};
    uint64_t rangeBits = 0;           // block 0: the float64's bit pattern (s)
    int32_t doppler = 0;              // block 0, units of 1e-3 Hz (x 10 = 1e-4 Hz)
    int32_t rangeOffset[3] = {0, 0, 0};  // blocks 1, 2: 1e-12 s
    int snr[3] = {0, 0, 0};
    double phase[3] = {0, 0, 0};      // blocks 0 and 2, cycles
    int32_t phaseOffset = 0;          // block 1: 1/1000 cycle
    int byte18[3] = {0, 0, 0};
    int32_t correction[3] = {0, 0, 0};  // 0.01 m
    int statusWord[3] = {0, 0, 0};
};
uint64_t RangeBits(double seconds);

// `sets`: the measurement-set count written (3 per satellite, or 1 for
// engine types 15 and 16). `fileSystemFamily` writes the 11 spare bits of
// engine types 13-16 into the tail.
Bytes EncodeMultiFrequencyRecord(int channels, int sets, const std::vector<MultiFrequencySatellite>& satellites,
                                 int blocks, const EpochTailFields& tail, bool fileSystemFamily, int recordBits);

// ---- Type 8 ---------------------------------------------------------------

struct ListMeasurement {
    int prnField = 0;      // PRN - 1
    int slot = 1;          // channel and frequency: slot - 1 = frequency x channels + channel - 1
    int status = 2;        // + 22
    uint32_t range = 0;    // 1e-10 s
    int32_t doppler = 0;   // x 10
    int snr = 0;           // x 2
    double phase = 0;      // cycles
    int byte18 = 0;
    int warning = 0;       // 3 bits
    int lossOfLock = 0;
    int32_t correction = 0;  // 0.01 m
    int statusWord = 0;
};
Bytes EncodeMeasurementList(int channels, const std::vector<ListMeasurement>& measurements,
                            const EpochTailFields& tail, int recordBits);

// ---- Types 4, 5 and 7 with carrier reconstruction ---------------------------

struct CarrierSatellite {
    int lock = 0;           // type 4: lock counter / 500
    int prnField = 0;       // PRN - 1
    int channel = 0;        // type 4
    int status = 2;         // + 22
    int32_t range = 0;      // class 0: s24 x 1e-8 s; other classes: u27 x 1e-9 s
    int32_t doppler = 0;    // type 4
    int snr1 = 0, snr2 = 0;
    double codeRange = 0;   // cycles, a multiple of 0.01
    int fraction1 = 0;      // 1/2000 cycle
    int fraction2 = 0;
    int warning = 0;
};
// `class0` picks the firmware class 0 layout (4-bit count, signed range,
// the transmission-time base `base` (0.01 s) after the tail).
Bytes EncodeCarrierEpoch(int recordType, bool class0, const std::vector<CarrierSatellite>& satellites,
                         const EpochTailFields& tail, uint32_t base, int recordBits);

struct Epoch7Satellite {
    int prnField = 0, channel = 0, status = 2;
    uint32_t range = 0;     // 1e-10 s
    int32_t doppler = 0;
    int snr1 = 0, snr2 = 0;
    double phase1 = 0, phase2 = 0;
    int byte18First = 0, byte18Second = 0;
    int warning = 0, lossOfLock = 0;
    int32_t correction = 0;  // 0.01 m, sign and magnitude
    int statusWord = 0;
};
Bytes EncodeEpoch7(const std::vector<Epoch7Satellite>& satellites, const EpochTailFields& tail, int recordBits);

// ---- Type 21 ------------------------------------------------------------

struct CompressedSatellite {
    int prnField = 0;
    uint32_t range = 0;     // firmware class 3: 1e-10 s; others 1e-9 s
    int32_t correction = 0; // class 3
    int statusWord = 0;     // class 3
    double codeRange = 0;   // other classes: cycles, a multiple of 0.01
    int rejected = 0;
};
// The count word n, n words of body and the word sum of both.
Bytes EncodeCompressedEpoch(bool class3, const std::vector<CompressedSatellite>& satellites, uint32_t timeMs,
                            int32_t clock, bool newSite, const std::string& site);

// ---- Position records -----------------------------------------------------

// The 42-byte record of the record stream and its 8-bit sum.
Bytes EncodeStreamPosition(int32_t timeMs, const std::string& site, double x, double y, double z,
                           uint16_t weekWord, uint16_t pdop, uint16_t flags);

struct PositionDelta {
    int kind = 0;            // 0..3 position step, 4 PDOP
    int32_t dx = 0, dy = 0, dz = 0;  // 0.01 m
    int pdop = 0;
};
struct PositionFirstFormFields {
    uint32_t mask = 0;       // bit 31 PRN 32 .. bit 0 PRN 1
    std::string site = "SITE";
    int32_t x = 0, y = 0, z = 0;  // 0.01 m
    int week = 0;            // as recorded
    uint32_t timeMs = 0;
    int interval = 0;        // 0.01 s
    int differential = 0;
    int pdop = 0;
};
// Length word, check word, body (the position and the deltas).
Bytes EncodePositionFirstForm(const PositionFirstFormFields& fields, int weekBits,
                              const std::vector<PositionDelta>& deltas);
Bytes EncodePositionSecondForm(const PositionDelta& delta);
// A delta record's bits, word-aligned.
void PutPositionDelta(BitWriter& w, const PositionDelta& delta);
