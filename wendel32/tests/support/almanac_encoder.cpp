#include "almanac_encoder.h"

#include "glonass_orbit.h"

#include <cmath>
#include <cstring>

namespace {

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// An angle in semicircles brought into -1..1.
double Semicircles(double angle) {
    double wrapped = std::fmod(angle + 1.0, 2.0);
    if (wrapped < 0) wrapped += 2.0;
    return wrapped - 1.0;
}

std::string Closed(Bytes data) {
    uint16_t sum = WordSum(data);
    data.push_back(static_cast<unsigned char>(sum >> 8));
    data.push_back(static_cast<unsigned char>(sum & 0xFF));
    return std::string(data.begin(), data.end()) + "\r\n";
}

}  // namespace

Bytes GpsAlmanacRecordFromEphemeris(const EFileGpsRecord& e, int16_t health) {
    BigEndianWriter w;
    w.U32(FloatBits(static_cast<float>(e.e)));
    w.I32(e.toe);
    w.U32(FloatBits(static_cast<float>(e.i0)));
    w.U32(FloatBits(e.omegaDot));
    w.I16(0);  // health word
    w.F64(e.sqrtA);
    w.F64(Semicircles(e.omega0));
    w.F64(Semicircles(e.omega));
    w.F64(Semicircles(e.m0));
    w.U32(FloatBits(e.af0));
    w.U32(FloatBits(e.af1));
    w.I16(health);
    w.I16(static_cast<int16_t>(e.week & 0xFF));  // the almanac week's low 8 bits
    w.I16(e.week);
    w.I32(e.toe);
    w.I16(1);
    return w.Data();
}

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEarthRotation = 7.2921151467e-5;  // rad/s
constexpr double kMoscowOffset = 10800.0;           // s, Moscow time - UTC
constexpr double kNodeTimeLimit = 44100.0;          // s of the Moscow day

// `p` (ECEF at a time dt after the reference) in the ECEF frame frozen at
// the reference time.
Vector3 AtReferenceFrame(const Vector3& p, double dt) {
    const double a = kEarthRotation * dt;
    return Vector3(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z);
}

// Argument of latitude (rad) of `p` in the plane with node direction
// `node` (unit) and inclination `i`.
double ArgumentOfLatitude(const Vector3& p, const Vector3& node, double i) {
    return std::atan2(p.z / std::sin(i), p.x * node.x + p.y * node.y);
}

}  // namespace

GlonassAlmanacValues GlonassAlmanacFromEphemeris(const EFileGlonassRecord& e, int slot, int firstDay) {
    const double tb = GlonassReferenceTime(e);  // UTC s of week
    Vector3 r, v, unused;
    double clock = 0;
    GlonassSatPosition(e, r, v, clock, tb);
    const Vector3 inertial(v.x - kEarthRotation * r.y, v.y + kEarthRotation * r.x, v.z);
    const Vector3 h(r.y * inertial.z - r.z * inertial.y, r.z * inertial.x - r.x * inertial.z,
                    r.x * inertial.y - r.y * inertial.x);
    const double hNorm = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
    const double i = std::acos(h.z / hNorm);
    const double nodeAtTb = std::atan2(h.x, -h.y);
    const Vector3 node(std::cos(nodeAtTb), std::sin(nodeAtTb), 0);
    double u0 = ArgumentOfLatitude(r, node, i);
    if (u0 < 0) u0 += 2 * kPi;
    Vector3 before, after;
    GlonassSatPosition(e, before, unused, clock, tb - 600);
    GlonassSatPosition(e, after, unused, clock, tb + 600);
    double du = ArgumentOfLatitude(AtReferenceFrame(after, 600), node, i) -
                ArgumentOfLatitude(AtReferenceFrame(before, -600), node, i);
    if (du < 0) du += 2 * kPi;
    const double rate = du / 1200.0;  // rad/s
    const double period = 2 * kPi / rate;
    double sinceNode = u0 / rate;
    if (std::fmod(tb - sinceNode + kMoscowOffset, 86400.0) > kNodeTimeLimit) sinceNode += period;
    const double nodeTime = tb - sinceNode + kMoscowOffset;  // Moscow s of week
    // The planner's secular node drift over sinceNode, so that its node
    // meets this one at the reference time.
    const double semiMajor = std::cbrt(3.9860044e14 / (rate * rate));
    const double ratio = 6378136.0 / semiMajor;
    const double nodeRate = -10.0 * std::pow(ratio, 3.5) * std::cos(i) / 86400.0 / 180.0 * kPi;  // rad/s
    double lambda = nodeAtTb - (nodeRate - kEarthRotation) * sinceNode;
    lambda = std::remainder(lambda, 2 * kPi);

    GlonassAlmanacValues a;
    a.slot = static_cast<int16_t>(slot);
    a.health = 1;
    a.eccentricity = 0.0f;
    a.day = firstDay + static_cast<int>(std::floor(nodeTime / 86400.0));
    a.inclinationCorrection = static_cast<float>(i / kPi - 0.35);
    a.nodeLongitude = static_cast<float>(lambda / kPi);
    a.nodeTime = static_cast<float>(std::fmod(nodeTime, 86400.0));
    a.periodCorrection = static_cast<float>(period - 43200.0);
    return a;
}

Bytes GlonassAlmanacRecord(const GlonassAlmanacValues& v) {
    BigEndianWriter w;
    w.I16(v.slot);
    w.I16(v.health);
    w.U32(FloatBits(v.eccentricity));
    w.I32(v.day);
    w.U32(FloatBits(v.inclinationCorrection));
    w.U32(FloatBits(v.nodeLongitude));
    w.U32(FloatBits(v.nodeTime));
    w.U32(FloatBits(v.perigee));
    w.U32(FloatBits(v.periodCorrection));
    w.U32(FloatBits(v.periodRate));
    w.U32(FloatBits(v.clock));
    return w.Data();
}

std::string SalAnswer(int prn, const Bytes& r) {
    Bytes a;
    a.push_back(static_cast<unsigned char>(((prn - 1) >> 8) & 0xFF));
    a.push_back(static_cast<unsigned char>((prn - 1) & 0xFF));
    a.insert(a.end(), r.begin() + 16, r.begin() + 18);  // health word
    a.insert(a.end(), r.begin(), r.begin() + 16);       // e, toa, inclination, rate
    a.insert(a.end(), r.begin() + 18, r.begin() + 58);  // four float64, af0, af1
    a.insert(a.end(), r.begin() + 60, r.begin() + 68);  // weeks and seconds
    return "$PBVNR,SAL," + Closed(a);
}

std::string SagAnswer(int slot, const Bytes& record) {
    Bytes a;
    a.push_back(static_cast<unsigned char>((slot >> 8) & 0xFF));
    a.push_back(static_cast<unsigned char>(slot & 0xFF));
    a.insert(a.end(), record.begin(), record.end());
    return "$PBVNR,SAG," + Closed(a);
}

Bytes IonosphereRecord(const IonosphereValues& v) {
    BigEndianWriter w;
    for (float a : v.alpha) w.U32(FloatBits(a));
    for (float b : v.beta) w.U32(FloatBits(b));
    w.F64(v.a0);
    w.F64(v.a1);
    w.I32(v.utcTime);
    w.I16(v.utcWeek);
    w.I16(v.leapSeconds);
    for (int16_t u : v.unused) w.I16(u);
    w.I16(v.week);
    w.I32(v.seconds);
    w.I16(v.secondWeek);
    w.I32(v.last);
    return w.Data();
}

std::string IonAnswer(const Bytes& record) { return "$PBVNR,ION," + Closed(record); }
