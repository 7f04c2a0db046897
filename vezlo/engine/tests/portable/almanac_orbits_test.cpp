/*
 * Compares the engine's almanac orbits with second solutions worked out here from the raw file
 * fields, where Kepler's equation is iterated to convergence instead of being stopped after a few
 * steps. The first tests call the two position functions directly on decoded records. The later
 * ones write a file, load it into a Calculator and read its track grid, indexed by satellite (0 to
 * 31 GPS, 32 to 55 GLONASS) and then by epoch. Angles in the files are in semicircles, so they are
 * multiplied by pi before use, while track angles are in radians.
 */
#include "almanac_orbits.h"
#include "calculator.h"

#include "almanac_file_builder.h"
#include "civil_days.h"
#include "fixed_interval_host.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vezlo;

namespace {

constexpr double kPi = 3.1415926535898;
constexpr double kDeg = kPi / 180.0;
// Radians per second. Both reference orbits use it to turn the node into the Earth-fixed frame.
constexpr double kEarthRate = 7.2921151467e-5;

// The check is needed for more than its result: it rewrites the record, resolving the 8-bit
// almanac week to a full week and raising a negative eccentricity to zero. Without it the position
// functions would be handed an unresolved week.
GpsAlmanacRecord Loaded(const GpsAlmanacFields& f) {
    GpsAlmanacRecord r = DecodeGpsAlmanacRecord(GpsAlmanacRecordBytes(f).data());
    EXPECT_NE(kRecordInvalid, CheckGpsAlmanacRecord(r));
    return r;
}

GlonassAlmanacRecord Loaded(const GlonassAlmanacFields& f) {
    return DecodeGlonassAlmanacRecord(GlonassAlmanacRecordBytes(f).data());
}

// Kepler's equation solved to convergence (Newton).
double EccentricAnomaly(double M, double e) {
    // M is a good start for the small eccentricities used here: the divisor 1 - e cos E stays
    // close to 1, so the step cannot blow up and 30 rounds are far more than convergence needs.
    double E = M;
    for (int i = 0; i < 30; ++i) E -= (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
    return E;
}

// The published GPS user algorithm for almanac orbits, from the record's fields
// as the file holds them (almanac week resolved by hand).
Vector3 ReferenceGpsPosition(const GpsAlmanacFields& f, int almanacWeek, int week, double seconds) {
    double A = f.sqrtSemiMajorAxis * f.sqrtSemiMajorAxis;
    // Time since the almanac epoch, across week boundaries. With toa 61440, a moment 60 hours
    // earlier is second 450240 of the week before: -604800 + 450240 - 61440 = -216000 s.
    double tk = (week - almanacWeek) * 604800.0 + seconds - f.timeOfAlmanac;
    double e = f.eccentricity < 0 ? 0.0 : f.eccentricity;
    double E = EccentricAnomaly(f.meanAnomaly * kPi + std::sqrt(3.986005e14 / (A * A * A)) * tk, e);
    double nu = std::atan2(std::sqrt(1 - e * e) * std::sin(E), std::cos(E) - e);
    double phi = nu + f.argumentOfPerigee * kPi;
    double r = A * (1 - e * std::cos(E));
    // The node longitude refers to the start of the almanac week, so the Earth's turn is taken off
    // for tk and also for the toa seconds before it.
    double omega = f.nodeLongitude * kPi + (f.rateOfRightAscension * kPi - kEarthRate) * tk - kEarthRate * f.timeOfAlmanac;
    double i = f.inclination * kPi;
    double xp = r * std::cos(phi), yp = r * std::sin(phi);
    return {xp * std::cos(omega) - yp * std::cos(i) * std::sin(omega),
            xp * std::sin(omega) + yp * std::cos(i) * std::cos(omega), yp * std::sin(i)};
}

// The GLONASS almanac orbit with secular node and perigee drifts, written
// with rotation matrices, the half-angle anomaly relation and a converged
// Kepler solution.
Vector3 ReferenceGlonassPosition(const GlonassAlmanacFields& f, int day, double seconds) {
    // The day number restarts after 1461 days, so the shorter way round the period is taken. Day
    // 1461 against almanac day 1 gives +1460 days, which becomes -1 day after one subtraction.
    double dt = (day - f.almanacDay) * 86400.0 + seconds - f.nodeTime;
    while (dt > 730.5 * 86400) dt -= 1461 * 86400.0;
    while (dt < -730.5 * 86400) dt += 1461 * 86400.0;
    // The record holds only a correction to 0.35 semicircles, that is 63 degrees, whereas the GPS
    // record holds the whole inclination.
    double i = (0.35 + f.inclinationCorrection) * kPi;
    double T0 = 43200.0 + f.periodCorrection;
    // dt / T0 is the number of revolutions since the node time, so the rate is a change of period
    // per revolution.
    double T = T0 + f.periodRate * dt / T0;
    double a = std::cbrt(3.9860044e14 * T * T / (4 * kPi * kPi));
    // Scales both secular drifts, which come out in degrees per day and are divided by 86400 and
    // 180 to give semicircles per second. For a = 25.5e6 m, k is about 0.0078, and at 63 degrees
    // the node drifts by about -0.035 degrees a day.
    double k = std::pow(6378136.0 / a, 3.5);
    double perigee = (f.argumentOfPerigee + 5 * k * (5 * std::cos(i) * std::cos(i) - 1) / 86400.0 / 180.0 * dt) * kPi;
    double e = f.eccentricity;
    // The file times the passage through the ascending node, not the perigee. At the node the true
    // anomaly is minus the perigee argument, and its eccentric anomaly gives the mean anomaly from
    // which dt is counted.
    double E0 = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(-perigee / 2));
    double M = 2 * kPi / T * dt + E0 - e * std::sin(E0);
    double E = EccentricAnomaly(M, e);
    double nu = 2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
    double u = perigee + nu;
    double r = a * (1 - e * std::cos(E));
    // The node longitude holds at the node time itself, so the Earth's turn is applied over dt
    // alone, without the extra term of the GPS orbit.
    double node = f.nodeLongitude * kPi + (-10 * k * std::cos(i) / 86400.0 / 180.0 * kPi - kEarthRate) * dt;
    // Rz(node) * Rx(i) * (r cos u, r sin u, 0).
    double x0 = r * std::cos(u), y0 = r * std::sin(u);
    double y1 = y0 * std::cos(i), z1 = y0 * std::sin(i);
    return {x0 * std::cos(node) - y1 * std::sin(node), x0 * std::sin(node) + y1 * std::cos(node), z1};
}

// Azimuth and elevation of a satellite from a site, by an ENU rotation of
// the site's ellipsoid normal (a, e as the engine's WGS-84).
void ReferenceAzEl(double latDeg, double lonDeg, double height, const Vector3& sat, double& az, double& el) {
    const double a = 6378137.0, e2 = 0.0818191913305 * 0.0818191913305;
    double lat = latDeg * kDeg, lon = lonDeg * kDeg;
    // Radius of curvature in the prime vertical: equal to a on the equator and about 6399594 m at
    // the poles.
    double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    Vector3 site((n + height) * std::cos(lat) * std::cos(lon), (n + height) * std::cos(lat) * std::sin(lon),
                 (n * (1 - e2) + height) * std::sin(lat));
    Vector3 d = sat - site;
    double east = -std::sin(lon) * d.x + std::cos(lon) * d.y;
    double north = -std::sin(lat) * std::cos(lon) * d.x - std::sin(lat) * std::sin(lon) * d.y + std::cos(lat) * d.z;
    double up = std::cos(lat) * std::cos(lon) * d.x + std::cos(lat) * std::sin(lon) * d.y + std::sin(lat) * d.z;
    el = std::asin(up / Length(d));
    az = std::atan2(east, north);
    // Azimuth runs clockwise from north over a full circle, so due west, -pi/2 from atan2, becomes
    // 3 pi/2.
    if (az < 0) az += 2 * kPi;
}

// The remainder lies within half a turn of zero, so 359.9 and 0.1 degrees differ by 0.2 degrees
// and not by nearly a full circle.
double AngleDifference(double a, double b) { return std::remainder(a - b, 2 * kPi); }

}  // namespace

