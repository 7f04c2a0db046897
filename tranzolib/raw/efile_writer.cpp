/*
 * Turns RINEX navigation records into E-File records, with one writer class for GPS and one for
 * GLONASS. A constructor opens the navigation file and keeps the outcome as a status; Write gives
 * up at once on a bad status, otherwise opens the output, reads the header and converts record by
 * record until reading or writing stops. The two conversion functions change units, signs and time
 * scales and need no file. The GLONASS writer can append, so both systems can share one E-File.
 */
#include "efile_writer.h"

#include <cmath>
#include <cstring>

#include "engine_message_id.h"
#include "gps_time.h"
#include "number_narrowing.h"
#include "rinex_base.h"
#include "nav_met_file_checks.h"
#include "rinex_date.h"
#include "writer_output.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kHalfWeek = 302400;         // s
constexpr int kMoscowOffset = 10800;      // s, Moscow time - UTC
constexpr double kTruncationGuard = 0.000001;  // s, keeps x.9999999 from losing a second
constexpr double kGlonassL1Base = 1602000000.0;  // Hz
constexpr double kGlonassL1Step = 562500.0;      // Hz per frequency channel
constexpr int kLastGlonassSlot = kLastPrn - kLastGpsPrn;  // 24

int TruncateToInt(double value) { return TruncateToField<int32_t>(value); }

// Transmission time of a GPS record (s of week): the record's own when it
// has one within a week of the week's start, else toc; a negative one is
// counted from the end of the week before.
int64_t GpsTransmissionTime(double transmissionTime, int64_t toc) {
    if (!std::isfinite(transmissionTime) || transmissionTime == DBL_MAX) return toc;
    if (transmissionTime > kSecondsPerWeek || transmissionTime < -kSecondsPerWeek) return toc;
    // A time of -7200 becomes 597600, two hours before the end of the week.
    if (transmissionTime < 0) transmissionTime += kSecondsPerWeek;
    return TruncateToInt64(transmissionTime);
}

bool WriteRecord(WriterOutput& out, const EFileRecord& record) {
    unsigned char bytes[kEFileRecordSize];
    EncodeEFileRecord(record, bytes);
    return out.Bytes(bytes, sizeof bytes);
}

// 0, or kMsgWriteOutput when a record or the close failed.
int Finish(WriterOutput& out, bool written) {
    // Close stands first in the condition so that the output is closed even after a record failed
    // to write.
    return out.Close() && written ? 0 : kMsgWriteOutput;
}

}  // namespace

// Builds the E-File body from one RINEX record. The angles arrive in radians and are divided by pi
// to give semicircles; the division is done in double, and only the quotient is narrowed where the
// field is a float. The week starts as that of the clock reference time and is corrected at the
// end.
EFileGpsRecord GpsEphemerisFromRinex(const NavGPSRecord& r) {
    EFileGpsRecord e;
    std::memset(&e, 0, sizeof e);
    int week = 0;
    double seconds = 0;
    DateToGps(RinexFullYear(r.year), r.month, r.day, r.hour, r.minute, r.second, week, seconds);
    // toc is taken as an unsigned count of seconds.
    int64_t toc = static_cast<uint32_t>(TruncateToInt64(seconds + kTruncationGuard));
    e.toc = static_cast<int32_t>(static_cast<uint32_t>(toc));
    e.af0 = NarrowToFloat(r.clockBias);
    e.af1 = NarrowToFloat(r.clockDrift);
    e.af2 = NarrowToFloat(r.clockDriftRate);
    // Only the low byte is kept, which holds iode in 0..255.
    e.iode = TruncateToInt(r.iode) & 0xFF;
    e.crs = NarrowToFloat(r.crs);
    e.cuc = NarrowToFloat(r.cuc);
    e.cus = NarrowToFloat(r.cus);
    e.cic = NarrowToFloat(r.cic);
    e.cis = NarrowToFloat(r.cis);
    e.crc = NarrowToFloat(r.crc);
    e.e = r.e;
    e.sqrtA = r.sqrtA;
    e.deltaN = NarrowToFloat(r.deltaN / kPi);
    e.m0 = r.m0 / kPi;
    e.omega0 = r.omega0 / kPi;
    e.i0 = r.i0 / kPi;
    e.omega = r.omega / kPi;
    e.omegaDot = NarrowToFloat(r.omegaDot / kPi);
    e.iDot = NarrowToFloat(r.iDot / kPi);
    e.toe = TruncateToInt(r.toe);
    e.accuracy = TruncateToField<uint16_t>(r.svAccuracy);
    e.health = TruncateToField<uint16_t>(r.svHealth);
    e.iodc = TruncateToInt(r.iodc);
    e.tgd = NarrowToFloat(r.tgd);
    int64_t tow = GpsTransmissionTime(r.transmissionTime, toc);
    e.tow = static_cast<int32_t>(tow);
    // The week of the transmission: toc may lie half a week or more away.
    if (toc - tow > kHalfWeek) ++week;
    // Example: toc is 0 in week 2000 and the message was sent two hours earlier, at tow 597600.
    // The difference exceeds 302400, so the week stored beside tow is 1999. The test above covers
    // the opposite case, toc late in one week and tow early in the next.
    if (tow - toc > kHalfWeek) --week;
    e.week = static_cast<int16_t>(week);
    return e;
}

