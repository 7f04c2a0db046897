/*
 * Lays out almanac and ionosphere values as big-endian records and wraps such records into the
 * binary answers. Making a record and making an answer are separate steps, so a test can change
 * record bytes in between. SalAnswer reorders its record, SagAnswer only puts the slot in front,
 * and IonAnswer passes the record on unchanged. All three end in Closed, whose sum covers the
 * binary bytes but not the "$PBVNR" text before them.
 */
#include "almanac_encoder.h"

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
    // fmod keeps the sign of its dividend, so angles below -1 need the extra 2: -1.5 gives -0.5,
    // then 1.5, and returns 0.5. The upper end folds over: 1.0 returns -1.0.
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
    // Week 1890 is written as 98 here and in full in the next field.
    w.I16(static_cast<int16_t>(e.week & 0xFF));  // the almanac week's low 8 bits
    w.I16(e.week);
    w.I32(e.toe);
    w.I16(1);
    return w.Data();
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
    // The offsets follow the write order in GpsAlmanacRecordFromEphemeris, so a field moved there
    // must be moved here too. The record must hold at least 68 bytes; bytes 58-59 and those from
    // 68 on are not copied.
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
