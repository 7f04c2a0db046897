/*
 * Converts E-File records between their packed bytes and EFileRecord, in both directions from one
 * list of offsets per satellite system. The leading PRN byte decides whether the body goes through
 * MapGps, through MapGlonass or is copied as it is. Both maps are templates that take the decoder
 * or the encoder as Io, so a layout is stated once and reading and writing cannot drift apart.
 */
#include "efile_format.h"

#include "le_bytes.h"

#include <cstring>

namespace {

// Offsets within the 128-byte body.
template <class Io>
void MapGps(const Io& io, EFileGpsRecord& r) {
    // Each offset is the one before plus the size of that field: the 2-byte week puts tow at 2,
    // the 4-byte tow puts tgd at 6, and the double m0 at 38 puts e at 46.
    r.week = io.Field(0, r.week);
    r.tow = io.Field(2, r.tow);
    r.tgd = io.Field(6, r.tgd);
    r.iodc = io.Field(10, r.iodc);
    r.toc = io.Field(14, r.toc);
    r.af2 = io.Field(18, r.af2);
    r.af1 = io.Field(22, r.af1);
    r.af0 = io.Field(26, r.af0);
    r.iode = io.Field(30, r.iode);
    r.deltaN = io.Field(34, r.deltaN);
    r.m0 = io.Field(38, r.m0);
    r.e = io.Field(46, r.e);
    r.sqrtA = io.Field(54, r.sqrtA);
    r.toe = io.Field(62, r.toe);
    r.cic = io.Field(66, r.cic);
    r.crc = io.Field(70, r.crc);
    r.cis = io.Field(74, r.cis);
    r.crs = io.Field(78, r.crs);
    r.cuc = io.Field(82, r.cuc);
    r.cus = io.Field(86, r.cus);
    r.omega0 = io.Field(90, r.omega0);
    r.omega = io.Field(98, r.omega);
    r.i0 = io.Field(106, r.i0);
    r.omegaDot = io.Field(114, r.omegaDot);
    r.iDot = io.Field(118, r.iDot);
    r.accuracy = io.Field(122, r.accuracy);
    r.health = io.Field(124, r.health);
    r.spare[0] = io.Field(126, r.spare[0]);
    r.spare[1] = io.Field(127, r.spare[1]);
}

template <class Io>
void MapGlonass(const Io& io, EFileGlonassRecord& r) {
    r.week = io.Field(0, r.week);
    r.tow = io.Field(2, r.tow);
    r.dayOfPeriod = io.Field(6, r.dayOfPeriod);
    r.frameTime = io.Field(10, r.frameTime);
    r.tb = io.Field(14, r.tb);
    r.tauN = io.Field(22, r.tauN);
    r.gammaN = io.Field(26, r.gammaN);
    r.timeCorrection = io.Field(30, r.timeCorrection);
    r.x = io.Field(38, r.x);
    r.y = io.Field(46, r.y);
    r.z = io.Field(54, r.z);
    r.vx = io.Field(62, r.vx);
    r.vy = io.Field(70, r.vy);
    r.vz = io.Field(78, r.vz);
    r.ax = io.Field(86, r.ax);
    r.ay = io.Field(94, r.ay);
    r.az = io.Field(102, r.az);
    r.l1Frequency = io.Field(110, r.l1Frequency);
    r.k = io.Field(118, r.k);
    r.age = io.Field(119, r.age);
    r.health = io.Field(120, r.health);
    r.receiverSpecific = io.Field(122, r.receiverSpecific);
    r.source = io.Field(124, r.source);
    for (int i = 0; i < 3; ++i) r.spare[i] = io.Field(125 + i, r.spare[i]);
}

}  // namespace

void DecodeEFileRecord(const unsigned char* bytes, EFileRecord& record) {
    std::memset(&record, 0, sizeof record);
    // The PRN is set before the body is touched because IsGps and IsGlonass read it from the
    // record.
    record.prn = bytes[0];
    const unsigned char* body = bytes + 1;
    if (IsGps(record)) {
        MapGps(LeDecoder(body), record.gps);
    } else if (IsGlonass(record)) {
        MapGlonass(LeDecoder(body), record.glonass);
    } else {
        std::memcpy(record.body, body, kEFileBodySize);
    }
}

void EncodeEFileRecord(const EFileRecord& record, unsigned char* bytes) {
    // The maps assign to every field they visit, so encoding runs on a copy and the caller's const
    // record stays as it was.
    EFileRecord copy = record;
    bytes[0] = copy.prn;
    unsigned char* body = bytes + 1;
    if (IsGps(copy)) {
        MapGps(LeEncoder(body), copy.gps);
    } else if (IsGlonass(copy)) {
        MapGlonass(LeEncoder(body), copy.glonass);
    } else {
        // With an unknown PRN the body passes through unchanged, so decoding and encoding again
        // gives the same 129 bytes.
        std::memcpy(body, copy.body, kEFileBodySize);
    }
}