TEST(AlmanacOrbits, GpsWorkedExamples) {
    // tk = 0 and e = 0: E = M = M0 pi, nu = M, r = A.
    GpsAlmanacFields f;
    f.eccentricity = 0.0f;
    GpsAlmanacRecord r = Loaded(f);
    Vector3 p = GpsAlmanacPosition(r, r.almanacWeek, r.timeOfAlmanac);
    double A = f.sqrtSemiMajorAxis * f.sqrtSemiMajorAxis;
    EXPECT_NEAR(A, Length(p), 1e-6);
    double u = (f.argumentOfPerigee + f.meanAnomaly) * kPi;
    EXPECT_NEAR(A * std::sin(u) * std::sin(f.inclination * kPi), p.z, 1e-6);
}

TEST(AlmanacOrbits, GpsMatchesPublishedAlmanacOrbit) {
    AlmanacFileBuilder b = SpreadConstellation();
    for (int s = 0; s < 32; ++s) {
        GpsAlmanacRecord r = Loaded(b.gps[s]);
        for (double hours : {-60.0, -3.0, 0.0, 5.5, 23.75, 100.0}) {
            double seconds = b.gps[s].timeOfAlmanac + hours * 3600.0;
            int week = 1069;
            // Brings the time back into one week and carries the week number, so negative offsets
            // also test propagation from the week before the almanac.
            while (seconds >= 604800) { seconds -= 604800; ++week; }
            while (seconds < 0) { seconds += 604800; --week; }
            Vector3 p = GpsAlmanacPosition(r, week, seconds);
            Vector3 ref = ReferenceGpsPosition(b.gps[s], 1069, week, seconds);
            // Two Kepler steps against a converged solution: within tens of
            // metres for e <= 0.012.
            ASSERT_NEAR(0.0, Length(p - ref), 100.0) << "PRN " << s + 1 << " at " << hours << " h";
        }
    }
}

