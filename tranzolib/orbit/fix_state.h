#pragma once
// State of the single-epoch position fix, kept by the B-File writer across
// the epochs of one file: the estimates, the satellites of the current epoch
// and the least-squares products. Positions ECEF WGS-84 (m), clock terms in
// metres (s x 299792458).
#include "satellite_number.h"
#include "vector3.h"

constexpr int kMaxFixSatellites = 24;
constexpr int kMaxUnknowns = 5;          // x, y, z, GPS clock, GLONASS clock
constexpr double kStartClockTerm = 150000.0;  // m

// Indexes into a solution (x, y, z, clock terms).
enum SolutionIndex { kSolX = 0, kSolY = 1, kSolZ = 2, kSolGpsClock = 3, kSolGlonassClock = 4 };

// One satellite taken into the current epoch's fix.
struct FixSatellite {
    int prn = 0;                    // 1..56
    int index = 0;                  // index in the epoch's satellite records
    double pseudorange = 0;         // corrected pseudorange, m
    double transmissionTime = 0;    // s of week (GLONASS: UTC s of week), clock-corrected
    double travelTime = 0;          // epoch time - transmissionTime, s
    double range = 0;               // geometric range, m
    double residual = 0;            // m
    double rangeRate = 0;           // from the Doppler, m/s
};

struct FixState {
    FixState() {
        estimate[kSolGpsClock] = kStartClockTerm;
        previous[kSolGpsClock] = kStartClockTerm;
    }

    double estimate[kMaxUnknowns] = {};   // current estimate
    double previous[kMaxUnknowns] = {};   // previous solution

    FixSatellite satellites[kMaxFixSatellites];
    int satelliteCount = 0;
    // Per PRN (index = PRN, 1..56) at its transmission time: position (m)
    // and velocity (m/s), ECEF.
    Vector3 satellitePosition[kLastPrn + 1];
    Vector3 satelliteVelocity[kLastPrn + 1];

    // Least-squares products of the last iteration: normal matrix and its
    // inverse (row-major, unknowns x unknowns), design rows, correction.
    double normal[kMaxUnknowns * kMaxUnknowns] = {};
    double inverse[kMaxUnknowns * kMaxUnknowns] = {};
    double rows[kMaxFixSatellites][kMaxUnknowns] = {};
    double correction[kMaxUnknowns] = {};
    double gdop = 0;
    double pdop = 0;
};
