/*
 * Turns receiver bytes at fixed offsets into the raw-file structures, reading numbers through
 * StreamFields in the byte order the caller names. ReadStreamEpoch checks the length and the check
 * byte, then hands the satellite blocks to ReadStreamObservationBlock and the trailing record to
 * ReadEpochRecordFields. A GLONASS ephemeris takes two steps, ReadStreamGlonassEphemeris and then
 * BuildGlonassEFileRecord on its result, while a GPS one is read straight into its file layout. No
 * state is kept between calls. Apart from ReadStreamEpoch the readers get no length, so the caller
 * must supply a full record.
 */
#include "stream_records.h"

#include "glonass_dates.h"
#include "gps_time.h"
#include "record_checks.h"
#include "stream_fields.h"
#include "wendel32.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kSatelliteHeadBytes = 5;  // index, PRN, elevation, azimuth / 2, channel
constexpr int kEpochRecordBytes = 54;
constexpr double kMoscowOffset = 10800.0;  // s

}  // namespace

void ReadStreamObservationBlock(const unsigned char* bytes, bool littleEndian, RawObsBlock& block) {
    StreamFields f(bytes, littleEndian);
    block = RawObsBlock();
    block.warning = f.U8(0);
    block.fixStatus = f.U8(1);
    block.quality = f.U8(2);
    block.snr = f.U8(3);
    block.receiverByte = f.U8(4);
    block.phase = f.F64(5);
    block.range = f.F64(13);
    block.doppler = f.I32(21);
    uint32_t word = f.U32(25);
    // Example: the word 0x0580012C gives status 5; bit 23 is set and the magnitude is 0x12C = 300,
    // so the correction becomes -3.00 m.
    block.statusWord = static_cast<int16_t>(word >> 24);
    // Range correction: cm, bit 23 the sign, bits 22..0 the magnitude.
    double magnitude = static_cast<double>(word & 0x7FFFFF) / 100.0;
    block.rangeCorrection = static_cast<float>(word & 0x800000 ? -magnitude : magnitude);
}

void ReadEpochRecordFields(const unsigned char* record, bool littleEndian, BFileEpoch& epoch) {
    StreamFields f(record, littleEndian);
    // Milliseconds to seconds, so 345600500 becomes 345600.5. Bytes 4 to 7 of the record are
    // passed over.
    epoch.time = f.I32(0) / 1000.0;
    epoch.x = f.F64(8);
    epoch.y = f.F64(16);
    epoch.z = f.F64(24);
    epoch.clockOffset = f.F32(32);
    epoch.vx = f.F32(36);
    epoch.vy = f.F32(40);
    epoch.vz = f.F32(44);
    epoch.clockDrift = f.F32(48);
    epoch.pdop = f.U16(52);
}

int ReadStreamEpoch(int type, int count, const unsigned char* body, int length, bool littleEndian,
                    BFileEpoch& epoch, rawdata satellites[kStreamEpochSlots]) {
    const int blocks = type == 1 ? 1 : 3;
    // A satellite record takes 5 + 29 = 34 bytes for type 1 and 5 + 3 * 29 = 92 for any other
    // type. Eight satellites of type 1 therefore need 34 * 8 + 54 + 1 = 327 bytes.
    const int recordBytes = kSatelliteHeadBytes + blocks * kStreamObservationBlockBytes;
    // The count is bounded before anything is indexed with it. A count of 0 is accepted when the
    // body is just the epoch record and its check byte, 55 bytes.
    if (count < 0 || count > kStreamEpochSlots || length != recordBytes * count + kEpochRecordBytes + 1)
        return kAnswerTransferFault;
    const unsigned char* epochRecord = body + recordBytes * count;
    // The sum covers the epoch record alone, not the satellite records before it. Both refusals
    // return before `satellites` or `epoch` is written, so the caller's previous values survive
    // them.
    if (ByteSum8(epochRecord, kEpochRecordBytes) != epochRecord[kEpochRecordBytes]) return kAnswerChecksum;

    for (int i = 0; i < kStreamEpochSlots; ++i) satellites[i] = rawdata();
    // Indices count down to 0 within an epoch; an index that does not
    // (a new run) starts the slots again.
    int slot = 0;
    int previousIndex = -1;
    for (int i = 0; i < count; ++i) {
        const unsigned char* record = body + recordBytes * i;
        int index = record[0];
        // Indices 2, 1, 0 fill slots 0, 1, 2; a following 1 is not below 0, so it goes to slot 0
        // and writes over what is there. The slot never exceeds i, which keeps it inside the
        // array.
        if (i > 0 && index >= previousIndex) slot = 0;
        previousIndex = index;
        rawdata& sat = satellites[slot++];
        sat.prn = record[1];
        sat.elevation = record[2];
        // Stored as received, still half the azimuth.
        sat.azimuth = record[3];
        sat.channel = record[4];
        for (int b = 0; b < blocks; ++b)
            ReadStreamObservationBlock(record + kSatelliteHeadBytes + b * kStreamObservationBlockBytes,
                                       littleEndian, sat.blocks[b]);
    }

    ReadEpochRecordFields(epochRecord, littleEndian, epoch);
    epoch.satCount = static_cast<int8_t>(count);
    return kAnswerDone;
}

