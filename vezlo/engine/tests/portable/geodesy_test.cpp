/*
 * Checks the conversions between geodetic, earth-centred and station-local coordinates, the vector
 * arithmetic they use and their text forms. The conversions take no ellipsoid argument and work on
 * the one set last, so the fixture sets WGS-84 before each of its tests; the VectorArithmetic and
 * GeodesyText tests run without that step. Expected values come from hand-worked points and from
 * two closed-form reference functions kept in this file, so the engine is not measured against
 * itself. Angles are in radians and lengths in metres.
 */
#include "geodesy.h"
#include "geodesy_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace vezlo;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

class Geodesy : public testing::Test {
protected:
    void SetUp() override { SetEllipsoid(kWgs84Eccentricity, kWgs84SemiMajorAxis); }
};

// Independent truth on the engine's ellipsoid (a and e as the engine
// defines WGS-84): ECEF by the prime-vertical radius written with the polar
// semi-axis b, and the inverse by Vermeille's closed form.
const double kA = 6378137.0;
const double kE2 = 0.0818191913305 * 0.0818191913305;
const double kB = kA * std::sqrt(1.0 - kE2);

// Angle difference folded into -pi..pi.
double AngleDifference(double a, double b) { return std::remainder(a - b, 2 * kPi); }

// The radius n is a at the equator and a * a / b at a pole, where the factor b * b / (a * a) on z
// brings the height-zero point back to exactly b.
Vector3 ReferenceEcef(double lat, double lon, double h) {
    double n = kA * kA / std::sqrt(kA * kA * std::cos(lat) * std::cos(lat) + kB * kB * std::sin(lat) * std::sin(lat));
    return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
            (kB * kB / (kA * kA) * n + h) * std::sin(lat)};
}

// Direct solution without iteration. It needs a point well away from the earth's centre: at (0, 0,
// 0) both d and z are zero and the latitude becomes 0 / 0. The callers stay between 100 m below
// the ellipsoid and 20200 km above it.
GeodeticPosition ReferenceGeodetic(const Vector3& v) {
    double p2 = v.x * v.x + v.y * v.y;
    double a2 = kA * kA;
    double e4 = kE2 * kE2;
    double pp = p2 / a2;
    double q = (1.0 - kE2) / a2 * v.z * v.z;
    double r = (pp + q - e4) / 6.0;
    double s = e4 * pp * q / (4.0 * r * r * r);
    double t = std::cbrt(1.0 + s + std::sqrt(s * (2.0 + s)));
    double u = r * (1.0 + t + 1.0 / t);
    double vv = std::sqrt(u * u + e4 * q);
    double w = kE2 * (u + vv - q) / (2.0 * vv);
    double k = std::sqrt(u + vv + w * w) - w;
    double d = k * std::sqrt(p2) / (k + kE2);
    GeodeticPosition g;
    // The half-angle form has no division by d, so it holds on the polar axis too: with d = 0 and
    // z > 0 the quotient is 1 and the result pi / 2.
    g.latitude = 2.0 * std::atan(v.z / (d + std::sqrt(d * d + v.z * v.z)));
    g.longitude = std::atan2(v.y, v.x);
    // atan2 gives -pi..pi, while the engine's longitudes are expected in 0..2 pi.
    if (g.longitude < 0) g.longitude += 2 * kPi;
    g.height = (k + kE2 - 1.0) / k * std::sqrt(d * d + v.z * v.z);
    return g;
}

}  // namespace

TEST_F(Geodesy, EllipsoidDerivedValues) {
    const Ellipsoid& e = CurrentEllipsoid();
    EXPECT_NEAR(kE2, e.eccentricitySquared, 1e-15);
    EXPECT_NEAR(kE2 / (1 - kE2), e.secondEccentricitySquared, 1e-15);
    EXPECT_NEAR(1 + kE2 / (1 - kE2), e.onePlusSecondSquared, 1e-15);
    EXPECT_NEAR(kA * kA / kB, e.polarRadiusOfCurvature, 1e-4);
}

TEST_F(Geodesy, WorkedExamplesOnTheAxesAndPoles) {
    Vector3 equator = GeodeticToEcef({0.0, 0.0, 0.0});
    EXPECT_NEAR(6378137.0, equator.x, 1e-6);
    EXPECT_NEAR(0.0, equator.y, 1e-6);
    EXPECT_NEAR(0.0, equator.z, 1e-6);
    Vector3 pole = GeodeticToEcef({kPi / 2, 0.0, 0.0});
    EXPECT_NEAR(6356752.3142, pole.z, 1e-3);

    GeodeticPosition north = EcefToGeodetic({0, 0, 6356752.3142});
    EXPECT_DOUBLE_EQ(kPi / 2, north.latitude);
    EXPECT_NEAR(0.0, north.height, 1e-3);
    // This point lies outside the ellipsoid on the polar axis: 6356800.0 - 6356752.3142 = 47.6858
    // m of height.
    GeodeticPosition south = EcefToGeodetic({0, 0, -6356800.0});
    EXPECT_DOUBLE_EQ(-kPi / 2, south.latitude);
    EXPECT_NEAR(47.6858, south.height, 1e-3);
    // Latitude has no meaning at the centre; the agreed answer is latitude 0 at a depth of one
    // semi-major axis, compared exactly because no rounding should enter.
    GeodeticPosition centre = EcefToGeodetic({0, 0, 0});
    EXPECT_EQ(0.0, centre.latitude);
    EXPECT_EQ(-6378137.0, centre.height);
}