EFileGlonassRecord GlonassEphemerisFromRinex(const NavGLORecord& r, double version, double corrToSystemTime) {
    EFileGlonassRecord g;
    std::memset(&g, 0, sizeof g);
    // The version decides two signs: up to 2.0 gammaN is negated and corrToSystemTime taken as it
    // is, later (2.1 included) the other way round. The clock offset is negated for both.
    bool upToVersion2 = version <= 2.0;
    g.tauN = NarrowToFloat(-r.minusTauN);
    g.gammaN = NarrowToFloat(upToVersion2 ? -r.gammaN : r.gammaN);

    int year = RinexFullYear(r.year);
    int week = 0;
    double seconds = 0;
    DateToGps(year, r.month, r.day, r.hour, r.minute, r.second, week, seconds);
    int mjd = 0;
    double fraction = 0;
    GpsToMjd(week, seconds, mjd, fraction);
    // The day fraction loses a hair of the time (21:00:00 comes back as
    // 75599.99999999997 s); on the microsecond grid tb lands on the Moscow
    // day that frameTime and dayOfPeriod name, not a hair before its start.
    double utcSecondsOfDay = std::round(fraction * kSecondsPerDay * 1e6) / 1e6;
    MjdToGps(mjd, fraction, week, seconds);

    // The way through the day fraction can leave seconds just below a whole second, which the
    // guard makes good before truncation. Saturday 22:00 UTC is 597600; with the Moscow offset it
    // is 608400, so it becomes 3600 of the next week.
    int64_t tow = TruncateToInt64(seconds + kTruncationGuard) + kMoscowOffset;
    if (tow > kSecondsPerWeek) {
        tow -= kSecondsPerWeek;
        ++week;
    }
    g.week = static_cast<int16_t>(week);
    g.tow = static_cast<uint32_t>(tow);

    // The first year of the period is the leap year, so each later year has one extra day before
    // it: 1 January 2021 gives 365 + 1 + 1 = 367, after the 366 days of 2020.
    int yearInPeriod = year % 4;
    int64_t dayOfPeriod = int64_t(yearInPeriod) * 365 + (yearInPeriod != 0 ? 1 : 0) +
                          DayOfYear(year, r.month, r.day);
    // Near 80000 a float has steps of 1/128 s, so a time a microsecond short of a whole second
    // rounds up to it before the truncation.
    int64_t frameTime = TruncateToInt64(NarrowToFloat(utcSecondsOfDay)) + kMoscowOffset;
    // 21:00 UTC is Moscow midnight: 75600 + 10800 = 86400 becomes 0 and the day advances. tb wraps
    // at the same point below but keeps its fraction of a second; its day is the one counted here.
    if (frameTime > kSecondsPerDay - 1) {
        frameTime -= kSecondsPerDay;
        ++dayOfPeriod;
    }
    g.dayOfPeriod = static_cast<int32_t>(dayOfPeriod);
    g.frameTime = static_cast<uint32_t>(frameTime);
    double tb = utcSecondsOfDay + kMoscowOffset;
    if (tb >= kSecondsPerDay) tb -= kSecondsPerDay;
    g.tb = tb;

    // RINEX gives kilometres, the E-File metres; velocity and acceleration scale alike.
    g.x = r.x * 1000;
    g.y = r.y * 1000;
    g.z = r.z * 1000;
    g.vx = r.vx * 1000;
    g.vy = r.vy * 1000;
    g.vz = r.vz * 1000;
    g.ax = r.ax * 1000;
    g.ay = r.ay * 1000;
    g.az = r.az * 1000;
    g.health = TruncateToField<uint16_t>(r.health);
    g.k = TruncateToField<int8_t>(r.frequencyNumber);
    g.age = TruncateToField<uint8_t>(r.ageOfOperation);
    g.timeCorrection = upToVersion2 ? corrToSystemTime : -corrToSystemTime;
    // Uses the channel already narrowed into g.k, so frequency and stored channel agree: k = -4
    // gives 1599750000 Hz.
    g.l1Frequency = kGlonassL1Base + g.k * kGlonassL1Step;
    g.source = 2;
    return g;
}

