#include "almanac_orbits.h"

#include <cmath>

namespace vezlo {

namespace {

constexpr double kPi = 3.1415926535898;  // semicircles to radians, as the almanac orbits use it
constexpr double kGpsGravity = 3.986005e14;        // m^3/s^2
constexpr double kGlonassGravity = 3.9860044e14;   // m^3/s^2
constexpr double kEarthRotationRate = 7.2921151467e-5;  // rad/s
constexpr double kGlonassEquatorRadius = 6378136.0;     // m
constexpr double kGlonassNominalInclination = 0.35;     // semicircles (63 degrees)
constexpr double kGlonassNominalPeriod = 43200.0;       // s, draconic
constexpr double kHalfFourYears = 63115200.0;           // s, 730.5 days
constexpr double kFourYears = 126230400.0;              // s, 1461 days

// Eccentric anomaly by two fixed-point steps, then the true anomaly.
struct Anomalies {
    double cosEccentric;
    double trueAnomaly;
};

Anomalies SolveKepler(double meanAnomaly, double e) {
    double E = meanAnomaly;
    E = meanAnomaly + e * std::sin(E);
    E = meanAnomaly + e * std::sin(E);
    double cosE = std::cos(E);
    double q = 1.0 - e * cosE;
    double sinNu = std::sqrt(1.0 - e * e) * std::sin(E) / q;
    double cosNu = (cosE - e) / q;
    double nu;
    if (cosNu == 0.0) {
        nu = sinNu >= 0.0 ? kPi / 2 : -kPi / 2;
    } else {
        nu = std::atan(sinNu / cosNu);
        if (cosNu < 0.0) nu += kPi;
    }
    return {cosE, nu};
}

// Position from the argument of latitude u, radius r, the inclination's
// cosine and sine and the node longitude (radians).
Vector3 OrbitPosition(double u, double r, double ci, double si, double node) {
    double cu = std::cos(u), su = std::sin(u);
    double cn = std::cos(node), sn = std::sin(node);
    return {r * (cu * cn - su * sn * ci), r * (cu * sn + su * cn * ci), r * su * si};
}

}  // namespace

Vector3 GpsAlmanacPosition(const GpsAlmanacRecord& a, int32_t week, double seconds) {
    double tk = static_cast<double>(week - a.almanacWeek) * 604800.0 + seconds - a.timeOfAlmanac;
    double A = a.sqrtSemiMajorAxis * a.sqrtSemiMajorAxis;
    double n = std::sqrt(kGpsGravity / (A * A * A));
    double M = a.meanAnomaly * kPi + n * tk;
    double e = a.eccentricity;
    Anomalies k = SolveKepler(M, e);
    double u = a.argumentOfPerigee * kPi + k.trueAnomaly;
    double r = A * (1.0 - e * k.cosEccentric);
    double i = a.inclination * kPi;
    double node = a.nodeLongitude * kPi + (a.rateOfRightAscension * kPi - kEarthRotationRate) * tk -
                  kEarthRotationRate * a.timeOfAlmanac;
    return OrbitPosition(u, r, std::cos(i), std::sin(i), node);
}

Vector3 GlonassAlmanacPosition(const GlonassAlmanacRecord& a, int32_t day, double seconds) {
    double dt = static_cast<double>(day - a.almanacDay) * 86400.0 + seconds - a.nodeTime;
    if (dt > kHalfFourYears) dt -= kFourYears;
    if (dt < -kHalfFourYears) dt += kFourYears;
    double i = (a.inclinationCorrection + kGlonassNominalInclination) * kPi;
    double T0 = kGlonassNominalPeriod + a.periodCorrection;
    double T = T0 + (a.periodRate / T0) * dt;
    double n = 2.0 * kPi / T;
    double semiMajor = std::cbrt(kGlonassGravity / (n * n));
    double ratio = kGlonassEquatorRadius / semiMajor;
    double k = ratio * ratio * ratio * std::sqrt(ratio);  // ratio^3.5
    double cosI = std::cos(i);
    // Secular drifts of the node and the perigee, semicircles per second.
    double nodeRate = -10.0 * k * cosI / 86400.0 / 180.0;
    double perigeeRate = 5.0 * k * (5.0 * cosI * cosI - 1.0) / 86400.0 / 180.0;
    double perigee = a.argumentOfPerigee + perigeeRate * dt;
    double e = a.eccentricity;
    // Mean anomaly at the ascending node, where the true anomaly is -perigee.
    double nu0 = -perigee * kPi;
    double q0 = 1.0 + e * std::cos(nu0);
    double cosE0 = (std::cos(nu0) + e) / q0;
    double sinE0 = std::sqrt(1.0 - e * e) * std::sin(nu0) / q0;
    double E0 = std::atan2(sinE0, cosE0);
    double M0 = E0 - e * std::sin(E0);
    Anomalies kepler = SolveKepler(n * dt + M0, e);
    double u = perigee * kPi + kepler.trueAnomaly;
    double r = semiMajor * (1.0 - e * kepler.cosEccentric);
    double node = a.nodeLongitude * kPi + (nodeRate * kPi - kEarthRotationRate) * dt;
    return OrbitPosition(u, r, cosI, std::sin(i), node);
}

}  // namespace vezlo
