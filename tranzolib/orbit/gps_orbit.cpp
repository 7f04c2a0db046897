/*
 * Evaluates the broadcast orbit of one GPS record at a given time and differentiates the same
 * expressions for the velocity. The clock polynomial comes first, because its result shifts the
 * time at which the orbit is evaluated; the eccentric anomaly then serves both the relativistic
 * clock term and the position. Nothing is kept between calls.
 */
#include "gps_orbit.h"

#include <cmath>

namespace {

// Constants of the public GPS interface document: semicircles to radians, the
// earth's gravitational constant (m3/s2) and rotation rate (rad/s).
constexpr double kGpsPi = 3.1415926535898;
constexpr double kGpsMu = 3.986005e14;
constexpr double kGpsEarthRotation = 7.2921151467e-5;

}  // namespace

// A time 10 s into the week against a reference at 604790 gives -604780, which becomes 20. A
// difference of one and a half weeks or more is still out of range after the single step.
void WrapHalfWeek(double& seconds) {
    if (seconds >= kSecondsPerWeek / 2)
        seconds -= kSecondsPerWeek;
    else if (seconds < -kSecondsPerWeek / 2)
        seconds += kSecondsPerWeek;
}

void GpsSatPosition(const EFileGpsRecord& eph, Vector3& position, Vector3& velocity,
                    double& clockCorrection, double t) {
    double dt = t - eph.toc;
    WrapHalfWeek(dt);
    clockCorrection = eph.af0 + eph.af1 * dt + eph.af2 * dt * dt;

    // The relativistic term is left out here, since it needs the eccentric anomaly, which itself
    // depends on tk.
    double tk = (t - clockCorrection) - eph.toe;
    WrapHalfWeek(tk);

    const double sqrtA = eph.sqrtA;
    const double e = eph.e;
    const double a = sqrtA * sqrtA;
    // The record holds its angles in semicircles, so deltaN is scaled by pi before it joins the
    // radian rate.
    const double n = std::sqrt(kGpsMu) / (a * sqrtA) + eph.deltaN * kGpsPi;
    const double m = eph.m0 * kGpsPi + n * tk;

    // Two Newton steps from E = M: enough for GPS eccentricities (< 0.03).
    double e1 = m + e * std::sin(m) / (1 - e * std::cos(m));
    const double bigE = e1 + (m - e1 + e * std::sin(e1)) / (1 - e * std::cos(e1));
    const double sinE = std::sin(bigE), cosE = std::cos(bigE);

    clockCorrection -= 2 * std::sqrt(kGpsMu) / (kSpeedOfLight * kSpeedOfLight) * e * sqrtA * sinE;

    const double root = std::sqrt(1 - e * e);
    // Both arguments lack the common divisor 1 - e cosE; it is positive, so the angle and its
    // quadrant stay right.
    const double v = std::atan2(root * sinE, cosE - e);
    const double phi = v + eph.omega * kGpsPi;
    const double sin2 = std::sin(2 * phi), cos2 = std::cos(2 * phi);

    const double u = phi + eph.cuc * cos2 + eph.cus * sin2;
    const double r = a * (1 - e * cosE) + eph.crc * cos2 + eph.crs * sin2;
    const double i = (eph.i0 + eph.iDot * tk) * kGpsPi + eph.cic * cos2 + eph.cis * sin2;
    // omega0 refers to the start of the week of toe, so the earth's turn is counted from there as
    // tk + toe, which stays continuous when t lies across the week change.
    const double node = (eph.omega0 + eph.omegaDot * tk) * kGpsPi - (tk + eph.toe) * kGpsEarthRotation;

    const double sinU = std::sin(u), cosU = std::cos(u);
    const double sinI = std::sin(i), cosI = std::cos(i);
    const double sinNode = std::sin(node), cosNode = std::cos(node);
    const double p = r * cosU, q = r * sinU;

    position.x = p * cosNode - q * cosI * sinNode;
    position.y = p * sinNode + q * cosI * cosNode;
    position.z = q * sinI;

    // Exact time derivative of the position above.
    const double eDot = n / (1 - e * cosE);
    const double phiDot = eDot * root / (1 - e * cosE);
    const double uDot = phiDot * (1 + 2 * (eph.cus * cos2 - eph.cuc * sin2));
    const double rDot = a * e * sinE * eDot + 2 * phiDot * (eph.crs * cos2 - eph.crc * sin2);
    const double iDot = eph.iDot * kGpsPi + 2 * phiDot * (eph.cis * cos2 - eph.cic * sin2);
    // Including the earth's rotation makes the velocity relative to the turning earth, matching
    // the position.
    const double nodeDot = eph.omegaDot * kGpsPi - kGpsEarthRotation;
    const double pDot = rDot * cosU - r * uDot * sinU;
    const double qDot = rDot * sinU + r * uDot * cosU;

    velocity.x = pDot * cosNode - p * nodeDot * sinNode - qDot * cosI * sinNode +
                 q * iDot * sinI * sinNode - q * nodeDot * cosI * cosNode;
    velocity.y = pDot * sinNode + p * nodeDot * cosNode + qDot * cosI * cosNode -
                 q * iDot * sinI * cosNode - q * nodeDot * cosI * sinNode;
    velocity.z = qDot * sinI + q * iDot * cosI;
}
