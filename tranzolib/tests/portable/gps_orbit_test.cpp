// GPS broadcast orbits against an independent implementation of the public
// GPS interface-document algorithm (Kepler equation solved to
// convergence), velocity against the numerical derivative of that position.
#include "efile_builder.h"
#include "gps_orbit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ReferenceState {
    Vector3 position;
    double clock = 0;
};

// User algorithm for ephemeris determination, written out plainly.
ReferenceState ReferenceGpsOrbit(const EFileGpsRecord& eph, double t) {
    const double pi = 3.1415926535898, mu = 3.986005e14, omegaE = 7.2921151467e-5;
    const double F = -4.442807633e-10;  // -2 sqrt(mu) / c^2, s/m^0.5
    auto wrap = [](double x) { return x > 302400 ? x - 604800 : (x < -302400 ? x + 604800 : x); };
    double dtc = wrap(t - eph.toc);
    double clock = eph.af0 + eph.af1 * dtc + eph.af2 * dtc * dtc;
    double tk = wrap(t - clock - eph.toe);
    double a = eph.sqrtA * eph.sqrtA;
    double n = std::sqrt(mu / (a * a * a)) + eph.deltaN * pi;
    double mk = eph.m0 * pi + n * tk;
    double ek = mk;
    for (int i = 0; i < 50; ++i) ek = mk + eph.e * std::sin(ek);
    clock += F * eph.e * eph.sqrtA * std::sin(ek);
    double vk = std::atan2(std::sqrt(1 - eph.e * eph.e) * std::sin(ek), std::cos(ek) - eph.e);
    double phik = vk + eph.omega * pi;
    double du = eph.cus * std::sin(2 * phik) + eph.cuc * std::cos(2 * phik);
    double dr = eph.crs * std::sin(2 * phik) + eph.crc * std::cos(2 * phik);
    double di = eph.cis * std::sin(2 * phik) + eph.cic * std::cos(2 * phik);
    double uk = phik + du;
    double rk = a * (1 - eph.e * std::cos(ek)) + dr;
    double ik = eph.i0 * pi + di + eph.iDot * pi * tk;
    double xp = rk * std::cos(uk), yp = rk * std::sin(uk);
    double omk = eph.omega0 * pi + (eph.omegaDot * pi - omegaE) * tk - omegaE * eph.toe;
    ReferenceState s;
    s.position = Vector3(xp * std::cos(omk) - yp * std::cos(ik) * std::sin(omk),
                         xp * std::sin(omk) + yp * std::cos(ik) * std::cos(omk), yp * std::sin(ik));
    s.clock = clock;
    return s;
}

// A broadcast ephemeris written by hand with values of the size real
// messages carry (radians converted to semicircles), eccentric enough
// (e = 0.02) to exercise the Kepler solution.
EFileGpsRecord BroadcastEphemeris() {
    EFileGpsRecord r = SampleGpsEphemeris(1890, 345600 - 7200);
    r.toc = r.toe = 345600;
    r.af0 = -3.0994415283e-5f;
    r.af1 = -6.3664629124e-12f;
    r.af2 = 0;
    r.crs = -1.1250e+1f;
    r.deltaN = 4.25017703e-9f / 3.1415926535898f;
    r.m0 = 0.63296843569 / 3.1415926535898;
    r.cuc = -6.2212347984e-7f;
    r.e = 1.9846465834e-2;
    r.cus = 4.3306499720e-6f;
    r.sqrtA = 5.153578981400e+3;
    r.cic = 2.6077032089e-8f;
    r.omega0 = 2.0541739286 / 3.1415926535898;
    r.cis = 1.1175870895e-8f;
    r.i0 = 0.98007356744 / 3.1415926535898;
    r.crc = 3.036875e+2f;
    r.omega = -1.7352213497 / 3.1415926535898;
    r.omegaDot = float(-8.2897739483e-9 / 3.1415926535898);
    r.iDot = float(4.1752881512e-10 / 3.1415926535898);
    return r;
}

}  // namespace

TEST(WrapHalfWeek, BringsDifferencesIntoHalfAWeek) {
    struct Case { double in, out; } cases[] = {
        {0, 0}, {302399, 302399}, {302400, -302400}, {604000, -800},
        {-302400, -302400}, {-302401, 302399}, {-604000, 800}};
    for (const Case& c : cases) {
        double t = c.in;
        WrapHalfWeek(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

TEST(GpsSatPosition, AgreesWithTheInterfaceAlgorithmBetterThanOneMillimetre) {
    const EFileGpsRecord ephemerides[] = {BroadcastEphemeris(), SampleGpsEphemeris(1200, 86400)};
    for (const EFileGpsRecord& eph : ephemerides) {
        for (double offset = -7200; offset <= 7200; offset += 900) {
            double t = eph.toe + offset;
            if (t < 0) t += 604800;
            Vector3 position, velocity;
            double clock = 0;
            GpsSatPosition(eph, position, velocity, clock, t);
            const ReferenceState ref = ReferenceGpsOrbit(eph, t);
            EXPECT_LT(norm(position - ref.position), 1e-3) << "t " << t;
            EXPECT_NEAR(clock, ref.clock, 1e-13) << "t " << t;
            EXPECT_NEAR(norm(position), 26.56e6, 0.7e6);  // a (1 +- e), a GPS orbit

            // Velocity: central difference of the reference position (the
            // truncation error of h = 0.5 s is below 0.1 mm/s).
            const double h = 0.5;
            const Vector3 numeric =
                (ReferenceGpsOrbit(eph, t + h).position - ReferenceGpsOrbit(eph, t - h).position) / (2 * h);
            EXPECT_LT(norm(velocity - numeric), 1e-3) << "t " << t;
        }
    }
}

TEST(GpsSatPosition, WrapsTheTimeAcrossTheWeekEnd) {
    EFileGpsRecord eph = BroadcastEphemeris();
    eph.toc = eph.toe = 604784;
    Vector3 before, after, velocity;
    double clock = 0;
    GpsSatPosition(eph, before, velocity, clock, 604799);
    GpsSatPosition(eph, after, velocity, clock, 1);  // 2 s later, in the next week
    EXPECT_LT(norm(after - before - 2 * velocity), 2.0);  // 0.5 a t^2 ~ 1.1 m
}
