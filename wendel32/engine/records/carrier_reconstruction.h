#pragma once
// Carrier-phase reconstruction: the receivers record only the fraction of
// each carrier phase; the whole cycles are rebuilt per PRN from the change
// of the code range since the previous epoch.
#include "observation_epoch.h"

#include <cstdint>

// The second frequency's cycles per first-frequency cycle of code range.
constexpr double kSecondFrequencyFactor = 1.5584415584415585;

// What one PRN carries from epoch to epoch (cleared at the session start).
struct CarrierTrack {
    double previousCodeRange;      // cycles
    double accumulatedPhase[2];    // cycles, first and second frequency
    uint32_t lockCounter;          // receiver's lock counter, for the loss-of-lock test
};

// Tracks by PRN (index 0 unused).
constexpr int kCarrierTracks = 64;

// Rebuilds the phases of one satellite: `codeRange` (cycles) and the
// recorded fractions (cycles, 0..1) of both frequencies. Writes the whole
// phases of blocks 0 and 1 and, into their receiver bytes, the rounding
// residuals x 100.
void ReconstructCarrier(CarrierTrack& track, double codeRange, double fraction1, double fraction2,
                        RawObsBlock& first, RawObsBlock& second);

// Sets the loss-of-lock bit of `first` when `counter` fell below the PRN's
// previous counter, and keeps `counter`.
void CheckLossOfLock(CarrierTrack& track, uint32_t counter, RawObsBlock& first);
