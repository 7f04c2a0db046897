/*
 * Computes a repeatable set of satellite orbits and the signal times that a receiver would measure
 * from them. TestSky builds the orbits once; ExactRange and VisiblePrns read them through the
 * position functions of the two systems. PRNs 1-24 map to the GPS entries from index 0, and 33-56
 * to the GLONASS entries.
 */
#include "synthetic_sky.h"

#include "earth_geometry.h"
#include "efile_builder.h"
#include "glonass_orbit.h"
#include "gps_orbit.h"

#include <cmath>

const Sky& TestSky() {
    static Sky sky = [] {
        Sky s;
        for (int p = 0; p < 6; ++p)
            for (int k = 0; k < 4; ++k) {
                EFileGpsRecord e = SampleGpsEphemeris(1890, int(kEpochTime) - 600);
                e.omega0 = -1 + p / 3.0;
                e.m0 = k * 0.5 + p * 0.13 - 1;
                e.e = 0.004 + 0.001 * k;
                // Fills entries 0-23; the remaining eight of the array keep their initial values
                // and hold no made orbit.
                s.gps[p * 4 + k] = e;
            }
        const double pi = 3.141592653589793, w = 7.292115e-5, radius = 25510000.0;
        const double speed = std::sqrt(3.9860044e14 / radius), inclination = 64.8 * pi / 180;
        for (int p = 0; p < 3; ++p)
            for (int k = 0; k < 8; ++k) {
                // Planes lie 120 degrees apart and satellites 45 degrees apart within a plane,
                // with a shift of 15 degrees from plane to plane.
                const double node = p * 2 * pi / 3, u = k * pi / 4 + p * pi / 12;
                const double cn = std::cos(node), sn = std::sin(node), cu = std::cos(u), su = std::sin(u);
                const double ci = std::cos(inclination), si = std::sin(inclination);
                EFileGlonassRecord e = SampleGlonassEphemeris(1890, uint32_t(2 * 86400 + 46800), 46800);
                e.x = radius * (cn * cu - sn * su * ci);
                e.y = radius * (sn * cu + cn * su * ci);
                e.z = radius * su * si;
                // The terms with w take the earth's rotation out of the inertial velocity. They
                // use e.x and e.y, so the position must be set first.
                e.vx = speed * (-cn * su - sn * cu * ci) + w * e.y;  // earth-fixed at tb
                e.vy = speed * (-sn * su + cn * cu * ci) - w * e.x;
                e.vz = speed * cu * si;
                s.glonass[p * 8 + k] = e;
            }
        return s;
    }();
    return sky;
}

Vector3 Turned(const Vector3& p, double angle) {
    return {p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle), p.z};
}

double ElevationDegrees(const Vector3& receiver, const Vector3& satellite) {
    return GeocentricElevation(receiver.x, receiver.y, receiver.z, satellite.x, satellite.y, satellite.z) *
           kRadiansToDegrees;
}

double ExactRange(int prn, const Vector3& receiver, Vector3* unit, Vector3* satVelocity, double epochTime) {
    const Sky& sky = TestSky();
    const bool glonass = IsGlonassPrn(prn);
    const double bias = kGpsClock + (glonass ? kGlonassClock : 0);
    double travel = 0.07;  // s, without the clock term
    Vector3 position, velocity;
    double clock = 0;
    for (int i = 0; i < 8; ++i) {
        // GLONASS orbits are evaluated in a time scale that lies kLeapSeconds behind the epoch, so
        // the offset joins the travel time here and again in the result.
        const double s = travel + (glonass ? kLeapSeconds : 0);
        if (glonass)
            GlonassSatPosition(sky.glonass[prn - 33], position, velocity, clock, epochTime - s);
        else
            GpsSatPosition(sky.gps[prn - 1], position, velocity, clock, epochTime - s);
        const double pseudorange0 = (travel + clock) * kC;
        // The receiver is turned by the angle the earth rotates during the signal time, about
        // 5.1e-6 rad for 0.07 s. Range and travel time depend on each other, hence the repeated
        // passes.
        const double range = norm(position - Turned(receiver, pseudorange0 * kOmega / kC));
        travel = (range + bias) / kC - clock;
    }
    if (unit) *unit = (position - receiver) / norm(position - receiver);
    if (satVelocity) *satVelocity = velocity;
    return travel + (glonass ? kLeapSeconds : 0);
}

std::vector<int> VisiblePrns(bool glonass, const Vector3& receiver) {
    std::vector<int> prns;
    for (int i = 0; i < (glonass ? 24 : 24); ++i) {
        const int prn = glonass ? 33 + i : 1 + i;
        Vector3 position, velocity;
        double clock = 0;
        // The position is taken at the epoch itself, without travel time. A GLONASS satellite
        // moves only some 280 m in 0.07 s, which hardly changes its elevation.
        if (glonass)
            GlonassSatPosition(TestSky().glonass[i], position, velocity, clock, kEpochTime - kLeapSeconds);
        else
            GpsSatPosition(TestSky().gps[i], position, velocity, clock, kEpochTime);
        if (ElevationDegrees(receiver, position) > 15) prns.push_back(prn);
    }
    return prns;
}

