#pragma once
// A synthetic sky for tests of the position fix and of the B-File writer:
// 24 GPS satellites in six planes and 24 GLONASS satellites in three, with
// reference times near one epoch (GPS week 1890, Tuesday 10:00), and the
// exact signal travel times that a receiver at a known position with known
// clock offsets measures (the earth's rotation written out here, apart from
// the library's code).
#include "efile_format.h"
#include "vector3.h"

#include <vector>

constexpr double kC = 299792458.0;
constexpr double kOmega = 7.2921151467e-5;
constexpr double kLeapSeconds = 13;                // GPS - UTC in the GLONASS ranges
constexpr double kEpochTime = 2 * 86400 + 36000;  // GPS s of week
const Vector3 kReceiver(4331297.3, 567555.6, 4633133.5);
constexpr double kGpsClock = 12345.678;      // m
constexpr double kGlonassClock = -87.25;     // m, GLONASS minus GPS

struct Sky {
    EFileGpsRecord gps[32] = {};
    EFileGlonassRecord glonass[24] = {};
};

const Sky& TestSky();

// `p` turned about the z axis by `angle` (rad).
Vector3 Turned(const Vector3& p, double angle);

double ElevationDegrees(const Vector3& receiver, const Vector3& satellite);

// The range (s) a receiver at `receiver` with the test clocks measures at
// `epochTime`: the signal time solved by iteration so that the corrected
// pseudorange equals the rotation-corrected geometric range plus the clock
// terms. GLONASS ranges include the leap seconds.
double ExactRange(int prn, const Vector3& receiver, Vector3* unit = nullptr, Vector3* satVelocity = nullptr,
                  double epochTime = kEpochTime);

// Satellites more than 15 degrees above the receiver's horizon at the epoch.
std::vector<int> VisiblePrns(bool glonass, const Vector3& receiver = kReceiver);
