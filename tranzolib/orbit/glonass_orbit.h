#pragma once
// GLONASS satellite position, velocity and clock correction: the broadcast
// PZ-90 state vector of an E-File record integrated with fourth-order
// Runge-Kutta, then taken to WGS-84. Times are UTC seconds of the GPS week
// (0..604800); E-File GLONASS times are Moscow time (UTC + 10800 s).
#include "efile_format.h"
#include "vector3.h"

// timeCorrection value that marks a record whose orbit uses central gravity
// only (no J2, no broadcast acceleration).
constexpr double kCentralGravityMark = 1.23e-123;
constexpr int kMaxRungeKuttaSteps = 1000;

// The record's reference time tb as UTC seconds of the week, on the day
// within 12 hours of the record's tow. May fall outside 0..604800 by a day.
double GlonassReferenceTime(const EFileGlonassRecord& ephemeris);

// Runge-Kutta steps for a propagation of dt seconds (either sign): 1..1000.
int GlonassStepCount(double dt);

// Satellite state at time t (UTC s of week). Position (m) and velocity (m/s)
// ECEF WGS-84; clockCorrection (s) the satellite clock offset with the
// relativistic term.
void GlonassSatPosition(const EFileGlonassRecord& ephemeris, Vector3& position, Vector3& velocity,
                        double& clockCorrection, double t);
