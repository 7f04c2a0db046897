#pragma once
// Ellipsoid geodesy of the planner: geodetic to earth-centred and back,
// local north-east-up frames, azimuth, elevation and range, and the range
// with the earth-rotation term. Angles are radians, lengths metres.
// Elevation is measured from the plane normal to the ellipsoid.
#include "vector3.h"

namespace vezlo {

struct GeodeticPosition {
    double latitude = 0.0;   // radians, north positive, -pi/2..pi/2
    double longitude = 0.0;  // radians, east positive
    double height = 0.0;     // metres above the ellipsoid
};

// The ellipsoid in use and its derived values; all 0 until SetEllipsoid.
struct Ellipsoid {
    double semiMajorAxis = 0.0;           // a, metres
    double eccentricity = 0.0;            // first eccentricity e
    double eccentricitySquared = 0.0;     // e^2
    double secondEccentricitySquared = 0.0;  // e'^2 = e^2 / (1 - e^2)
    double onePlusSecondSquared = 0.0;    // 1 + e'^2
    double polarRadiusOfCurvature = 0.0;  // c = a / sqrt(1 - e^2), metres
};

constexpr double kWgs84SemiMajorAxis = 6378137.0;       // metres
constexpr double kWgs84Eccentricity = 0.0818191913305;  // first eccentricity
// Earth rotation rate (7.2921151467e-5 rad/s) over the speed of light
// (299792458 m/s), per metre.
constexpr double kEarthRotationOverLight = 2.4323877909897254e-13;
// Degrees and radians as the planner converts them.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Sets the module's ellipsoid: eccentricity e (0 <= e < 1), semi-major axis
// a (metres). The Calculator sets WGS-84 once at construction.
void SetEllipsoid(double eccentricity, double semiMajorAxis);
const Ellipsoid& CurrentEllipsoid();

Vector3 GeodeticToEcef(const GeodeticPosition& geodetic);
// Longitude comes back in 0..2pi. Input that does not converge (NaN, for
// example) ends after a bounded number of rounds.
GeodeticPosition EcefToGeodetic(const Vector3& ecef);

// Direction of a target from a station (both earth-centred).
struct LocalDirection {
    Vector3 local;     // (north, east, up), metres
    double azimuth;    // radians, 0 up to 2pi, clockwise from north
    double elevation;  // radians, -pi/2..pi/2
    double range;      // metres
};
LocalDirection EcefToAzElRange(const Vector3& station, const Vector3& target);

// A local (north, east, up) vector at the station in earth-centred axes.
Vector3 LocalToEcefVector(const Vector3& station, const Vector3& local);
// station + LocalToEcefVector(station, local).
Vector3 LocalToEcefPoint(const Vector3& station, const Vector3& local);
// Replaces the point by the point at the local offset from it.
void OffsetPointInPlace(Vector3& point, const Vector3& local);
// Replaces the point X by the station s with s + (local vector at s) = X,
// iterated to 1e-6 m or a bounded number of rounds.
void StationFromOffsetPoint(Vector3& point, const Vector3& local);

// Geometric distance plus the earth-rotation term (metres).
double RangeWithEarthRotation(const Vector3& station, const Vector3& satellite);

}  // namespace vezlo
