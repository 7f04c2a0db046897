#pragma once
// The least-squares point position of an epoch that carries pseudoranges
// but no receiver position (the compressed TOLVAR epochs): satellite
// selection, up to ten iterations with a Cholesky factor of the normal
// matrix, PDOP, velocity and clock drift from the previous solution, then
// the elevation and azimuth of the satellites used.
#include "observation_epoch.h"

// Satellites one fix uses at most.
constexpr int kMaxPointPositionSatellites = 12;
// Receiver clock term of the first solution of a session (m).
constexpr double kInitialClockTerm = 150000.0;

// Unknowns: x, y, z (m, ECEF) and the receiver clock term (m).
constexpr int kFixUnknowns = 4;

struct PointPositionState {
    double solution[kFixUnknowns];  // last solution; each fix starts from it
    double estimate[kFixUnknowns];  // last iteration's estimate
    double transmissionTimes[kMaxPointPositionSatellites];  // s of week, of the last epoch's satellites used
};

// The session start: solution 0, 0, 0 and 150,000 m; estimate and
// transmission times 0.
void ResetPointPosition(PointPositionState& state);

// What one fix did (for tests and reports).
struct PointPositionOutcome {
    int satellitesUsed = 0;
    int iterations = 0;
    double pdop = 0;  // 0 when no fix was tried
};

// Fixes `epoch` from the first-block ranges (s) of its satellites with the
// GPS broadcast ephemerides of `table`. Writes the epoch's position, clock
// offset, velocity, clock drift and PDOP field (40000: fewer than four
// satellites or PDOP above 400; PDOP x 100 otherwise; with PDOP above 200
// the position stays as it was), block statuses (22 not used, 23 no
// solution) and the elevation and azimuth of the satellites used.
// `obsKind` is the session's observation kind (1..6).
PointPositionOutcome ComputePointPosition(PointPositionState& state, const GpsEphemerisTable& table,
                                          int obsKind, ObservationEpoch& epoch);
