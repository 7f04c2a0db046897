#include "earth_geometry.h"

#include <cmath>

namespace {
constexpr double kConvergence = 1e-14;  // of dphi (rad) and dh / (a + h)
constexpr int kMaxIterations = 10;
}  // namespace

double GeometricRange(const Vector3& satellite, const Vector3& receiver) {
    return norm(satellite - receiver) +
           kEarthRotationOverLight * (satellite.x * receiver.y - satellite.y * receiver.x);
}

// Half-angle formula on the triangle earth centre O, receiver R, satellite S
// with sides a = |R|, b = |S - R|, c = |S| (c lies opposite R).
double GeocentricElevation(double xr, double yr, double zr, double xs, double ys, double zs) {
    Vector3 receiver(xr, yr, zr), satellite(xs, ys, zs);
    double a = norm(receiver);
    double b = norm(satellite - receiver);
    double c = norm(satellite);
    double s = (a + b + c) / 2;
    if (!std::isfinite(s)) return 0;
    // s - c is 0 only when S lies on the ray from O through R beyond R: the
    // triangle is flat and the formula would give atan2(0, 0).
    if (s - c <= 0) return kPi / 2;
    double radicand = (s - a) * (s - b) * (s - c) / s;
    if (radicand < 0) radicand = 0;  // rounding in a nearly flat triangle
    double half = std::atan2(std::sqrt(radicand), s - c);
    return 2 * half - kPi / 2;
}

double SatelliteAzimuth(double xr, double yr, double zr, double xs, double ys, double zs) {
    double p2 = xr * xr + yr * yr;
    double r2 = p2 + zr * zr;
    // w: the part of S perpendicular to R (the direction along the horizon).
    double k = (r2 - (xr * xs + yr * ys + zr * zs)) / r2;
    Vector3 w(xs + xr * k - xr, ys + yr * k - yr, zs + zr * k - zr);
    // North along the receiver's meridian: (-xr, -yr, r2 / zr - zr) scaled
    // by zr, which points north in both hemispheres and stays defined on the
    // equator (zr = 0), where it is the earth's axis.
    Vector3 north(-xr * zr, -yr * zr, p2);
    double wNorm = norm(w);
    double northNorm = norm(north);
    // Straight overhead (or below) the horizontal part is zero but for
    // rounding, which is far below 1e-12 of the satellite's distance.
    double overheadBound = 1e-12 * norm(Vector3(xs, ys, zs));
    if (!(wNorm > overheadBound) || !(northNorm > 0)) return 0;  // or receiver on the axis
    double cosA = dot(north, w) / (northNorm * wNorm);
    if (cosA > 1) cosA = 1;
    if (cosA < -1) cosA = -1;
    double sinA = std::sqrt(1 - cosA * cosA);
    if (xr * ys - yr * xs < 0) sinA = -sinA;  // the satellite lies west
    double azimuth = std::atan2(sinA, cosA) * 180 / kPi;
    if (azimuth < 0) azimuth += 360;
    return std::isfinite(azimuth) ? azimuth : 0;
}

void GeodeticEcef(int toEcef, double a, double f, double* latitude, double* longitude,
                  double* height, double* x, double* y, double* z) {
    double e2 = f * (2 - f);
    double polarScale = (1 - f) * (1 - f);
    if (toEcef) {
        double phi = *latitude * kDegreesToRadians;
        double lambda = *longitude * kDegreesToRadians;
        double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
        *x = cosPhi * (n + *height) * std::cos(lambda);
        *y = cosPhi * (n + *height) * std::sin(lambda);
        *z = sinPhi * (polarScale * n + *height);
        return;
    }
    if (*x == 0) *x = 0.0001;
    double p = std::sqrt(*x * *x + *y * *y);
    double lambda = std::atan2(*y, *x);
    if (lambda < 0) lambda += 2 * kPi;
    double r = std::sqrt(*z * *z + p * p);
    double sinBeta = *z / r;
    double phi = std::asin(sinBeta);
    double h = r - a * (1 - f * sinBeta * sinBeta);
    for (int i = 0; i < kMaxIterations; ++i) {
        double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
        double dp = p - cosPhi * (n + h);
        double dz = *z - sinPhi * (polarScale * n + h);
        double dh = cosPhi * dp + sinPhi * dz;
        h += dh;
        double dphi = (cosPhi * dz - sinPhi * dp) / (a + h);
        phi += dphi;
        if (std::fabs(dphi) <= kConvergence && std::fabs(dh) / (a + h) <= kConvergence) break;
    }
    *latitude = phi * kRadiansToDegrees;
    *longitude = lambda * kRadiansToDegrees;
    *height = h;
}
