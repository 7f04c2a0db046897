/*
 * Checks the range, elevation, azimuth and coordinate conversion functions against answers reached
 * by a second route. For directions, OnSphere places a receiver and SatelliteSeenAt puts a
 * satellite at a chosen azimuth and elevation in the frame from HorizonAt, so the expected result
 * is the input itself. For coordinates, IndependentEcef supplies the true position and
 * HeikkinenGeodetic turns it back. Azimuth, latitude and longitude are in degrees, elevation
 * results in radians and lengths in metres. GeodeticEcef reads and writes through the same
 * pointers, so calls in both directions share one set of variables and their order matters.
 */
#include "earth_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double kA = 6378137.0;
constexpr double kF = 0.00335281066474;
constexpr double kPiHere = 3.14159265358979323846;

constexpr double kMetreTolerance = 1e-6;      // m, positions after a round trip
constexpr double kAngleTolerance = 1e-9;      // rad, elevations away from the zenith
constexpr double kAzimuthTolerance = 1e-6;    // degrees
constexpr double kLatLonTolerance = 1e-9;     // degrees

double Radians(double degrees) { return degrees * kPiHere / 180; }

// Receiver on a sphere of radius r at geocentric latitude and longitude.
Vector3 OnSphere(double latitudeDeg, double longitudeDeg, double r) {
    double phi = Radians(latitudeDeg), lambda = Radians(longitudeDeg);
    return {r * std::cos(phi) * std::cos(lambda), r * std::cos(phi) * std::sin(lambda),
            r * std::sin(phi)};
}

// Local east, north and up of the receiver's geocentric horizon.
struct Horizon {
    Vector3 east, north, up;
};

// Up points along r itself, away from the earth's centre, and not along the ellipsoid's normal. On
// the earth's axis atan2(0, 0) gives longitude 0, so east becomes +y there.
Horizon HorizonAt(const Vector3& r) {
    double lambda = std::atan2(r.y, r.x);
    double phi = std::atan2(r.z, std::hypot(r.x, r.y));
    return {{-std::sin(lambda), std::cos(lambda), 0},
            {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)},
            {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)}};
}

// A satellite `distance` metres from the receiver at a geocentric azimuth and
// elevation (degrees).
Vector3 SatelliteSeenAt(const Vector3& receiver, double azimuthDeg, double elevationDeg,
                        double distance) {
    Horizon h = HorizonAt(receiver);
    double az = Radians(azimuthDeg), el = Radians(elevationDeg);
    // The direction has length 1, so distance is the straight-line range. Apart from rounding,
    // azimuth 90 with elevation 0 leaves east alone, and elevation 90 leaves up alone, whatever
    // the azimuth.
    Vector3 direction = std::cos(el) * std::sin(az) * h.east +
                        std::cos(el) * std::cos(az) * h.north + std::sin(el) * h.up;
    return receiver + distance * direction;
}

double IndependentAzimuth(const Vector3& receiver, const Vector3& satellite) {
    Horizon h = HorizonAt(receiver);
    Vector3 d = satellite - receiver;
    // Clockwise from north, since east is the first argument. Elevation scales both components by
    // the same cosine and cancels. Due west gives -90, which becomes 270.
    double az = std::atan2(dot(d, h.east), dot(d, h.north)) * 180 / kPiHere;
    return az < 0 ? az + 360 : az;
}

double IndependentElevation(const Vector3& receiver, const Vector3& satellite) {
    Vector3 d = satellite - receiver;
    // The receiver's position is parallel to up, so the ratio is the sine of the elevation.
    // Neither vector may have length zero.
    return std::asin(dot(d, receiver) / (norm(d) * norm(receiver)));
}

// Difference of two azimuths on the circle, degrees.
double AzimuthGap(double a, double b) {
    // 359.9999 and 0 differ by 359.9999, which folds to 0.0001; a plain difference would fail
    // azimuths on either side of north.
    double gap = std::fmod(std::fabs(a - b), 360.0);
    return gap > 180 ? 360 - gap : gap;
}

