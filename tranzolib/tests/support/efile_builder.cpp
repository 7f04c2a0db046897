/*
 * Supplies sample GPS and GLONASS ephemerides and packs them into E-File records. Each Add method
 * appends one PRN byte and a body to the same byte vector and returns the builder, so calls can be
 * chained and records keep the order of the calls. Write stores what has been gathered so far.
 */
#include "efile_builder.h"

#include "byte_writer.h"
#include "test_files.h"

// The issue numbers agree as in a GPS message: the low 8 bits of iodc 301 (256 + 45) equal iode
// 45.
EFileGpsRecord SampleGpsEphemeris(int week, int tow, int health) {
    EFileGpsRecord r{};
    r.week = static_cast<int16_t>(week);
    r.tow = tow;
    r.tgd = -1.1641532e-8f;
    r.iodc = 301;
    // Ends later than tow even on a multiple of 16: both 96 and 100 give 112.
    r.toc = (tow / 16 + 1) * 16;
    r.af2 = 0.0f;
    r.af1 = 3.4106051e-12f;
    r.af0 = 1.2516975e-4f;
    r.iode = 45;
    r.deltaN = 1.5e-9f;
    r.m0 = 0.31;
    r.e = 0.0123;
    r.sqrtA = 5153.6;
    r.toe = r.toc;
    r.cic = 1.1e-7f;
    r.crc = 250.5f;
    r.cis = -2.2e-8f;
    r.crs = -45.25f;
    r.cuc = -2.4e-6f;
    r.cus = 7.5e-6f;
    r.omega0 = -0.62;
    r.omega = 0.18;
    r.i0 = 0.305;
    r.omegaDot = -2.6e-9f;
    r.iDot = 1.0e-10f;
    r.accuracy = 2;
    r.health = static_cast<uint16_t>(health);
    return r;
}

// Fields not set here, such as receiverSpecific, stay zero through the empty braces.
EFileGlonassRecord SampleGlonassEphemeris(int week, uint32_t tow, double tb, int health) {
    EFileGlonassRecord r{};
    r.week = static_cast<int16_t>(week);
    r.tow = tow;
    r.dayOfPeriod = 400;
    r.frameTime = static_cast<uint32_t>(tb);
    r.tb = tb;
    r.tauN = 2.5e-5f;
    r.gammaN = 9.1e-13f;
    r.timeCorrection = -1.2e-8;
    // The three coordinates give a radius of exactly 2.5e7.
    r.x = 1.2e7;
    r.y = -1.5e7;
    r.z = 1.6e7;
    r.vx = 1200.5;
    r.vy = 2100.25;
    r.vz = -300.125;
    r.ax = 1.0e-6;
    r.ay = -2.0e-6;
    r.az = 3.0e-6;
    r.k = -3;
    // Needs k set first: channel -3 gives 1602000000 - 1687500 = 1600312500 Hz.
    r.l1Frequency = 1602000000.0 + r.k * 562500.0;
    r.age = 1;
    r.health = static_cast<uint16_t>(health);
    r.source = 2;
    return r;
}

EFileBuilder& EFileBuilder::AddGps(int prn, const EFileGpsRecord& r) {
    ByteWriter w;
    w.U8(static_cast<uint8_t>(prn));
    w.I16(r.week);
    w.I32(r.tow);
    w.F32(r.tgd);
    w.I32(r.iodc);
    w.I32(r.toc);
    w.F32(r.af2);
    w.F32(r.af1);
    w.F32(r.af0);
    w.I32(r.iode);
    w.F32(r.deltaN);
    w.F64(r.m0);
    w.F64(r.e);
    w.F64(r.sqrtA);
    w.I32(r.toe);
    w.F32(r.cic);
    w.F32(r.crc);
    w.F32(r.cis);
    w.F32(r.crs);
    w.F32(r.cuc);
    w.F32(r.cus);
    w.F64(r.omega0);
    w.F64(r.omega);
    w.F64(r.i0);
    w.F32(r.omegaDot);
    w.F32(r.iDot);
    w.U16(r.accuracy);
    w.U16(r.health);
    // Fills the body up to 128 bytes behind the PRN byte.
    w.Zeros(2);
    bytes_.insert(bytes_.end(), w.Bytes().begin(), w.Bytes().end());
    return *this;
}

EFileBuilder& EFileBuilder::AddGlonass(int prn, const EFileGlonassRecord& r) {
    ByteWriter w;
    w.U8(static_cast<uint8_t>(prn));
    w.I16(r.week);
    w.U32(r.tow);
    w.I32(r.dayOfPeriod);
    w.U32(r.frameTime);
    w.F64(r.tb);
    w.F32(r.tauN);
    w.F32(r.gammaN);
    w.F64(r.timeCorrection);
    for (double v : {r.x, r.y, r.z, r.vx, r.vy, r.vz, r.ax, r.ay, r.az}) w.F64(v);
    w.F64(r.l1Frequency);
    w.I8(r.k);
    w.U8(r.age);
    w.U16(r.health);
    w.I16(r.receiverSpecific);
    w.U8(r.source);
    // Three bytes here, since the GLONASS fields end at 125; the body is again 128 bytes long.
    w.Zeros(3);
    bytes_.insert(bytes_.end(), w.Bytes().begin(), w.Bytes().end());
    return *this;
}

// Goes around the field layouts, so a test can store a PRN that fits neither system.
EFileBuilder& EFileBuilder::AddRaw(int prn, unsigned char fill) {
    bytes_.push_back(static_cast<unsigned char>(prn));
    bytes_.insert(bytes_.end(), kEFileBodySize, fill);
    return *this;
}

void EFileBuilder::Write(const std::string& path) const { WriteBytes(path, bytes_); }
