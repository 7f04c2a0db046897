#pragma once
// Single-epoch position fix of a B-File epoch from its code pseudoranges,
// with the velocity from the Dopplers (or from the previous epoch), the
// PDOP and each satellite's elevation, azimuth and fix status.
#include "bfile_format.h"
#include "efile_format.h"
#include "fix_state.h"
#include "vector3.h"

// Gate of a pseudorange (m, whole seconds of the range dropped).
constexpr double kMinPseudorange = 18000000.0;
constexpr double kMaxPseudorange = 26000000.0;

// Geometric range (m) from the receiver, turned by the earth's rotation
// during the signal's travel, to the satellite, and the residual
// pseudorange - range - clockTerm (all m). A receiver at the earth's centre
// (0, 0, 0) is not turned.
void RangeAndResidual(const Vector3& receiver, const Vector3& satellite, double pseudorange,
                      double clockTerm, double& range, double& residual);

// The object through which the fix computes its ranges. Its hooks are kept
// for the receivers' navigation code and have no effect here.
class _navstrct {
public:
    virtual ~_navstrct() = default;
    virtual void Notify(int, int, int, int) {}
    virtual int QueryFirst() { return -1; }
    virtual int QuerySecond() { return -1; }
    virtual int QueryThird() { return -1; }

    void Range(const Vector3& receiver, const Vector3& satellite, double pseudorange,
               double clockTerm, double& range, double& residual) const {
        RangeAndResidual(receiver, satellite, pseudorange, clockTerm, range, residual);
    }
};

// Inputs of one FixEpoch call besides the state and the epoch.
struct FixEpochInputs {
    rawdata* satellites = nullptr;     // the epoch's satellite records
    int satelliteCount = 0;            // records at `satellites` (negative counts 0)
    double elapsedSeconds = 0;         // epoch interval, s (velocity without a previous time)
    const EFileGpsRecord* gpsEphemerides = nullptr;         // 32, index PRN - 1; week 0 = none
    const EFileGlonassRecord* glonassEphemerides = nullptr; // 24, index PRN - 33; week 0 = none
    int obsKind = 1;                   // ObsKind 1..6
    int codeBlock = 0;                 // block (0..2) whose range and Doppler the fix uses
    int secondBlock = 1;               // block (0..2) marked with the code block for obsKind 3, 6
    double* clockCorrections = nullptr; // out, kLastPrn + 1 entries by PRN: satellite clock, s
};

// Fixes one epoch. reset (in/out): set by the caller at the start of a file
// and after a power failure, cleared here. previousEpochTime (in/out, s of
// week, 0 = unknown): set to 0 on reset; the caller passes the time of the
// last solved epoch. Satellites whose code block's fixStatus is 24 are taken
// (at most 24); the others are left out. Fills the epoch's position, clock
// offset, clockDrift (GLONASS clock term, m, when both systems are present),
// velocity and pdop (40000 = no solution), and each record's elevation,
// azimuth and fix status.
void FixEpoch(FixState& state, const FixEpochInputs& inputs, BFileEpoch& epoch, int& reset,
              double& previousEpochTime);