// Textbook forward formula, and the closed-form inverse of Heikkinen, as
// independent truths for the iterative conversion.
Vector3 IndependentEcef(double latitudeDeg, double longitudeDeg, double h) {
    double e2 = kF * (2 - kF);
    double phi = Radians(latitudeDeg), lambda = Radians(longitudeDeg);
    // Radius of curvature in the prime vertical: kA at the equator, kA / (1 - kF) at the pole,
    // where the factor 1 - e2 below brings z down to the semi-minor axis.
    double n = kA / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    return {(n + h) * std::cos(phi) * std::cos(lambda), (n + h) * std::cos(phi) * std::sin(lambda),
            (n * (1 - e2) + h) * std::sin(phi)};
}

// Needs no starting value or loop, and returns longitude from 0 up to 360. g is a divisor, so the
// point must lie well away from the earth's centre.
void HeikkinenGeodetic(const Vector3& p, double& latitudeDeg, double& longitudeDeg, double& h) {
    double a = kA, b = kA * (1 - kF);
    double e2 = kF * (2 - kF), ep2 = (a * a - b * b) / (b * b);
    double r = std::hypot(p.x, p.y);
    double big_f = 54 * b * b * p.z * p.z;
    double g = r * r + (1 - e2) * p.z * p.z - e2 * (a * a - b * b);
    double c = e2 * e2 * big_f * r * r / (g * g * g);
    double s = std::cbrt(1 + c + std::sqrt(c * c + 2 * c));
    double k = s + 1 + 1 / s;
    double pp = big_f / (3 * k * k * g * g);
    double q = std::sqrt(1 + 2 * e2 * e2 * pp);
    // Equator as a check: p.z = 0 makes big_f, c and pp 0, so s = 1, k = 3, q = 1 and r0 = a. Then
    // u and v both equal r - e2 * a, and h reduces to r - a.
    double r0 = -pp * e2 * r / (1 + q) +
                std::sqrt(a * a / 2 * (1 + 1 / q) - pp * (1 - e2) * p.z * p.z / (q * (1 + q)) -
                          pp * r * r / 2);
    double u = std::hypot(r - e2 * r0, p.z);
    double v = std::sqrt((r - e2 * r0) * (r - e2 * r0) + (1 - e2) * p.z * p.z);
    double z0 = b * b * p.z / (a * v);
    h = u * (1 - b * b / (a * v));
    latitudeDeg = std::atan2(p.z + ep2 * z0, r) * 180 / kPiHere;
    longitudeDeg = std::atan2(p.y, p.x) * 180 / kPiHere;
    if (longitudeDeg < 0) longitudeDeg += 360;
}

}  // namespace

TEST(Vector3, ComponentwiseOperations) {
    Vector3 a(1, -2, 3), b(4, 5, -6);
    Vector3 sum = a + b, difference = a - b, negated = -a, scaled = 2 * a, divided = b / 2;
    EXPECT_EQ(5, sum.x); EXPECT_EQ(3, sum.y); EXPECT_EQ(-3, sum.z);
    EXPECT_EQ(-3, difference.x); EXPECT_EQ(-7, difference.y); EXPECT_EQ(9, difference.z);
    EXPECT_EQ(-1, negated.x); EXPECT_EQ(2, negated.y); EXPECT_EQ(-3, negated.z);
    EXPECT_EQ(2, scaled.x); EXPECT_EQ(-4, scaled.y); EXPECT_EQ(6, scaled.z);
    EXPECT_EQ(2, divided.x); EXPECT_EQ(2.5, divided.y); EXPECT_EQ(-3, divided.z);
    EXPECT_EQ(4 - 10 - 18, dot(a, b));
    EXPECT_DOUBLE_EQ(std::sqrt(14.0), norm(a));
    Vector3 c = a;
    c += b;
    c *= -1;
    EXPECT_EQ(-5, c.x); EXPECT_EQ(-3, c.y); EXPECT_EQ(3, c.z);
    EXPECT_EQ(1, a.x) << "the operands stay unchanged";
}

TEST(GeometricRange, PointsOnTheEarthAxisHaveNoRotationTerm) {
    EXPECT_DOUBLE_EQ(2e7 - 6.4e6, GeometricRange({0, 0, 2e7}, {0, 0, 6.4e6}));
}

