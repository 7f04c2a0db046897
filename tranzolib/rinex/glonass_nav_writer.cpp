/*
 * Turns the GLONASS records of an E-File into a RINEX navigation file, reading the E-File from its
 * start twice. WriteHeader looks ahead to the first GLONASS record for the correction line; Run
 * then goes back to record 0 and prints the GLONASS records through WriteRecord.
 * GlonassRecordEpoch settles the UTC date of a record, which its time of day alone leaves open.
 * The constructor's status_ gates Run, and an error ends the record loop but the output is still
 * closed.
 */
#include "glonass_nav_writer.h"

#include <cstdint>

#include "engine_message_id.h"
#include "gps_time.h"
#include "nav_record_line.h"
#include "rinex_header_line.h"
#include "rinex_labels.h"

namespace {
constexpr int kMoscowOffset = 10800;  // s, Moscow time - UTC
constexpr int kHalfDay = 43200;       // s
constexpr double kDateGrid = 0.001;   // s, grid of every printed epoch time
}  // namespace

GlonassEpoch GlonassRecordEpoch(const EFileGlonassRecord& r) {
    // tb in UTC seconds of day (0..86400 for a valid tb).
    double tb = r.tb - kMoscowOffset;
    // A Moscow time before 03:00 lies in the UTC day before: a record tb of 900 gives -9900, then
    // 76500 (21:15 UTC).
    if (tb < 0) tb += kSecondsPerDay;
    const int64_t dayTime = r.tow % kSecondsPerDay;
    double seconds = double(int64_t(r.tow) - dayTime) + tb;
    // With dayTime 86000 and tb 900, 44100 < 86000 moves the epoch to the next day. With dayTime
    // 100 and tb 85500, 43300 < 85500 moves it to the day before.
    if (tb + kHalfDay < dayTime) seconds += kSecondsPerDay;
    if (dayTime + kHalfDay < tb) seconds -= kSecondsPerDay;
    int week = r.week;
    // The day shift can leave the week: on the week's first day, 85500 - 86400 gives -900, which
    // becomes 603900 s of the week before.
    if (seconds < 0) {
        seconds += kSecondsPerWeek;
        --week;
    }
    if (seconds > kSecondsPerWeek) {
        seconds -= kSecondsPerWeek;
        ++week;
    }
    int mjd = 0;
    double fraction = 0;
    GpsToMjd(week, seconds, mjd, fraction);
    GlonassEpoch e{};
    MjdToDateRounded(mjd, fraction, kDateGrid, e.year, e.month, e.day, e.hour, e.minute, e.second);
    return e;
}

GlonassNavWriter::GlonassNavWriter(const NavAdditionalData& data, const char* outputPath,
                                   const char* eFilePath, int overwriteMode, WriterHost& host)
    : host_(host), data_(data), efile_(eFilePath ? eFilePath : "") {
    status_ = output_.Open(outputPath, overwriteMode, host, ReplaceQuestion::kRinexWriter,
                           kMsgOpenGlonassNavFile);
    if (status_ == kMsgOk) status_ = efile_.Status();
}

int GlonassNavWriter::Run() {
    if (status_ != kMsgOk) return status_;
    int result = WriteHeader();
    bool written = false;
    // WriteHeader has moved the reader on, so the loop must start again at record 0; going on from
    // there would lose the first GLONASS record.
    for (const EFileRecord* r = efile_.RecordAt(0); result == kMsgOk && r; r = efile_.ReadNextRecord()) {
        if (!IsGlonass(*r)) continue;
        if (!WriteRecord(r->prn, r->glonass)) result = kMsgWriteOutput;
        written = true;
    }
    // Close runs after a failure too, but its own failure counts only when nothing went wrong
    // before, so the first error is the one returned.
    if (!output_.Close() && result == kMsgOk) result = kMsgWriteOutput;
    if (result == kMsgOk && !written) result = kMsgGlonassNavNotFound;
    return result;
}

int GlonassNavWriter::WriteHeader() {
    TextLine l;
    l.Fixed(2.01, 9, 2).Blanks(11).Text("GLONASS NAVMESS DATA", 20);
    WriteHeaderLine(output_, l, GlonassNavLabelName(kGloVersionType));
    l.Clear();
    AppendRunByDate(l, host_.ProgramText().c_str(), ProgramAlign::kLeft, data_.agency.c_str(),
                    host_.LocalNow());
    WriteHeaderLine(output_, l, GlonassNavLabelName(kGloProgramRunByDate));

    // The correction of the first GLONASS record, dated by its tow.
    l.Clear();
    const EFileRecord* r = efile_.RecordAt(0);
    while (r && !IsGlonass(*r)) r = efile_.ReadNextRecord();
    if (r) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        double second = 0;
        // Only the date is printed. The extra 0.1 s keeps a tow at exactly midnight from slipping
        // into the day before through rounding.
        RoundEpochToInterval(r->glonass.week, double(r->glonass.tow) + 0.1, kDateGrid, year, month,
                             day, hour, minute, second);
        // 18 columns of date and 3 blanks put the correction at column 22, where StoreKindLine for
        // NavGLOHeader reads it. Without a GLONASS record the line carries its label alone.
        l.Int(year, 6).Int(month, 6).Int(day, 6).Blanks(3);
        AppendNavValue(l, -r->glonass.timeCorrection);
    }
    WriteHeaderLine(output_, l, GlonassNavLabelName(kGloCorrToSystemTime));
    l.Clear();
    if (!WriteHeaderLine(output_, l, GlonassNavLabelName(kGloEndOfHeader))) return kMsgWriteOutput;
    return kMsgOk;
}

bool GlonassNavWriter::RecordLine(const TextLine& line) {
    return output_.Line(line.Chars(), line.Length());
}

bool GlonassNavWriter::WriteRecord(int prn, const EFileGlonassRecord& r) {
    const GlonassEpoch epoch = GlonassRecordEpoch(r);
    // Message frame time in UTC seconds of day. Signed: a Moscow time before
    // 03:00 belongs to the UTC day before.
    int64_t frameTime = int64_t(r.frameTime) - kMoscowOffset;
    if (frameTime < 0) frameTime += kSecondsPerDay;

    TextLine l;
    // The file counts satellites by slot: PRN 33 becomes 1, PRN 56 becomes 24.
    l.Int(prn - kLastGpsPrn, 2).Int(epoch.year % 100, 3);
    l.Int(epoch.month, 3).Int(epoch.day, 3).Int(epoch.hour, 3).Int(epoch.minute, 3);
    l.Fixed(epoch.second, 5, 1);
    AppendNavValue(l, -double(r.tauN));
    AppendNavValue(l, r.gammaN);
    AppendNavValue(l, double(frameTime));
    RecordLine(l);
    // Dividing by 1000 turns metres into the file's kilometres, for velocity and acceleration as
    // well.
    RecordLine(NavOrbitLine(l, r.x / 1000, r.vx / 1000, r.ax / 1000, r.health));
    RecordLine(NavOrbitLine(l, r.y / 1000, r.vy / 1000, r.ay / 1000, r.k));
    return RecordLine(NavOrbitLine(l, r.z / 1000, r.vz / 1000, r.az / 1000, r.age));
}