TEST(AlmanacOrbits, GlonassMatchesIndependentPropagation) {
    AlmanacFileBuilder b = SpreadConstellation();
    for (int k = 0; k < 24; ++k) {
        GlonassAlmanacRecord r = Loaded(b.glonass[k]);
        ASSERT_NE(kRecordInvalid, CheckGlonassAlmanacRecord(r));
        // Days at both ends of the period make dt wrap for some almanac days, and 86398 s lies
        // just before the day changes.
        for (int day : {1, 2, 1458, 1460, 1461}) {
            for (double t : {0.0, 12345.0, 86398.0}) {
                Vector3 p = GlonassAlmanacPosition(r, day, t);
                Vector3 ref = ReferenceGlonassPosition(b.glonass[k], day, t);
                ASSERT_NEAR(0.0, Length(p - ref), 1.0) << "slot " << k + 1 << " day " << day << " t " << t;
                ASSERT_NEAR(25.5e6, Length(p), 0.1e6);
            }
        }
    }
}

TEST(AlmanacOrbits, GlonassDayWrapAcrossThePeriod) {
    GlonassAlmanacFields f;
    f.almanacDay = 1461;
    GlonassAlmanacRecord late = Loaded(f);
    f.almanacDay = 1;
    GlonassAlmanacRecord early = Loaded(f);
    // Day 1 against almanac day 1461 is one day after it.
    Vector3 wrapped = GlonassAlmanacPosition(late, 1, 5000.0);
    // Both calls propagate over one day plus 5000 s less the node time with otherwise equal
    // fields, so they must agree to a micrometre.
    Vector3 direct = GlonassAlmanacPosition(early, 2, 5000.0);
    EXPECT_NEAR(0.0, Length(wrapped - direct), 1e-6);
}