bool EpochHasGpsRanges(const rawdata* satellites, int count) {
    for (int i = 0; i < count; ++i) {
        double range = satellites[i].blocks[0].range;
        // The two systems are tested against opposite sides of 1 s: 0.07 s counts for a GPS PRN
        // but not for a GLONASS one. A range of 0 counts for neither, and an empty list gives
        // false.
        if (IsGpsPrn(satellites[i].prn) && range > 0 && range < 1) return true;
        if (IsGlonassPrn(satellites[i].prn) && range > 1) return true;
    }
    return false;
}

void ReadStreamGlonassEphemeris(const unsigned char* bytes, bool littleEndian, StreamGlonassEphemeris& out) {
    StreamFields f(bytes, littleEndian);
    out.frameTime = f.U32(0);
    out.dayInPeriod = f.I16(4);
    out.tb = f.U32(6);
    out.gammaN = f.F32(10);
    out.tauN = f.F32(14);
    out.x = f.F64(18);
    out.y = f.F64(26);
    out.z = f.F64(34);
    out.vx = f.F32(42);
    out.vy = f.F32(46);
    out.vz = f.F32(50);
    out.ax = f.F32(54);
    out.ay = f.F32(58);
    out.az = f.F32(62);
    out.timeCorrection = f.F64(66);
    out.age = f.U8(74);
    out.receiverByte = f.U8(75);
    out.health = f.U8(76);
    out.k = f.I8(77);
    out.slot = f.I16(78);
}

