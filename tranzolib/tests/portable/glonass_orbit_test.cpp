// GLONASS orbits against an independent propagation written here: the
// equations of motion in the rotating earth-fixed frame (Coriolis and
// centrifugal terms) with one-second Runge-Kutta steps.
#include "efile_builder.h"
#include "glonass_orbit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kMu = 3.9860044e14, kAe = 6378136.0, kJ2 = 1.0826257e-3, kW = 7.292115e-5;

struct State {
    double s[6];
};

State Derivative(const State& y, bool withPerturbations, const double* accel) {
    const double x = y.s[0], yy = y.s[1], z = y.s[2], vx = y.s[3], vy = y.s[4], vz = y.s[5];
    const double r = std::sqrt(x * x + yy * yy + z * z);
    const double m = kMu / (r * r * r);
    double j = withPerturbations ? 1.5 * kJ2 * kMu * kAe * kAe / std::pow(r, 5) : 0;
    double zr = 5 * z * z / (r * r);
    State d{};
    d.s[0] = vx;
    d.s[1] = vy;
    d.s[2] = vz;
    d.s[3] = -m * x - j * x * (1 - zr) + kW * kW * x + 2 * kW * vy + (withPerturbations ? accel[0] : 0);
    d.s[4] = -m * yy - j * yy * (1 - zr) + kW * kW * yy - 2 * kW * vx + (withPerturbations ? accel[1] : 0);
    d.s[5] = -m * z - j * z * (3 - zr) + (withPerturbations ? accel[2] : 0);
    return d;
}

State Add(const State& a, const State& b, double h) {
    State r;
    for (int i = 0; i < 6; ++i) r.s[i] = a.s[i] + h * b.s[i];
    return r;
}

// Earth-fixed PZ-90 state after dt seconds, then to WGS-84 as the system's
// frame rule says (small rotation, scale, 1.5 m down in z).
void ReferencePropagation(const EFileGlonassRecord& e, double dt, bool perturbations, Vector3& position,
                          Vector3& velocity) {
    const double accel[3] = {e.ax, e.ay, e.az};
    State y{{e.x, e.y, e.z, e.vx, e.vy, e.vz}};
    const int steps = int(std::ceil(std::fabs(dt)));
    const double h = steps ? dt / steps : 0;
    for (int i = 0; i < steps; ++i) {
        State k1 = Derivative(y, perturbations, accel);
        State k2 = Derivative(Add(y, k1, h / 2), perturbations, accel);
        State k3 = Derivative(Add(y, k2, h / 2), perturbations, accel);
        State k4 = Derivative(Add(y, k3, h), perturbations, accel);
        for (int k = 0; k < 6; ++k) y.s[k] += h / 6 * (k1.s[k] + 2 * k2.s[k] + 2 * k3.s[k] + k4.s[k]);
    }
    const double eps = 3.7e-7, scale = 1.000000000000137;
    auto toWgs = [&](double x, double yv, double z) {
        double nx = (x + eps * yv) / scale;
        return Vector3(nx, (yv - eps * nx) / scale, z);
    };
    position = toWgs(y.s[0], y.s[1], y.s[2]);
    position.z -= 1.5;
    velocity = toWgs(y.s[3], y.s[4], y.s[5]);
}

// A record written by the conversion engine: tow = tb in Moscow time on
// day 2 of the week.
EFileGlonassRecord Ephemeris(double tb) {
    EFileGlonassRecord e = SampleGlonassEphemeris(1890, uint32_t(2 * 86400 + tb), tb);
    e.x = 1.0e7;
    e.y = -1.6e7;
    e.z = 1.6e7;
    // Roughly circular: |v| ~ 3.95 km/s inertial, perpendicular to r.
    e.vx = 1290.0;
    e.vy = 2560.0;
    e.vz = 1810.0;
    return e;
}

}  // namespace

TEST(GlonassStepCount, FollowsTheStepRule) {
    struct Case { double dt; int steps; } cases[] = {
        {0, 1}, {900, 2}, {-900, 2}, {300, 1}, {3600, 14}, {1e6, 1000}, {NAN, 1}, {INFINITY, 1000}};
    for (const Case& c : cases) EXPECT_EQ(GlonassStepCount(c.dt), c.steps) << c.dt;
}

TEST(GlonassReferenceTime, TakesTbInUtcOnTheDayNearestTheRecord) {
    struct Case { uint32_t tow; double tb; double ref; } cases[] = {
        {2 * 86400 + 46800, 46800, 2 * 86400 + 36000},     // Moscow tb in tow (conversion engine)
        {2 * 86400 + 36000, 46800.9996, 2 * 86400 + 36001},  // UTC frame time; tb rounds up
        {2 * 86400 + 100, 86000, 2 * 86400 - 11200},       // tb on the day before
        {2 * 86400 + 80000, 1000, 2 * 86400 + 76600},      // Moscow tb past midnight
    };
    for (const Case& c : cases) {
        EFileGlonassRecord e = Ephemeris(0);
        e.tow = c.tow;
        e.tb = c.tb;
        EXPECT_DOUBLE_EQ(GlonassReferenceTime(e), c.ref) << c.tow << " " << c.tb;
    }
}

TEST(GlonassSatPosition, AgreesWithAnIndependentPropagation) {
    const double tb = 46800;
    const EFileGlonassRecord e = Ephemeris(tb);
    const double ref = 2 * 86400 + 36000;  // tb in UTC
    // Tolerances grow with the interval: the step rule takes few long
    // Runge-Kutta steps (one up to about 680 s, two over 900 s), which costs
    // metres at 900 s; a wrong force or frame term costs far more.
    struct Case { double dt, positionTolerance, velocityTolerance; } cases[] = {
        {0, 1e-6, 1e-9}, {-13.07, 0.01, 1e-5}, {300, 0.2, 1e-3}, {-900, 2.0, 1e-2}, {900, 2.0, 1e-2}};
    for (const Case& c : cases) {
        Vector3 position, velocity;
        double clock = 0;
        GlonassSatPosition(e, position, velocity, clock, ref + c.dt);
        const double satelliteClock = e.gammaN * c.dt - e.tauN;
        Vector3 refPosition, refVelocity;
        ReferencePropagation(e, c.dt - satelliteClock, true, refPosition, refVelocity);
        EXPECT_LT(norm(position - refPosition), c.positionTolerance) << c.dt;
        EXPECT_LT(norm(velocity - refVelocity), c.velocityTolerance) << c.dt;
        // Clock: offset plus the relativistic term of the inertial state.
        EXPECT_NEAR(clock, satelliteClock, 2 * 3.95e3 * 2.56e7 / (299792458.0 * 299792458.0)) << c.dt;
    }
}

TEST(GlonassSatPosition, MarkedRecordUsesCentralGravityOnly) {
    EFileGlonassRecord e = Ephemeris(46800);
    e.timeCorrection = kCentralGravityMark;
    const double ref = 2 * 86400 + 36000;
    Vector3 position, velocity, refPosition, refVelocity, perturbed, unused;
    double clock = 0;
    GlonassSatPosition(e, position, velocity, clock, ref + 300);
    const double dt = 300 - (e.gammaN * 300 - e.tauN);
    ReferencePropagation(e, dt, false, refPosition, refVelocity);
    EXPECT_LT(norm(position - refPosition), 0.2);
    ReferencePropagation(e, dt, true, perturbed, unused);
    EXPECT_GT(norm(position - perturbed), 1.0);  // J2 would have moved it
}