TEST_F(Geodesy, ConversionsAgreeWithIndependentWgs84) {
    // The steps avoid round angles and the poles themselves, since latitude runs from -89.5 to
    // 84.3. The ASSERT forms end the test at the first bad position instead of reporting the same
    // error for the rest of the grid.
    for (double latDeg = -89.5; latDeg <= 89.5; latDeg += 7.9) {
        for (double lonDeg = -180.0; lonDeg < 180.0; lonDeg += 23.7) {
            for (double h : {-100.0, 0.0, 350.5, 20200e3}) {
                double lat = latDeg * kDeg, lon = lonDeg * kDeg;
                Vector3 v = GeodeticToEcef({lat, lon, h});
                Vector3 ref = ReferenceEcef(lat, lon, h);
                ASSERT_NEAR(0.0, Length(v - ref), 1e-4) << latDeg << " " << lonDeg << " " << h;
                GeodeticPosition g = EcefToGeodetic(v);
                GeodeticPosition r = ReferenceGeodetic(v);
                ASSERT_NEAR(r.latitude, g.latitude, 1e-10) << latDeg << " " << lonDeg << " " << h;
                ASSERT_NEAR(r.longitude, g.longitude, 1e-12);
                ASSERT_NEAR(r.height, g.height, 1e-4);
                double expectedLon = lon < 0 ? lon + 2 * kPi : lon;
                ASSERT_NEAR(expectedLon, g.longitude, 1e-12) << "west comes back between pi and 2pi";
                // The engine's eccentricity against the defining 1/f of WGS-84.
                const double e2 = (2.0 - 1.0 / 298.257223563) / 298.257223563;
                // The eccentricity derived from 1/f differs from kE2 in about the eleventh
                // decimal, which shifts z by less than a millimetre. That is why the tolerance is
                // 2e-3 here and 1e-4 above.
                double n = kA / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
                ASSERT_NEAR((n * (1.0 - e2) + h) * std::sin(lat), v.z, 2e-3);
            }
        }
    }
}

// A convergence test on NaN never becomes true, so a loop without another way out would run
// forever. The call with an infinite coordinate has no expectation because returning at all is
// what it checks.
TEST_F(Geodesy, NonConvergingInputEndsWithoutHanging) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    GeodeticPosition g = EcefToGeodetic({1.0, 1.0, nan});
    EXPECT_TRUE(std::isnan(g.latitude));
    EcefToGeodetic({inf, 0.0, 1.0});
    Vector3 point(nan, 0.0, 0.0);
    StationFromOffsetPoint(point, {1.0, 2.0, 3.0});
    EXPECT_TRUE(std::isnan(point.x));
}

TEST_F(Geodesy, AzimuthElevationRangeOfLocalDirections) {
    GeodeticPosition site{48.0 * kDeg, 11.0 * kDeg, 500.0};
    Vector3 station = GeodeticToEcef(site);
    // Local vectors are ordered north, east, up, and azimuth runs from north through east, so
    // {1000, -1e-3, 0} is 1e-6 rad short of a full turn.
    struct Case { Vector3 local; double azimuth, elevation; } cases[] = {
        {{0, 0, 1000}, 0.0, kPi / 2},              // straight up
        {{0, 1000, 0}, kPi / 2, 0.0},              // due east on the horizon
        {{1000, 0, 0}, 0.0, 0.0},                  // due north
        {{-1000, 0, -1000}, kPi, -kPi / 4},        // south, below
        {{1000, -1e-3, 0}, 2 * kPi - 1e-6, 0.0}};  // a hair west of north
    for (const Case& c : cases) {
        Vector3 target = LocalToEcefPoint(station, c.local);
        LocalDirection d = EcefToAzElRange(station, target);
        EXPECT_NEAR(c.elevation, d.elevation, 1e-9);
        // Straight up has no azimuth, so any value in range is accepted for that case.
        if (std::fabs(c.elevation - kPi / 2) > 1e-6) {
            EXPECT_NEAR(0.0, AngleDifference(c.azimuth, d.azimuth), 1e-8);
        }
        // The folded comparison above would also pass -1e-6 for the last case; this line insists
        // on the half-open range 0..2 pi.
        EXPECT_TRUE(d.azimuth >= 0.0 && d.azimuth < 2 * kPi);
        EXPECT_NEAR(Length(c.local), d.range, 1e-6);
        EXPECT_NEAR(0.0, Length(d.local - c.local), 1e-6);
    }
    Vector3 moved = station;
    OffsetPointInPlace(moved, {10, 20, 30});
    EXPECT_NEAR(0.0, Length(moved - LocalToEcefPoint(station, {10, 20, 30})), 1e-9);
    // The argument is the offset point on entry and the station on return. The local axes belong
    // to the station, which is the unknown here; taking them at the offset point instead would
    // miss by roughly a tenth of a millimetre, well over the 1e-5 allowed.
    StationFromOffsetPoint(moved, {10, 20, 30});
    EXPECT_NEAR(0.0, Length(moved - station), 1e-5) << "the station back from the offset point";
}

