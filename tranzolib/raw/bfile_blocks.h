#pragma once
// The satellite records of a B-File epoch made from a RINEX observation
// epoch: the observations put into the 31-byte blocks, the broadcast
// ephemeris nearest in time chosen per satellite with the fixStatus that
// tells the position fix which satellites it may use, the ranges and phases
// moved to the corrected epoch time, and the L1 data copied between the C/A
// and P blocks after the fix.
//
// blockL1 and blockL2 (0..2) are the blocks of the L1 group (L1 phase, D1)
// and of the L2 group (L2 phase, C2, P2, D2); C1 belongs to block 0 and P1
// to block 1.
#include "bfile_format.h"
#include "efile_format.h"
#include "obs_records.h"

class EphemerisStore;

// Satellite records of one B-File epoch.
constexpr int kMaxEpochSatellites = 24;
constexpr int kGpsTableSize = 32;      // index PRN - 1
constexpr int kGlonassTableSize = 24;  // index PRN - 33

// Distance of two times of week (whole seconds) the shorter way around the
// week: min(|a - b|, |a - b + 604800|, |b - a + 604800|).
long long TimeDiff(int a, int b);

// The epoch's satellites that go into the records, as indexes into the
// epoch in epoch order: those of the systems in use, at most 24 (further
// ones are left out). Returns their number.
int ChooseSatellites(const ObsEpoch& epoch, int useGps, int useGlonass, int (&chosen)[kMaxEpochSatellites]);

// Fills records 0..count-1 with the satellites epoch.prn[chosen[i]] and
// their observations, in the header's type order (a later type overwrites an
// earlier one in the same field). The records come reset (all 0 but PRN and
// channel). Time system of the codes: GPS when the header's first time
// system is GPS, else GLONASS, apart by the header's leap seconds.
void FillBlocks(const ObsHeader& header, const ObsEpoch& epoch, const int* chosen, int count, rawdata* records,
                int blockL1, int blockL2);

// Per satellite the ephemeris nearest to epochTime (s of week): fills the
// two tables (cleared first; an entry is empty when its week and health are
// 0) and sets fixStatus and quality of block blockL1 (and of blockL2 for
// obsKind 3 and 6).
void SelectEphemerides(const EphemerisStore& ephemerides, rawdata* records, int count, double epochTime,
                       int obsKind, int blockL1, int blockL2, EFileGpsRecord (&gps)[kGpsTableSize],
                       EFileGlonassRecord (&glonass)[kGlonassTableSize]);

// Moves ranges (s) and phases (cycles) of blocks 0..blockCount-1 by the
// time-tag correction (s): range - correction, phase - correction x the
// carrier frequency (L1 up to block blockL1, L2 beyond).
void CorrectTimeTag(rawdata& record, int blockCount, double correction,
                    const EFileGlonassRecord (&glonass)[kGlonassTableSize], int blockL1);

// After the position fix, for obsKind 3, 5 and 6 (others unchanged): block 0
// takes block 1's L1 data (kinds 3 and 5); blocks 0 and 1 without a range are
// cleared; block 2 of kind 3 without a range loses quality and fixStatus.
void AdjustBlocks(rawdata& record, int obsKind);
