#pragma once
// GPS satellite positions from the broadcast ephemerides, and the elevation
// and azimuth of every satellite of an epoch that carries its own receiver
// position.
#include "observation_epoch.h"

// True when the slot holds an orbit: the square root of its semi-major axis
// lies within 200 of 5100 m^0.5.
bool SlotHasOrbit(const EFileGpsRecord& slot);

// True when the position fix may use the slot: a non-zero week and health 0.
bool SlotUsableForFix(const EFileGpsRecord& slot);

// Earth-centred, earth-fixed position (m) of the satellite of `slot` at GPS
// time `t` (s of week, 0 <= t < 604800). No relativistic term and no earth
// rotation during the signal's travel.
void SatellitePosition(const EFileGpsRecord& slot, double t, double& x, double& y, double& z);

// Elevation (whole degrees, 0..90, 0 below the horizon) and azimuth field
// (whole degrees / 2) of a satellite seen from a receiver, both ECEF (m).
void StoreElevationAzimuth(rawdata& satellite, double xr, double yr, double zr, double xs, double ys,
                           double zs);

// Elevation and azimuth of every GPS satellite of `epoch` whose slot has an
// orbit, seen from the epoch's own position. Nothing happens unless that
// position lies 5,000 to 20,000 km from the earth's centre with non-zero y
// and z, and at least one satellite's first block has status 23 or more.
void SatElevAz(const GpsEphemerisTable& table, ObservationEpoch& epoch);