// The images of the three unit vectors are the columns of the local-to-earth matrix, so
// perpendicular unit results show that it is a pure rotation. The vector form must not add the
// station position, or the length of up would not be 1.
TEST_F(Geodesy, LocalAxesAreTheTransposeOfTheRotation) {
    Vector3 station = GeodeticToEcef({-33.0 * kDeg, 151.0 * kDeg, 0.0});
    Vector3 north = LocalToEcefVector(station, {1, 0, 0});
    Vector3 east = LocalToEcefVector(station, {0, 1, 0});
    Vector3 up = LocalToEcefVector(station, {0, 0, 1});
    EXPECT_NEAR(0.0, Dot(north, east), 1e-15);
    EXPECT_NEAR(0.0, Dot(north, up), 1e-15);
    EXPECT_NEAR(1.0, Length(up), 1e-15);
    EXPECT_NEAR(std::cos(-33.0 * kDeg), north.z, 1e-15);
    EXPECT_NEAR(-std::sin(151.0 * kDeg), east.x, 1e-15);
}

TEST_F(Geodesy, RangeWithEarthRotation) {
    Vector3 r(6378137.0, 0, 0);
    Vector3 s(26000e3, 0, 0);
    EXPECT_DOUBLE_EQ(26000e3 - 6378137.0, RangeWithEarthRotation(r, s)) << "on the same meridian line";
    // With the satellite 90 degrees east of the receiver, the earth's turning during the signal's
    // flight shortens the path by x * y * omega / c, about 40.3 m. On a common meridian, as above,
    // the term is zero.
    Vector3 s2(0, 26000e3, 0);
    double geometric = Length(s2 - r);
    EXPECT_NEAR(geometric - 6378137.0 * 26000e3 * 7.2921151467e-5 / 299792458.0, RangeWithEarthRotation(r, s2),
                1e-7);
}

TEST(VectorArithmetic, ComponentWise) {
    Vector3 a(1, 2, 3), b(4, -5, 6);
    Vector3 sum = a + b, diff = a - b, neg = -a, half = b / 2.0, twice = 2.0 * a, twice2 = a * 2.0;
    EXPECT_EQ(5, sum.x);
    EXPECT_EQ(7, diff.y);
    EXPECT_EQ(-3, neg.z);
    EXPECT_EQ(-2.5, half.y);
    EXPECT_EQ(6, twice.z);
    EXPECT_EQ(6, twice2.z);
    EXPECT_EQ(4 - 10 + 18, Dot(a, b));
    EXPECT_DOUBLE_EQ(std::sqrt(14.0), Length(a));
    // Adding b and taking a away leaves b, so x goes 4, 12, 6.
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 3;
    c /= 2;
    EXPECT_EQ(6, c.x);
    c.Fill(7);
    EXPECT_EQ(7, c.y);
}

TEST(GeodesyText, VectorWriteAndRead) {
    std::ostringstream out;
    WriteVector(out, {1.5, -2, 3e6});
    EXPECT_EQ("1.5 -2 3e+06", out.str());
    Vector3 v(9, 9, 9);
    // A failed numeric extraction stores 0, but a stream that has already failed leaves its target
    // alone. So z turns 0 here, while in the second case y keeps its 9.
    std::istringstream in("1 2 x");
    ReadVector(in, v);
    EXPECT_EQ(1, v.x);
    EXPECT_EQ(2, v.y);
    EXPECT_EQ(0, v.z) << "a failed read of z";
    Vector3 w(9, 9, 9);
    std::istringstream bad("x 1 2");
    ReadVector(bad, w);
    EXPECT_EQ(9, w.y) << "y is not read after x failed";
}

TEST(GeodesyText, AnglesAndPositionText) {
    std::ostringstream out;
    // Fill and precision are set to values the text does not use, so the output shows that the
    // writer picks its own format and the checks below show that it puts the caller's back.
    out.fill('*');
    out.precision(3);
    WritePositionText(out, {(52.0 + 30.0 / 60 + 15.25 / 3600) * kDeg, -(1.0 + 2.0 / 60 + 3.5 / 3600) * kDeg, 123.45678});
    EXPECT_EQ(" 52:30'15.2500\" N-Lat   1:02'03.5000\" W-Lon 123.4568 meters", out.str());
    EXPECT_EQ('*', out.fill()) << "fill restored";
    EXPECT_EQ(3, out.precision()) << "precision restored";
    EXPECT_FALSE(out.flags() & std::ios::fixed);
    std::ostringstream angle;
    WriteAngleText(angle, "Lat", 'S', 'N', std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(angle.str().empty());
}
