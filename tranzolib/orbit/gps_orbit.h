#pragma once
// GPS satellite position, velocity and clock correction from the broadcast
// Kepler elements of an E-File record. Times are seconds of the GPS week;
// positions ECEF WGS-84 (m), velocities earth-fixed (m/s).
#include "efile_format.h"
#include "vector3.h"

constexpr double kSpeedOfLight = 299792458.0;       // m/s
constexpr double kSecondsPerWeek = 604800.0;

// Brings a time difference (s) into -302400..302400 by one week's step:
// 302400 or more -> minus 604800; below -302400 -> plus 604800.
void WrapHalfWeek(double& seconds);

// Satellite state at time t (s of GPS week, 0 <= t < 604800). clockCorrection
// (s) is the satellite clock offset with the relativistic term, without tgd;
// subtract it from a transmission time to get GPS time.
void GpsSatPosition(const EFileGpsRecord& ephemeris, Vector3& position, Vector3& velocity,
                    double& clockCorrection, double t);