TEST(AlmanacOrbits, ComputedTracksMatchReferenceAnglesAndGlonassTimes) {
    ScratchDir dir;
    std::string path = dir.Path("alm00.185");
    SpreadConstellation().Write(path);
    FixedIntervalHost host;
    host.SetInterval(0, 0, 24, 0, 3, 7, 2000);  // Monday of GPS week 1069
    Calculator calc;
    calc.LoadAlmanac(path.c_str());
    ASSERT_EQ(kAlmanacLoaded, calc.loadStatus);
    calc.SetStep(900);
    ComputeSite site;
    site.latitude = 48.1;
    site.longitude = 11.6;
    site.altitude = 520.0;
    site.timeOffset = 5.5f;  // local time = GPS time + 5:30
    ASSERT_EQ(1, calc.ComputeForSite(site, kRecomputePositions));
    // A day in steps of 900 s has 96 intervals, and both end points are epochs.
    ASSERT_EQ(97, calc.epochCount);
    EXPECT_EQ(0, calc.firstStep);
    EXPECT_EQ(97, calc.displayedSteps);

    AlmanacFileBuilder b = SpreadConstellation();
    long firstDay = DaysFromCivil(2000, 7, 3) - DaysFromCivil(1980, 1, 6);
    int checkedAbove = 0;
    for (int epoch = 0; epoch < calc.epochCount; ++epoch) {
        // GPS time of the epoch, then GLONASS (Moscow) day and time.
        double gpsSeconds = firstDay * 86400.0 + epoch * 900.0 - 5.5 * 3600.0;
        // Epoch 0 is local midnight on day 7484 since the GPS epoch. Less 5:30 it is Sunday 18:30,
        // still week 1069, second 66600.
        int week = static_cast<int>(std::floor(gpsSeconds / 604800.0));
        double sow = gpsSeconds - week * 604800.0;
        double moscow = gpsSeconds + 10800.0 + (DaysFromCivil(1980, 1, 6) - DaysFromCivil(1996, 1, 1)) * 86400.0;
        long daysSince1996 = static_cast<long>(std::floor(moscow / 86400.0));
        // Days count from 1 January 1996 and start at 1 in each period. Epoch 0 is 21:30 Moscow
        // time on 2 July 2000: 1644 days, remainder 183, so day 184 and 77400 s.
        int glonassDay = static_cast<int>(daysSince1996 % 1461) + 1;
        double glonassSeconds = moscow - daysSince1996 * 86400.0;
        for (int s = 0; s < kSatelliteCount; ++s) {
            const TrackPoint& p = calc.track[s][epoch];
            Vector3 ref = s < 32 ? ReferenceGpsPosition(b.gps[s], 1069, week, sow)
                                 : ReferenceGlonassPosition(b.glonass[s - 32], glonassDay, glonassSeconds);
            // Tracks hold floats, which are 2 m apart at these distances, so GLONASS gets 5 m here
            // instead of the 1 m allowed for doubles.
            ASSERT_NEAR(0.0, Length(Vector3(p.x, p.y, p.z) - ref), s < 32 ? 100.0 : 5.0) << s << " " << epoch;
            double az, el;
            ReferenceAzEl(site.latitude, site.longitude, site.altitude, ref, az, el);
            ASSERT_NEAR(el, p.elevation, 0.01 * kDeg) << s << " " << epoch;
            if (el < 85.0 * kDeg) {  // azimuth is ill-defined near the zenith
                ASSERT_NEAR(0.0, AngleDifference(az, p.azimuth), 0.01 * kDeg) << s << " " << epoch;
            }
            ASSERT_TRUE(p.azimuth >= 0.0f && p.azimuth <= 6.2831855f);
            if (el > 0) ++checkedAbove;
        }
    }
    // Guards against a grid that agrees with the reference but hardly ever rises: 970 of the 5432
    // points must be above the horizon.
    EXPECT_GT(checkedAbove, 97 * 10) << "a good share of the tracks lies above the horizon";
}

