#pragma once
// Earth geometry for the satellite orbits and the position fixes of the
// conversion library and the download engine (wendel32 compiles these
// sources in as well): the geometric range with the earth-rotation term, a
// satellite's elevation and azimuth seen from a receiver, and geodetic <->
// earth-centred, earth-fixed (ECEF) coordinates. Positions are ECEF, metres.
#include "vector3.h"

// Earth rotation rate over the speed of light, 1/m:
// 7.2921151467e-5 rad/s / 299792458 m/s.
constexpr double kEarthRotationOverLight = 2.4323877909897254e-13;
constexpr double kDegreesToRadians = 0.0174532925199433;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
// WGS-84 as the position fixes pass it to GeodeticEcef.
constexpr double kWgs84SemiMajorAxis = 6378137.0;   // m
constexpr double kWgs84Flattening = 0.00335281066474;

// Distance from the receiver to the satellite (m), corrected for the earth's
// rotation during the signal's travel.
double GeometricRange(const Vector3& satellite, const Vector3& receiver);

// Elevation of the satellite S (xs, ys, zs) seen from the receiver R (xr, yr,
// zr), radians in -pi/2..pi/2, measured from the plane perpendicular to the
// receiver's geocentric radius. pi/2 straight overhead; 0 when the inputs are
// not finite.
double GeocentricElevation(double xr, double yr, double zr, double xs, double ys, double zs);

// Azimuth of S seen from R, degrees in 0..360, clockwise from the local
// north of the receiver's meridian. Never NaN: 0 for a satellite straight
// overhead (or below), for a receiver on the earth's axis and for inputs that
// are not finite. A receiver on the equator takes the earth's axis as north.
double SatelliteAzimuth(double xr, double yr, double zr, double xs, double ys, double zs);

// With toEcef non-zero: latitude, longitude (degrees) and ellipsoidal height
// (m) -> x, y, z (m). With toEcef 0: x, y, z -> latitude (degrees, -90..90),
// longitude (degrees, 0..360, never negative) and height. An x of exactly 0 is
// replaced by 0.0001 m, in the caller's x as well. The ellipsoid: semi-major
// axis a (m) and flattening f.
void GeodeticEcef(int toEcef, double a, double f, double* latitude, double* longitude,
                  double* height, double* x, double* y, double* z);
