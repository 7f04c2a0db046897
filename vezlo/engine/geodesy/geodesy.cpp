/*
 * Converts between geodetic and earth-centred coordinates on one module-wide ellipsoid and derives
 * local north-east-up frames from it. SetEllipsoid has to run before the conversions, because the
 * derived values start at 0. The direction and offset functions first get the station's latitude
 * and longitude from EcefToGeodetic and then rotate by their sines and cosines.
 * RangeWithEarthRotation works on the coordinates alone and needs no ellipsoid.
 */
#include "geodesy.h"

#include <cmath>

namespace vezlo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Rounds of the latitude iteration and of the offset-point search: both
// converge in a handful of rounds on any real position.
constexpr int kMaxLatitudeRounds = 50;
constexpr int kMaxOffsetRounds = 50;

Ellipsoid g_ellipsoid;

}  // namespace

void SetEllipsoid(double eccentricity, double semiMajorAxis) {
    Ellipsoid e;
    e.semiMajorAxis = semiMajorAxis;
    e.eccentricity = eccentricity;
    e.eccentricitySquared = eccentricity * eccentricity;
    // The eccentricity must stay below 1, since 1 - e^2 is a divisor here and stands under a root
    // below. For WGS-84, e^2 is about 0.0066944 and the polar radius of curvature about 6399593.6
    // m.
    e.secondEccentricitySquared = e.eccentricitySquared / (1.0 - e.eccentricitySquared);
    e.onePlusSecondSquared = 1.0 + e.secondEccentricitySquared;
    e.polarRadiusOfCurvature = semiMajorAxis / std::sqrt(1.0 - e.eccentricitySquared);
    g_ellipsoid = e;
}

const Ellipsoid& CurrentEllipsoid() { return g_ellipsoid; }

Vector3 GeodeticToEcef(const GeodeticPosition& g) {
    const Ellipsoid& e = g_ellipsoid;
    double sinLat = std::sin(g.latitude);
    // Radius of curvature in the prime vertical: the semi-major axis at the equator, growing to
    // the polar radius of curvature at the poles.
    double n = e.semiMajorAxis / std::sqrt(1.0 - e.eccentricitySquared * sinLat * sinLat);
    double cosLat = std::cos(g.latitude);
    return {(n + g.height) * cosLat * std::cos(g.longitude), (n + g.height) * cosLat * std::sin(g.longitude),
            (n + g.height - n * e.eccentricitySquared) * sinLat};
}

GeodeticPosition EcefToGeodetic(const Vector3& v) {
    const Ellipsoid& e = g_ellipsoid;
    GeodeticPosition g;
    double p = std::sqrt(v.x * v.x + v.y * v.y);
    // Closer to the axis than this the longitude is undefined and the divisions by p would blow
    // up, so poles and centre have their own branches.
    if (p >= 1e-10) {
        g.longitude = std::atan2(v.y, v.x);
        if (g.longitude < 0.0) g.longitude += 2.0 * kPi;
        // Fixed-point iteration on the tangent of the latitude.
        double m = e.polarRadiusOfCurvature * e.eccentricitySquared / p;
        // The tangent of the geocentric latitude is the starting value. Each round solves tan(lat)
        // = (z + e^2 * N * sin(lat)) / p with the previous tangent on the right, N being the
        // prime-vertical radius.
        double t = v.z / p;
        double tangent = t;
        for (int round = 0; round < kMaxLatitudeRounds; ++round) {
            double next = t + m * tangent / std::sqrt(e.onePlusSecondSquared + tangent * tangent);
            // A NaN never compares as converged, so the round limit is what ends the loop then.
            bool converged = std::fabs(next - tangent) <= 1e-12;
            tangent = next;
            if (converged) break;
        }
        g.latitude = std::atan(tangent);
        // This is p / cos(lat) - N, written with the tangent. At the equator it reduces to p minus
        // the semi-major axis.
        g.height = std::sqrt(1.0 + tangent * tangent) *
                   (p - e.polarRadiusOfCurvature / std::sqrt(e.onePlusSecondSquared + tangent * tangent));
    } else if (v.z != 0.0) {
        // On the axis: a pole.
        g.longitude = 0.0;
        // The product is the semi-minor axis, about 6356752.3 m for WGS-84, so z = 6356852.3 gives
        // a height of 100 m.
        g.height = std::fabs(v.z) - e.semiMajorAxis * std::sqrt(1.0 - e.eccentricitySquared);
        g.latitude = v.z > 0.0 ? kPi / 2.0 : -kPi / 2.0;
    } else {
        g.longitude = 0.0;
        g.latitude = 0.0;
        g.height = -e.semiMajorAxis;
    }
    return g;
}

LocalDirection EcefToAzElRange(const Vector3& station, const Vector3& target) {
    Vector3 d = target - station;
    GeodeticPosition g = EcefToGeodetic(station);
    double sinLat = std::sin(g.latitude), cosLat = std::cos(g.latitude);
    double sinLon = std::sin(g.longitude), cosLon = std::cos(g.longitude);
    double east = cosLon * d.y - sinLon * d.x;
    // Part of the difference that points away from the earth's axis in the station's meridian
    // plane; north and up are this and d.z turned by the latitude.
    double t = cosLon * d.x + sinLon * d.y;
    double north = cosLat * d.z - sinLat * t;
    double up = sinLat * d.z + cosLat * t;
    LocalDirection result;
    result.local = Vector3(north, east, up);
    result.elevation = std::atan2(up, std::sqrt(north * north + east * east));
    result.azimuth = std::atan2(east, north);
    // A target due west has north 0 and east below 0; atan2 gives -pi/2, which becomes 3pi/2.
    if (result.azimuth < 0.0) result.azimuth += 2.0 * kPi;
    result.range = Length(d);
    return result;
}

Vector3 LocalToEcefVector(const Vector3& station, const Vector3& local) {
    GeodeticPosition g = EcefToGeodetic(station);
    double sinLat = std::sin(g.latitude), cosLat = std::cos(g.latitude);
    double sinLon = std::sin(g.longitude), cosLon = std::cos(g.longitude);
    double north = local.x, east = local.y, up = local.z;
    // Applies the transposed rotation of EcefToAzElRange, so the local vector from there comes
    // back as target minus station. The two must be changed together.
    double t = cosLat * up - sinLat * north;
    return {cosLon * t - sinLon * east, sinLon * t + cosLon * east, cosLat * north + sinLat * up};
}

Vector3 LocalToEcefPoint(const Vector3& station, const Vector3& local) {
    return station + LocalToEcefVector(station, local);
}

void OffsetPointInPlace(Vector3& point, const Vector3& local) { point = LocalToEcefPoint(point, local); }

void StationFromOffsetPoint(Vector3& point, const Vector3& local) {
    Vector3 target = point;
    Vector3 station = point;
    // The local frame depends on the station being sought, so it is rebuilt at each estimate. With
    // local = (0, 0, 10), the first round moves the station 10 m down and the next finds almost
    // nothing left to correct.
    for (int round = 0; round < kMaxOffsetRounds; ++round) {
        Vector3 correction = LocalToEcefVector(station, local) + station - target;
        station -= correction;
        if (Length(correction) <= 1e-6) break;
    }
    point = station;
}

double RangeWithEarthRotation(const Vector3& r, const Vector3& s) {
    // The cross term is 0 when both points share a meridian plane and negative for a satellite to
    // the east. A station at x = 6378137 and a satellite with y = 26000000 give about -40.3 m.
    return Length(s - r) + (r.y * s.x - r.x * s.y) * kEarthRotationOverLight;
}

}  // namespace vezlo
