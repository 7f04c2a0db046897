/*
 * Turns big-endian almanac bytes into host records and decides whether each record may be used.
 * The decoders copy fields from fixed byte offsets and test nothing, so a record needs its check
 * before its values can be relied on. The GPS check also rewrites the record, so it must run
 * before the week enters a position. No state is kept between calls.
 */
#include "almanac_records.h"

#include <cmath>
#include <cstring>

namespace vezlo {

namespace {

// Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24 as
// a signed int would overflow.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
// Bytes FF FE combine to 65534 as an int, and the narrowing cast makes that -2.
int16_t Int16At(const unsigned char* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }
int32_t Int32At(const unsigned char* p) { return static_cast<int32_t>(BigEndian32(p)); }
float FloatAt(const unsigned char* p) {
    uint32_t bits = BigEndian32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
double DoubleAt(const unsigned char* p) {
    uint64_t bits = (uint64_t(BigEndian32(p)) << 32) | BigEndian32(p + 4);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// lower <= value <= upper; false for NaN.
bool Within(double value, double lower, double upper) { return value >= lower && value <= upper; }

}  // namespace

GpsAlmanacRecord DecodeGpsAlmanacRecord(const unsigned char* b) {
    GpsAlmanacRecord r;
    r.eccentricity = FloatAt(b + 0);
    r.timeOfAlmanac = Int32At(b + 4);
    r.inclination = FloatAt(b + 8);
    r.rateOfRightAscension = FloatAt(b + 12);
    r.healthWord = Int16At(b + 16);
    // From here the doubles sit at offsets that are not multiples of 8, so the file bytes cannot
    // be read by laying a host struct over them.
    r.sqrtSemiMajorAxis = DoubleAt(b + 18);
    r.nodeLongitude = DoubleAt(b + 26);
    r.argumentOfPerigee = DoubleAt(b + 34);
    r.meanAnomaly = DoubleAt(b + 42);
    r.clockBias = FloatAt(b + 50);
    r.clockDrift = FloatAt(b + 54);
    r.health = Int16At(b + 58);
    r.almanacWeek = Int16At(b + 60);
    r.referenceWeek = Int16At(b + 62);
    r.referenceSeconds = Int32At(b + 64);
    r.spare = Int16At(b + 68);
    return r;
}

GlonassAlmanacRecord DecodeGlonassAlmanacRecord(const unsigned char* b) {
    GlonassAlmanacRecord r;
    r.slot = Int16At(b + 0);
    r.health = Int16At(b + 2);
    r.eccentricity = FloatAt(b + 4);
    r.almanacDay = Int32At(b + 8);
    r.inclinationCorrection = FloatAt(b + 12);
    r.nodeLongitude = FloatAt(b + 16);
    r.nodeTime = FloatAt(b + 20);
    r.argumentOfPerigee = FloatAt(b + 24);
    r.periodCorrection = FloatAt(b + 28);
    r.periodRate = FloatAt(b + 32);
    r.clockCorrection = FloatAt(b + 36);
    return r;
}

int32_t ResolveAlmanacWeek(int32_t almanacWeek, int32_t referenceWeek) {
    // The mask keeps the difference modulo 256, also when it is negative. Stored week 250 against
    // reference 2300 gives -2050, masked to 254, then -2, so the week is 2298.
    int32_t d = (almanacWeek - referenceWeek) & 255;
    if (d >= 128) d -= 256;
    int32_t week = referenceWeek + d;
    // 1024 is a multiple of 256, so the low 8 bits stay the same and resolving an already resolved
    // week gives the same result.
    if (week <= 512) week += 1024;
    return week;
}

int CheckGpsAlmanacRecord(GpsAlmanacRecord& r) {
    if (r.referenceWeek < 0) return kRecordInvalid;
    // Written as a negated comparison so that NaN fails. A negative value passes here and is set
    // to 0 below.
    if (!(r.eccentricity <= 0.03)) return kRecordInvalid;
    if (r.timeOfAlmanac < 0 || r.timeOfAlmanac > 602112) return kRecordInvalid;
    if (!Within(r.sqrtSemiMajorAxis, 2000.0, 8000.0)) return kRecordInvalid;
    if (!Within(r.inclination, 0.23, 0.37)) return kRecordInvalid;
    if (!Within(r.nodeLongitude, -1.0, 1.0) || !Within(r.argumentOfPerigee, -1.0, 1.0) ||
        !Within(r.meanAnomaly, -1.0, 1.0)) {
        return kRecordInvalid;
    }
    // The rate enters every propagated position; a NaN or infinite rate
    // would spread into every angle drawn.
    if (!std::isfinite(r.rateOfRightAscension)) return kRecordInvalid;

    if (r.eccentricity < 0.0f) r.eccentricity = 0.0f;
    r.almanacWeek = ResolveAlmanacWeek(r.almanacWeek, r.referenceWeek);
    return (r.health == 63 || r.healthWord != 0) ? kRecordUnhealthy : kRecordHealthy;
}

// Health has the opposite sense to the GPS fields: zero means unhealthy here. The record is left
// unchanged, so a negative eccentricity is rejected.
int CheckGlonassAlmanacRecord(const GlonassAlmanacRecord& r) {
    if (r.almanacDay < 1 || r.almanacDay > 1461) return kRecordInvalid;
    if (r.slot < 1 || r.slot > 24) return kRecordInvalid;
    if (!Within(r.eccentricity, 0.0, 0.03)) return kRecordInvalid;
    if (!Within(r.nodeTime, 0.0, 44100.0)) return kRecordInvalid;
    if (!Within(r.nodeLongitude, -1.0, 1.0)) return kRecordInvalid;
    if (!Within(r.inclinationCorrection, -0.07, 0.07)) return kRecordInvalid;
    if (!Within(r.periodCorrection, -3600.0, 3600.0)) return kRecordInvalid;
    if (!Within(r.periodRate, -0.004, 0.004)) return kRecordInvalid;
    if (!Within(r.argumentOfPerigee, -1.0, 1.0)) return kRecordInvalid;
    if (!Within(r.clockCorrection, -0.002, 0.002)) return kRecordInvalid;
    return r.health != 0 ? kRecordHealthy : kRecordUnhealthy;
}

}  // namespace vezlo