TEST(GeometricRange, MatchesDistanceToTheSatelliteRotatedDuringTravel) {
    // The satellite's position at transmission, in the earth frame at
    // reception, is its position turned back by the earth's rotation during
    // the travel time (solved by iteration).
    const double omega = 7.2921151467e-5, light = 299792458.0;
    const Vector3 receivers[] = {OnSphere(48, 11, 6.37e6), OnSphere(-33, -70, 6.37e6)};
    for (const Vector3& receiver : receivers) {
        for (double azimuth : {0.0, 90.0, 200.0, 300.0}) {
            Vector3 satellite = SatelliteSeenAt(receiver, azimuth, 20, 2.2e7);
            double range = norm(satellite - receiver);
            // Range and travel time depend on each other. Light takes about 0.07 s for 2.2e7 m, in
            // which the earth turns about 5.4e-6 rad and the satellite's place shifts by up to
            // about 130 m, so a few passes settle the value far below the 5 mm allowed.
            for (int i = 0; i < 5; ++i) {
                double angle = omega * range / light;
                // The original satellite is turned afresh on each pass; turning the last result
                // again would add up the angles.
                Vector3 turned(satellite.x * std::cos(angle) + satellite.y * std::sin(angle),
                               -satellite.x * std::sin(angle) + satellite.y * std::cos(angle),
                               satellite.z);
                range = norm(turned - receiver);
            }
            EXPECT_NEAR(range, GeometricRange(satellite, receiver), 0.005) << azimuth;
        }
    }
}

TEST(GeocentricElevation, ZenithHorizonAndIndependentFormula) {
    const Vector3 receiver = OnSphere(52, 13, 6.37e6);
    Vector3 zenith = 4.0 * receiver;
    // Needs the result to come out right at its limit: an arcsine taken one rounding step below 1
    // is already off by about 1.5e-8 rad and would fail.
    EXPECT_DOUBLE_EQ(kPiHere / 2, GeocentricElevation(receiver.x, receiver.y, receiver.z, zenith.x,
                                                      zenith.y, zenith.z));
    EXPECT_DOUBLE_EQ(kPiHere / 2, GeocentricElevation(0, 0, 6.4e6, 0, 0, 2.6e7));
    EXPECT_NEAR(-kPiHere / 2, GeocentricElevation(0, 0, 6.4e6, 0, 0, -2.6e7), kAngleTolerance);

    // Elevation is the angle at the receiver, so it stays 0 at 2000 km, although the satellite is
    // then about 300 km above the receiver's sphere.
    Vector3 horizon = SatelliteSeenAt(receiver, 123, 0, 2e6);
    EXPECT_NEAR(0, GeocentricElevation(receiver.x, receiver.y, receiver.z, horizon.x, horizon.y,
                                       horizon.z),
                kAngleTolerance);

    const Vector3 receivers[] = {receiver, OnSphere(-41, -75, 6.37e6), OnSphere(3, 250, 6.38e6)};
    for (const Vector3& r : receivers) {
        for (double elevation : {-30.0, -5.0, 5.0, 15.0, 45.0, 80.0}) {
            Vector3 s = SatelliteSeenAt(r, 77, elevation, 2.1e7);
            EXPECT_NEAR(IndependentElevation(r, s), GeocentricElevation(r.x, r.y, r.z, s.x, s.y, s.z),
                        kAngleTolerance)
                << elevation;
            EXPECT_NEAR(Radians(elevation), GeocentricElevation(r.x, r.y, r.z, s.x, s.y, s.z),
                        kAngleTolerance)
                << elevation;
        }
    }
}

TEST(SatelliteAzimuth, MatchesTheLocalHorizonInBothHemispheresAndAllLongitudes) {
    // Latitudes on both sides of the equator, close to it and near a pole, with longitudes given
    // both as negative and beyond 180, so the signs of x, y and z vary.
    struct Case { double latitude, longitude; } receivers[] = {
        {48, 11}, {48, -100}, {-33, 151}, {-33, -70}, {70, 200}, {-80, 300}, {0.5, 45}, {-0.5, 45}};
    for (const Case& c : receivers) {
        Vector3 r = OnSphere(c.latitude, c.longitude, 6.37e6);
        for (double azimuth : {0.0, 30.0, 90.0, 135.0, 180.0, 225.0, 270.0, 345.0}) {
            Vector3 s = SatelliteSeenAt(r, azimuth, 25, 2.2e7);
            double got = SatelliteAzimuth(r.x, r.y, r.z, s.x, s.y, s.z);
            EXPECT_NEAR(0, AzimuthGap(azimuth, got), kAzimuthTolerance)
                << c.latitude << "/" << c.longitude << " azimuth " << azimuth;
            EXPECT_NEAR(0, AzimuthGap(IndependentAzimuth(r, s), got), kAzimuthTolerance);
            EXPECT_GE(got, 0);
            EXPECT_LE(got, 360);
        }
    }
}