// Dates the frame time in GPS week and seconds, then copies the ephemeris in metres. A refused day
// returns before `out` or `reference` is touched.
bool BuildGlonassEFileRecord(const StreamGlonassEphemeris& in, EFileGlonassRecord& out, DayReference& reference) {
    if (in.dayInPeriod < 1 || in.dayInPeriod > 1461) return false;
    int year = 0, dayOfYear = 0;
    GlonassDayToDate(in.dayInPeriod, year, dayOfYear);
    // The frame time as UTC: Moscow time less 3 h, on the day before when
    // that goes below midnight.
    double utc = static_cast<double>(in.frameTime) - kMoscowOffset;
    // A frame time of 3600 gives -7200, which becomes 79200, 22:00 of the day before. On day 1 of
    // a year this steps to the last day of the previous year, and the lowered year is also what
    // CalendarToGps receives.
    if (utc < 0) {
        utc += kSecondsPerDay;
        if (--dayOfYear < 1) dayOfYear = YearLength(--year);
    }
    // Example: frame time 50000 is 39200 s UTC, which splits into 10 h, 53 min and 20 s.
    int hour = static_cast<int>(utc / 3600);
    int minute = static_cast<int>((utc - hour * 3600.0) / 60);
    double second = utc - hour * 3600.0 - minute * 60.0;
    int week = 0;
    double secondsOfWeek = 0;
    CalendarToGps(year, dayOfYear, hour, minute, second, week, secondsOfWeek);
    // Whole days into the GPS week, counted from 0: 212000 s gives day 2.
    reference.dayOfWeek = static_cast<int>(std::floor(secondsOfWeek / kSecondsPerDay));
    reference.secondsOfDay = utc;

    std::memset(&out, 0, sizeof out);
    out.week = static_cast<int16_t>(week);
    out.tow = static_cast<uint32_t>(secondsOfWeek);
    // The day, frame time and tb stay in Moscow time as received; just the week, tow and
    // `reference` come from the shifted time.
    out.dayOfPeriod = in.dayInPeriod;
    out.frameTime = in.frameTime;
    out.tb = in.tb;
    out.tauN = in.tauN;
    out.gammaN = in.gammaN;
    out.timeCorrection = in.timeCorrection;
    // km, km/s, km/s2 -> m, m/s, m/s2
    out.x = in.x * 1000, out.y = in.y * 1000, out.z = in.z * 1000;
    out.vx = in.vx * 1000.0, out.vy = in.vy * 1000.0, out.vz = in.vz * 1000.0;
    out.ax = in.ax * 1000.0, out.ay = in.ay * 1000.0, out.az = in.az * 1000.0;
    // The L1 carrier in Hz, with 562.5 kHz between channels: k = -7 gives 1598062500.
    out.l1Frequency = std::trunc(1.602e9 + in.k * 562500.0);
    out.k = in.k;
    out.age = in.age;
    // Written as 0 whatever in.health holds; this function does not test that field.
    out.health = 0;
    out.receiverSpecific = in.receiverByte;
    out.source = 2;
    return true;
}

// The offsets come from EFileGpsRecord itself, so its member layout must match the received bytes.
// Moving or resizing a member there changes what is read here.
void ReadStreamGpsEphemeris(const unsigned char* bytes, bool littleEndian, EFileGpsRecord& out) {
    StreamFields f(bytes, littleEndian);
    std::memset(&out, 0, sizeof out);
#define GPS_FIELD(name, read) out.name = f.read(static_cast<int>(offsetof(EFileGpsRecord, name)))
    GPS_FIELD(week, I16);
    GPS_FIELD(tow, I32);
    GPS_FIELD(tgd, F32);
    GPS_FIELD(iodc, I32);
    GPS_FIELD(toc, I32);
    GPS_FIELD(af2, F32);
    GPS_FIELD(af1, F32);
    GPS_FIELD(af0, F32);
    GPS_FIELD(iode, I32);
    GPS_FIELD(deltaN, F32);
    GPS_FIELD(m0, F64);
    GPS_FIELD(e, F64);
    GPS_FIELD(sqrtA, F64);
    GPS_FIELD(toe, I32);
    GPS_FIELD(cic, F32);
    GPS_FIELD(crc, F32);
    GPS_FIELD(cis, F32);
    GPS_FIELD(crs, F32);
    GPS_FIELD(cuc, F32);
    GPS_FIELD(cus, F32);
    GPS_FIELD(omega0, F64);
    GPS_FIELD(omega, F64);
    GPS_FIELD(i0, F64);
    GPS_FIELD(omegaDot, F32);
    GPS_FIELD(iDot, F32);
    GPS_FIELD(accuracy, U16);
    GPS_FIELD(health, U16);
#undef GPS_FIELD
    // Spare bytes are copied raw, with no byte-order conversion.
    std::memcpy(out.spare, bytes + offsetof(EFileGpsRecord, spare), sizeof out.spare);
}

double StreamEventSeconds(const unsigned char* bytes, bool littleEndian, bool& glonassTime) {
    StreamFields f(bytes, littleEndian);
    uint32_t seconds = f.U32(0);
    // Example: seconds 0x80000E10 with 500000 microseconds sets glonassTime and returns 3600.5.
    // The flag bit must be masked off or it would add 2^31 seconds.
    glonassTime = (seconds & 0x80000000u) != 0;
    return static_cast<double>(seconds & 0x7FFFFFFFu) + f.I32(4) / 1e6;
}