GpsEFileWriter::GpsEFileWriter(const char* navPath) : reader_(navPath ? navPath : "") {
    int open = reader_.GetOpenStatus();
    // Any result other than opened or not opened is reported as an invalid navigation file.
    status_ = open == kNavMetOpened ? 0 : open == kNavMetNotOpened ? kMsgOpenNavFile : kMsgInvalidNavFile;
}

int GpsEFileWriter::Write(const char* eFilePath, int overwriteMode, WriterHost& host) {
    if (status_ != 0) return status_;
    WriterOutput out;
    int code = out.Open(eFilePath, overwriteMode, host, ReplaceQuestion::kRawWriter, kMsgOpenEFile);
    if (code != 0) return code;
    if (reader_.ReadHeader() != kNavMetHeaderOk) return kMsgInvalidNavFile;
    NavGPSRecord navRecord;
    bool written = true;
    // The first result other than kNavMetRecordOk ends the loop, and the records written up to
    // then stay in the file. A skipped PRN leaves the written flag true, so the loop goes on.
    while (written && reader_.ReadRecord(navRecord) == kNavMetRecordOk) {
        if (!IsGpsPrn(navRecord.prn)) continue;
        EFileRecord record;
        std::memset(&record, 0, sizeof record);
        record.prn = static_cast<uint8_t>(navRecord.prn);
        record.gps = GpsEphemerisFromRinex(navRecord);
        written = WriteRecord(out, record);
    }
    return Finish(out, written);
}

GlonassEFileWriter::GlonassEFileWriter(const char* navPath) : reader_(navPath ? navPath : "") {
    int open = reader_.GetOpenStatus();
    status_ = open == kNavMetOpened       ? 0
              : open == kNavMetNotOpened ? kMsgOpenGlonassNavFile
                                         : kMsgInvalidGlonassNavFile;
}

int GlonassEFileWriter::Write(const char* eFilePath, bool append, int overwriteMode, WriterHost& host) {
    if (status_ != 0) return status_;
    WriterOutput out;
    // Appending bypasses the overwrite procedure: overwriteMode and host are then not used.
    int code = append ? out.OpenForAppend(eFilePath, kMsgOpenEFile)
                      : out.Open(eFilePath, overwriteMode, host, ReplaceQuestion::kRawWriter, kMsgOpenEFile);
    if (code != 0) return code;
    NavGLOHeader header;
    // The header must be read before the records because its version and time correction go into
    // every conversion.
    if (reader_.ReadHeader() != kNavMetHeaderOk || !reader_.GetHeader(header)) return kMsgInvalidGlonassNavFile;
    NavGLORecord navRecord;
    bool written = true;
    while (written && reader_.ReadRecord(navRecord) == kNavMetRecordOk) {
        // Checked before the shift to a PRN: slots 1..24 become 33..56, for example slot 5 becomes
        // 37, and a slot outside that range would get a number of no GLONASS satellite.
        if (navRecord.slot < 1 || navRecord.slot > kLastGlonassSlot) continue;
        EFileRecord record;
        std::memset(&record, 0, sizeof record);
        record.prn = static_cast<uint8_t>(navRecord.slot + kLastGpsPrn);
        record.glonass = GlonassEphemerisFromRinex(navRecord, header.version, header.corrToSystemTime);
        written = WriteRecord(out, record);
    }
    return Finish(out, written);
}