TEST(SatelliteAzimuth, DueEastAndDueWestOfANorthernReceiver) {
    Vector3 r = OnSphere(45, 0, 6.37e6);
    EXPECT_NEAR(90, SatelliteAzimuth(r.x, r.y, r.z, r.x, r.y + 1e6, r.z), kAzimuthTolerance);
    EXPECT_NEAR(270, SatelliteAzimuth(r.x, r.y, r.z, r.x, r.y - 1e6, r.z), kAzimuthTolerance);
}

TEST(SatelliteAzimuth, NeverNaNForDegenerateGeometry) {
    Vector3 r = OnSphere(45, 10, 6.37e6);
    // Straight overhead, and nearly so (rounding may push the cosine past 1).
    EXPECT_EQ(0, SatelliteAzimuth(r.x, r.y, r.z, 3 * r.x, 3 * r.y, 3 * r.z));
    // About 3.5e-7 m off the vertical, where rounding of coordinates near 1e7 m already disturbs
    // the direction, so the test asks just that the result is a number.
    Vector3 almost = SatelliteSeenAt(r, 10, 90 - 1e-12, 2e7);
    EXPECT_FALSE(std::isnan(SatelliteAzimuth(r.x, r.y, r.z, almost.x, almost.y, almost.z)));
    // Receiver on the equator: the earth's axis is north.
    Vector3 e = OnSphere(0, 45, 6.37e6);
    e.z = 0;
    for (double azimuth : {0.0, 90.0, 180.0, 270.0}) {
        Vector3 s = SatelliteSeenAt(e, azimuth, 30, 2e7);
        EXPECT_NEAR(0, AzimuthGap(azimuth, SatelliteAzimuth(e.x, e.y, e.z, s.x, s.y, s.z)),
                    kAzimuthTolerance)
            << azimuth;
    }
    // On the earth's axis, at the centre, and with values that are not finite.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(0, SatelliteAzimuth(0, 0, 6.4e6, 1e7, 0, 2e7));
    EXPECT_EQ(0, SatelliteAzimuth(0, 0, 0, 1e7, 0, 2e7));
    EXPECT_EQ(0, SatelliteAzimuth(r.x, r.y, r.z, nan, 0, 0));
    EXPECT_EQ(0, SatelliteAzimuth(inf, r.y, r.z, 1e7, 0, 2e7));
    EXPECT_EQ(0, GeocentricElevation(r.x, r.y, r.z, nan, 0, 0));
    // Squaring 1e300 overflows to infinity, so finite input can also lead to the fallback 0.
    EXPECT_EQ(0, GeocentricElevation(r.x, r.y, r.z, 1e300, 1e300, 1e300));

    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-3e7, 3e7);
    for (int i = 0; i < 2000; ++i) {
        double v[6];
        for (double& x : v) x = coordinate(random);
        // Has to precede the overhead case, which copies v[2]: with i = 0 both apply, and the
        // satellite must lie on the receiver's line within the equatorial plane.
        if (i % 3 == 0) v[2] = 0;                 // receivers in the equatorial plane
        if (i % 5 == 0) v[3] = 2 * v[0], v[4] = 2 * v[1], v[5] = 2 * v[2];  // overhead
        double azimuth = SatelliteAzimuth(v[0], v[1], v[2], v[3], v[4], v[5]);
        EXPECT_TRUE(azimuth >= 0 && azimuth <= 360) << azimuth;
        double elevation = GeocentricElevation(v[0], v[1], v[2], v[3], v[4], v[5]);
        EXPECT_TRUE(elevation >= -kPiHere / 2 - 1e-12 && elevation <= kPiHere / 2 + 1e-12) << elevation;
    }
}

