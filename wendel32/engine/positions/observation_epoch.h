#pragma once
// The B-File epoch that the observation decoders build: the 67-byte epoch
// record and up to 12 satellite records of three observation blocks each,
// in the raw-file layouts that the conversion library reads.
#include "bfile_format.h"
#include "efile_format.h"

#include <cstdint>

// Satellite records one epoch holds.
constexpr int kEpochSatelliteSlots = 12;

// Warning bit of a block: the receiver lost lock since the last epoch.
constexpr uint8_t kWarningLossOfLock = 0x80;

struct ObservationEpoch {
    BFileEpoch record;                           // satCount = used satellite records
    rawdata satellites[kEpochSatelliteSlots];
};

// Clears the record and every satellite record.
void ClearObservationEpoch(ObservationEpoch& epoch);

// Epoch time (s) rounded to the receiver's 0.01 s grid.
double RoundToHundredths(double seconds);

// The 32 GPS broadcast ephemerides by PRN - 1, in the E-File GPS layout
// (host order, angles in semicircles).
constexpr int kGpsEphemerisSlots = 32;
struct GpsEphemerisTable {
    EFileGpsRecord slots[kGpsEphemerisSlots];
};
