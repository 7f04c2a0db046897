/*
 * Computes where a GPS satellite was from its broadcast orbit and stores how it is seen from a
 * receiver. SatElevAz takes the epoch's own position, picks the table slot by PRN, evaluates the
 * orbit at the time the signal left the satellite and hands both points to StoreElevationAzimuth.
 * Satellites it skips keep the elevation and azimuth they had.
 */
#include "satellite_position.h"

#include "earth_geometry.h"

#include <cmath>

namespace {
// The square root of GM = 3.986005e14 m^3/s^2, with the factor 1e6 taken out of the root as 1000.
const double kSqrtGm = 1000.0 * std::sqrt(3.986005e8);  // m^1.5/s
constexpr double kEarthRotation = 7.2921151467e-5;   // rad/s
constexpr double kHalfWeek = 302400.0;
constexpr double kWeek = 604800.0;
constexpr int kKeplerIterations = 7;
constexpr double kMinEpochRadius = 5000000.0;   // m
constexpr double kMaxEpochRadius = 20000000.0;  // m
}  // namespace

bool SlotHasOrbit(const EFileGpsRecord& slot) {
    double sqrtA = slot.sqrtA;
    // Accepts 4900 to 5300, so a GPS orbit near 5153.6 passes, while a zeroed slot or a NaN does
    // not.
    return std::fabs(sqrtA - 5100.0) <= 200.0;
}

bool SlotUsableForFix(const EFileGpsRecord& slot) { return slot.week != 0 && slot.health == 0; }

void SatellitePosition(const EFileGpsRecord& slot, double t, double& x, double& y, double& z) {
    // The broadcast angles and rates are in semicircles, so multiplying by pi gives radians.
    const double m0 = slot.m0 * kPi;
    const double deltaN = double(slot.deltaN) * kPi;
    const double omega0 = slot.omega0 * kPi;
    const double omega = slot.omega * kPi;
    const double i0 = slot.i0 * kPi;
    const double omegaDot = double(slot.omegaDot) * kPi;
    const double iDot = double(slot.iDot) * kPi;
    const double e = slot.e;
    const double a = slot.sqrtA * slot.sqrtA;
    const double toe = slot.toe;

    const double n = kSqrtGm / std::pow(a, 1.5) + deltaN;
    // The time from the reference epoch is taken the short way round the week's end: t = 10 with
    // toe = 604784 gives -604774, corrected to 26 s.
    double tk = t - toe;
    if (tk > kHalfWeek) tk -= kWeek;
    if (tk < -kHalfWeek) tk += kWeek;
    const double meanAnomaly = n * tk + m0;
    double eccentricAnomaly = meanAnomaly;
    // Solves Kepler's equation by repeated substitution. The error shrinks by about a factor e per
    // pass, so seven passes are ample for nearly circular orbits.
    for (int k = 0; k < kKeplerIterations; ++k)
        eccentricAnomaly = meanAnomaly + e * std::sin(eccentricAnomaly);

    const double cosE = std::cos(eccentricAnomaly), sinE = std::sin(eccentricAnomaly);
    const double denominator = 1.0 - e * cosE;
    const double sinV = std::sqrt(1.0 - e * e) * sinE / denominator;
    const double cosV = (cosE - e) / denominator;
    // Argument of latitude phi = v + omega; its double angle by the addition
    // and double-angle formulas.
    const double sinPhi = sinV * std::cos(omega) + cosV * std::sin(omega);
    const double cosPhi = cosV * std::cos(omega) - sinV * std::sin(omega);
    const double sin2Phi = 2.0 * sinPhi * cosPhi;
    const double cos2Phi = cosPhi * cosPhi - sinPhi * sinPhi;
    const double du = double(slot.cuc) * cos2Phi + double(slot.cus) * sin2Phi;
    const double dr = double(slot.crc) * cos2Phi + double(slot.crs) * sin2Phi;
    const double di = double(slot.cic) * cos2Phi + double(slot.cis) * sin2Phi;

    const double r = a * denominator + dr;
    // atan2 may wrap the angle by a full turn, which does not matter because only its sine and
    // cosine are used.
    const double u = std::atan2(sinPhi, cosPhi) + du;
    const double inclination = i0 + di + iDot * tk;
    // The node is turned back by the earth's rotation since the start of the week, which makes the
    // result earth-fixed.
    const double node = omega0 + (omegaDot - kEarthRotation) * tk - kEarthRotation * toe;

    const double cosU = std::cos(u), sinU = std::sin(u);
    const double cosNode = std::cos(node), sinNode = std::sin(node);
    const double cosI = std::cos(inclination);
    x = r * cosU * cosNode - r * sinU * cosI * sinNode;
    y = r * cosU * sinNode + r * sinU * cosI * cosNode;
    z = r * sinU * std::sin(inclination);
}

void StoreElevationAzimuth(rawdata& satellite, double xr, double yr, double zr, double xs, double ys,
                           double zs) {
    const double elevation = GeocentricElevation(xr, yr, zr, xs, ys, zs) * kRadiansToDegrees;
    const double azimuth = SatelliteAzimuth(xr, yr, zr, xs, ys, zs);
    // A NaN fails both comparisons and is stored as 0. Fractions are dropped: 45.9 gives 45.
    satellite.elevation = (elevation >= 0 && elevation <= 90) ? uint8_t(int(elevation)) : 0;
    // Halving makes the azimuth fit a byte: 359.9 gives 179.
    satellite.azimuth = (azimuth >= 0 && azimuth <= 360) ? uint8_t(int(azimuth) / 2) : 0;
}

void SatElevAz(const GpsEphemerisTable& table, ObservationEpoch& epoch) {
    const double xr = epoch.record.x, yr = epoch.record.y, zr = epoch.record.z;
    const double radius = std::sqrt(xr * xr + yr * yr + zr * zr);
    // The negated form also rejects a NaN radius, which would pass two plain out-of-range tests.
    if (!(radius >= kMinEpochRadius && radius <= kMaxEpochRadius) || yr == 0 || zr == 0) return;
    int count = epoch.record.satCount;
    if (count > kEpochSatelliteSlots) count = kEpochSatelliteSlots;
    bool anyStatus = false;
    for (int i = 0; i < count; ++i)
        if (epoch.satellites[i].blocks[0].fixStatus >= kFixNoSolution) anyStatus = true;
    if (!anyStatus) return;
    const double epochTime = RoundToHundredths(epoch.record.time);
    for (int i = 0; i < count; ++i) {
        rawdata& satellite = epoch.satellites[i];
        // Only GPS PRNs have a slot in the table.
        if (satellite.prn < 1 || satellite.prn > kGpsEphemerisSlots) continue;
        const EFileGpsRecord& slot = table.slots[satellite.prn - 1];
        if (!SlotHasOrbit(slot)) continue;
        double xs, ys, zs;
        // The first block's range is a travel time in seconds, so the difference is the time of
        // transmission.
        SatellitePosition(slot, epochTime - satellite.blocks[0].range, xs, ys, zs);
        StoreElevationAzimuth(satellite, xr, yr, zr, xs, ys, zs);
    }
}