TEST(GeodeticEcef, OriginOnTheEquatorAndPole) {
    double latitude = 0, longitude = 0, height = 0, x = 0, y = 0, z = 0;
    GeodeticEcef(1, kA, kF, &latitude, &longitude, &height, &x, &y, &z);
    EXPECT_EQ(kA, x);
    EXPECT_EQ(0, y);
    EXPECT_EQ(0, z);
    // First argument 1 goes from latitude, longitude and height to x, y and z, and 0 goes back.
    // The input here is what the call above wrote.
    GeodeticEcef(0, kA, kF, &latitude, &longitude, &height, &x, &y, &z);
    EXPECT_NEAR(0, latitude, kLatLonTolerance);
    EXPECT_NEAR(0, longitude, kLatLonTolerance);
    EXPECT_NEAR(0, height, 1e-9);

    // The pole lies at the semi-minor axis, 6356752.3142 m for WGS-84.
    latitude = 90;
    longitude = 0;
    height = 0;
    GeodeticEcef(1, kA, kF, &latitude, &longitude, &height, &x, &y, &z);
    EXPECT_NEAR(6356752.3142, z, 1e-3);
}

TEST(GeodeticEcef, ZeroXIsReplacedInTheCallersValueToo) {
    double latitude, longitude, height, x = 0, y = -6378137, z = 0;
    GeodeticEcef(0, kA, kF, &latitude, &longitude, &height, &x, &y, &z);
    EXPECT_EQ(0.0001, x);
    // The substituted 0.0001 m turns the longitude by about 9e-10 degrees from 270, far inside the
    // tolerance.
    EXPECT_NEAR(270, longitude, 1e-6);
    EXPECT_NEAR(0, height, 1e-6);
}

TEST(GeodeticEcef, MatchesIndependentFormulasBothWays) {
    // Heights run from below the ellipsoid to satellite orbits, and latitudes to within 0.0001
    // degrees of the pole, where the distance from the axis gets small.
    struct Case { double latitude, longitude, height; } cases[] = {
        {47.0667, 15.45, 400},       {-33.8688, 151.2093, 58},   {40.7128, -74.006, 10},
        {-22.9, -43.2, 0},           {89.9999, 12, 3000},        {-89.5, 200, -50},
        {0.001, 359.99, 20200000},   {55.0, 37.6, 19100000},     {-12.5, 180, 1000000}};
    for (const Case& c : cases) {
        double latitude = c.latitude, longitude = c.longitude, height = c.height, x, y, z;
        GeodeticEcef(1, kA, kF, &latitude, &longitude, &height, &x, &y, &z);
        Vector3 truth = IndependentEcef(c.latitude, c.longitude, c.height);
        EXPECT_NEAR(truth.x, x, kMetreTolerance) << c.latitude;
        EXPECT_NEAR(truth.y, y, kMetreTolerance) << c.latitude;
        EXPECT_NEAR(truth.z, z, kMetreTolerance) << c.latitude;

        double trueLatitude, trueLongitude, trueHeight;
        // Starts from truth and not from the x, y and z just computed, so an error in the forward
        // direction cannot hide in this reference.
        HeikkinenGeodetic(truth, trueLatitude, trueLongitude, trueHeight);
        GeodeticEcef(0, kA, kF, &latitude, &longitude, &height, &x, &y, &z);
        EXPECT_NEAR(c.latitude, latitude, kLatLonTolerance) << c.latitude;
        EXPECT_NEAR(trueLatitude, latitude, kLatLonTolerance) << c.latitude;
        // The inverse reports 0 to 360, so -74.006 is expected back as 285.994.
        double expectedLongitude = c.longitude < 0 ? c.longitude + 360 : c.longitude;
        EXPECT_NEAR(expectedLongitude, longitude, kLatLonTolerance) << c.latitude;
        EXPECT_NEAR(trueLongitude, longitude, kLatLonTolerance) << c.latitude;
        EXPECT_NEAR(c.height, height, kMetreTolerance) << c.latitude;
        EXPECT_NEAR(trueHeight, height, 1e-4) << c.latitude;
    }
}

TEST(GeodeticEcef, LongitudeOfNegativeYLiesBetween180And360) {
    for (double y : {-1.0, -1e6, -6e6}) {
        for (double x : {6e6, -6e6, 1.0}) {
            double latitude, longitude, height, xx = x, yy = y, zz = 1e6;
            GeodeticEcef(0, kA, kF, &latitude, &longitude, &height, &xx, &yy, &zz);
            // The closest cases are y = -1 with x = -6e6 or 6e6: about 180.00001 and 359.99999,
            // still strictly inside the bounds.
            EXPECT_GT(longitude, 180) << x << "," << y;
            EXPECT_LT(longitude, 360) << x << "," << y;
        }
    }
}
