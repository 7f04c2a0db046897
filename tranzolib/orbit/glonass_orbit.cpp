#include "glonass_orbit.h"

#include "gps_orbit.h"

#include <cmath>

namespace {

// PZ-90 constants: gravitational constant (m3/s2), equatorial radius (m),
// 1.5 x J2 and the earth's rotation rate (rad/s).
constexpr double kGlonassMu = 3.9860044e14;
constexpr double kGlonassRadius = 6378136.0;
constexpr double kOneAndHalfJ2 = 0.00162393855;
constexpr double kGlonassEarthRotation = 7.292115e-5;
// PZ-90 -> WGS-84: rotation about z (rad), scale, shift of z (m).
constexpr double kFrameRotation = 3.7e-7;
constexpr double kFrameScale = 1.000000000000137;
constexpr double kFrameShiftZ = 1.5;

struct Forces {
    bool centralOnly;
    Vector3 lunisolar;  // m/s2, added unchanged
};

// Acceleration (m/s2) in the inertial frame at position r (m).
Vector3 Acceleration(const Vector3& r, const Forces& forces) {
    const double rr = norm(r);
    if (!(rr >= 1)) return {};  // no orbit at the earth's centre
    const double scale = -kGlonassMu / (rr * rr * rr);
    if (forces.centralOnly) return scale * r;
    const double ratio = kGlonassRadius / rr;
    const double zz = r.z * r.z / (rr * rr);
    const double d = 1 + kOneAndHalfJ2 * ratio * ratio * (1 - 5 * zz);
    const double g = 1 + kOneAndHalfJ2 * ratio * ratio * (3 - 5 * zz);
    return Vector3(scale * d * r.x, scale * d * r.y, scale * g * r.z) + forces.lunisolar;
}

void RungeKuttaStep(Vector3& r, Vector3& v, double h, const Forces& forces) {
    const Vector3 k1r = v, k1v = Acceleration(r, forces);
    const Vector3 k2r = v + (h / 2) * k1v, k2v = Acceleration(r + (h / 2) * k1r, forces);
    const Vector3 k3r = v + (h / 2) * k2v, k3v = Acceleration(r + (h / 2) * k2r, forces);
    const Vector3 k4r = v + h * k3v, k4v = Acceleration(r + h * k3r, forces);
    r += (h / 6) * (k1r + 2 * k2r + 2 * k3r + k4r);
    v += (h / 6) * (k1v + 2 * k2v + 2 * k3v + k4v);
}

// PZ-90 -> WGS-84 for one vector (position or velocity), z untouched.
void RotateToWgs84(Vector3& a) {
    const double x = (a.x + kFrameRotation * a.y) / kFrameScale;
    a.y = (a.y - kFrameRotation * x) / kFrameScale;
    a.x = x;
}

}  // namespace

double GlonassReferenceTime(const EFileGlonassRecord& eph) {
    // tb rounded to whole seconds; a tb outside the day counts as 0.
    const double tb = eph.tb;
    const long roundedTb = (tb >= 0 && tb < 86400) ? static_cast<long>(tb + 0.0005) : 0;
    const long b = static_cast<long>(eph.tow % 86400) - roundedTb + 10800;
    double ref = static_cast<double>(eph.tow) - static_cast<double>(b);
    if (b > 43200)
        ref += 86400;
    else if (b < -43200)
        ref -= 86400;
    return ref;
}

int GlonassStepCount(double dt) {
    const double span = std::fabs(dt);
    const double steps = span * (2e-7 * span + 0.002) * std::pow(0.2, -0.25);
    if (!(steps >= 1)) return 1;  // also NaN
    if (!(steps < kMaxRungeKuttaSteps)) return kMaxRungeKuttaSteps;
    return static_cast<int>(steps);
}

void GlonassSatPosition(const EFileGlonassRecord& eph, Vector3& position, Vector3& velocity,
                        double& clockCorrection, double t) {
    double dt = t - GlonassReferenceTime(eph);
    WrapHalfWeek(dt);
    clockCorrection = eph.gammaN * dt - eph.tauN;
    dt -= clockCorrection;

    const double w = kGlonassEarthRotation;
    Vector3 r(eph.x, eph.y, eph.z);
    Vector3 v(eph.vx - w * eph.y, eph.vy + w * eph.x, eph.vz);  // inertial at tb

    const Forces forces{eph.timeCorrection == kCentralGravityMark, Vector3(eph.ax, eph.ay, eph.az)};
    const int steps = GlonassStepCount(dt);
    const double h = dt / steps;
    for (int i = 0; i < steps; ++i) RungeKuttaStep(r, v, h, forces);

    clockCorrection -= 2 * dot(r, v) / (kSpeedOfLight * kSpeedOfLight);

    v.x += w * r.y;
    v.y -= w * r.x;
    const double angle = dt * w;
    const double c = std::cos(angle), s = std::sin(angle);
    position = Vector3(r.x * c + r.y * s, r.y * c - r.x * s, r.z);
    velocity = Vector3(v.x * c + v.y * s, v.y * c - v.x * s, v.z);

    RotateToWgs84(position);
    RotateToWgs84(velocity);
    position.z -= kFrameShiftZ;
}