TEST(AlmanacOrbits, SatellitesWithoutAlmanacKeepTheirValuesAndDisabledAreComputed) {
    ScratchDir dir;
    std::string path = dir.Path("alm");
    AlmanacFileBuilder b = SpreadConstellation();
    b.gps[3].sqrtSemiMajorAxis = 0.0;  // no almanac
    b.gps[4].health = 63;              // unhealthy: disabled but computed
    b.Write(path);
    FixedIntervalHost host;
    host.SetInterval(0, 0, 24, 0, 3, 7, 2000);
    Calculator calc;
    calc.LoadAlmanac(path.c_str());
    // Satellite numbers start at 1, so this disables index 5, a healthy satellite, beside the
    // unhealthy one at index 4.
    calc.SetSatelliteState(6, 1);
    // Marks planted before the run: they survive only if the computation skips a satellite without
    // an almanac.
    calc.track[3][5].x = 123.0f;
    calc.track[3][5].elevation = 0.5f;
    ASSERT_EQ(1, calc.ComputeForSite(ComputeSite(), kRecomputePositions));
    EXPECT_EQ(123.0f, calc.track[3][5].x);
    EXPECT_EQ(0.5f, calc.track[3][5].elevation);
    EXPECT_NEAR(26.56e6, Length(Vector3(calc.track[4][5].x, calc.track[4][5].y, calc.track[4][5].z)), 0.4e6);
    EXPECT_NEAR(26.56e6, Length(Vector3(calc.track[5][5].x, calc.track[5][5].y, calc.track[5][5].z)), 0.4e6);
    EXPECT_NE(0.0f, calc.track[5][5].elevation);
    for (int epoch = 0; epoch < calc.epochCount; ++epoch) {
        EXPECT_EQ(0, calc.track[4][epoch].visible);
        EXPECT_EQ(0, calc.track[5][epoch].visible);
    }
}

TEST(AlmanacOrbits, GlonassEpochsRunThreeHoursAheadAndWrapThePeriod) {
    ScratchDir dir;
    std::string path = dir.Path("alm99.365");
    SpreadConstellation().Write(path);
    Calculator calc;
    calc.LoadAlmanac(path.c_str());
    ASSERT_EQ(kAlmanacLoaded, calc.loadStatus);
    // 23:45 GPS time on 31 December 1999 (day 1460 of the period) is 02:45
    // on 1 January 2000, day 0 of the next period.
    calc.ComputePositions(CalendarFromDate(23, 45, 0, 31, 12, 1999));
    GlonassAlmanacRecord slot1 = calc.glonassAlmanac[0];
    // Three hours after 23:45 is 02:45, or 9900 s of day 1. Epoch 1 is 900 s later, and epoch 96
    // is a full day later, on day 2.
    struct Case { int epoch; int day; double seconds; } cases[] = {{0, 1, 9900.0}, {1, 1, 10800.0}, {96, 2, 9900.0}};
    for (const Case& c : cases) {
        Vector3 expected = GlonassAlmanacPosition(slot1, c.day, c.seconds);
        const TrackPoint& p = calc.track[32][c.epoch];
        // Equality is exact because the track must hold the propagator's own result, merely
        // narrowed to float.
        EXPECT_EQ(static_cast<float>(expected.x), p.x) << c.epoch;
        EXPECT_EQ(static_cast<float>(expected.y), p.y) << c.epoch;
        EXPECT_EQ(static_cast<float>(expected.z), p.z) << c.epoch;
    }
    GpsAlmanacRecord prn1 = calc.gpsAlmanac[0];
    GpsTime first = GpsFromCalendar(CalendarFromDate(23, 45, 0, 31, 12, 1999));
    GpsAddSeconds(first, 96 * 900.0);
    Vector3 gps = GpsAlmanacPosition(prn1, first.week, first.seconds);
    EXPECT_EQ(static_cast<float>(gps.x), calc.track[0][96].x);
}
