/*
 * Writes a GPS navigation file by copying the E-File's GPS records, in file order, under a header
 * that may carry ionosphere and UTC parameters. Run checks the constructor's status_, writes the
 * header, then passes the GPS records to WriteRecord and closes the output whatever the result.
 * WriteRecord does the real conversion: it settles the weeks of toc and toe against the
 * transmission time and turns semicircles into radians. The column layout matches what
 * CNavMetRinexFile reads back.
 */
#include "gps_nav_writer.h"

#include <cstdint>

#include "engine_message_id.h"
#include "gps_time.h"
#include "nav_record_line.h"
#include "rinex_header_line.h"
#include "rinex_labels.h"

namespace {
constexpr double kPi = 3.141592653589793;  // E-File angles are semicircles
constexpr int64_t kHalfWeek = 302400;      // s
constexpr double kDateGrid = 0.001;        // s, grid of every printed epoch time
// Ionosphere values: "%12.3le".
constexpr int kIonWidth = 12;
constexpr int kIonPrecision = 3;

// One of lines 2 to 8: an orbit line and a blank.
TextLine& OrbitLine(TextLine& line, double a, double b, double c, double d) {
    // Three leading blanks and four 19-column values end at column 79; the blank fills the line to
    // 80.
    return NavOrbitLine(line, a, b, c, d).Char(' ');
}
}  // namespace

GpsNavWriter::GpsNavWriter(const NavAdditionalData& data, const char* outputPath,
                           const char* eFilePath, const char* ionFilePath, int overwriteMode,
                           WriterHost& host)
    : host_(host),
      data_(data),
      efile_(eFilePath ? eFilePath : ""),
      ionFile_(ionFilePath ? ionFilePath : "") {
    // Both readers are already constructed here. The E-File's status is taken only when the output
    // opened, so an output error comes first; the Ion-file's status is left for WriteHeader.
    status_ = output_.Open(outputPath, overwriteMode, host, ReplaceQuestion::kRinexWriter,
                           kMsgOpenNavFile);
    if (status_ == kMsgOk) status_ = efile_.Status();
}

int GpsNavWriter::Run() {
    if (status_ != kMsgOk) return status_;
    int result = WriteHeader();
    // A failed record sets result, which ends the loop at its next test. A file without GPS
    // records is still a success.
    for (const EFileRecord* r = efile_.RecordAt(0); result == kMsgOk && r; r = efile_.ReadNextRecord())
        if (IsGps(*r) && !WriteRecord(r->prn, r->gps)) result = kMsgWriteOutput;
    if (!output_.Close() && result == kMsgOk) result = kMsgWriteOutput;
    return result;
}

int GpsNavWriter::WriteHeader() {
    TextLine l;
    // 6 + 14 columns put the N of the type at column 21, the letter by which CheckType tells the
    // kinds apart.
    l.TextRight("2", 6).Blanks(14).Text("NAVIGATION DATA", 20);
    WriteHeaderLine(output_, l, NavLabelName(kNavVersionType));
    l.Clear();
    AppendRunByDate(l, host_.ProgramText().c_str(), ProgramAlign::kRight, data_.agency.c_str(),
                    host_.LocalNow());
    WriteHeaderLine(output_, l, NavLabelName(kNavProgramRunByDate));
    l.Clear();
    WriteHeaderLine(output_, l.Text(data_.comments.c_str(), 60), NavLabelName(kNavComment));
    // These lines have to come before END OF HEADER, where a reader stops looking for labels.
    if (ionFile_.Status() == kMsgOk) WriteIonosphereLines();
    l.Clear();
    if (!WriteHeaderLine(output_, l, NavLabelName(kNavEndOfHeader))) return kMsgWriteOutput;
    return kMsgOk;
}

void GpsNavWriter::WriteIonosphereLines() {
    const IonFileRecord& ion = ionFile_.Record();
    TextLine l;
    l.Blanks(2);
    // After the two blanks the 12-column values fill columns 3-14, 15-26, 27-38 and 39-50.
    for (int i = 0; i < 4; ++i) WriteRinexNumber(l, ion.alpha[i], kIonWidth, kIonPrecision);
    WriteHeaderLine(output_, l, NavLabelName(kNavIonAlpha));
    l.Clear();
    l.Blanks(2);
    for (int i = 0; i < 4; ++i) WriteRinexNumber(l, ion.beta[i], kIonWidth, kIonPrecision);
    WriteHeaderLine(output_, l, NavLabelName(kNavIonBeta));
    l.Clear();
    l.Blanks(3);
    AppendNavValue(l, ion.a0);
    AppendNavValue(l, ion.a1);
    // The two 19-column reals end at column 41, so the time fills columns 42-50 and the week
    // 51-59; the blank completes the 60 columns before the label.
    l.Int(ion.utcReferenceTime, 9).Int(ion.utcReferenceWeek, 9).Char(' ');
    WriteHeaderLine(output_, l, NavLabelName(kNavDeltaUtc));
    l.Clear();
    WriteHeaderLine(output_, l.Int(ion.leapSeconds, 6), NavLabelName(kNavLeapSeconds));
}

bool GpsNavWriter::RecordLine(TextLine& line) { return output_.Line(line.Chars(), line.Length()); }

// The record's times are read as unsigned 32-bit seconds of week, as the
// receiver gives them.
bool GpsNavWriter::WriteRecord(int prn, const EFileGpsRecord& r) {
    const uint32_t tow = static_cast<uint32_t>(r.tow);
    const uint32_t toc = static_cast<uint32_t>(r.toc);
    const uint32_t toe = static_cast<uint32_t>(r.toe);

    // toc may lie in the week after or before the transmission. Unsigned
    // arithmetic as the receiver's values are unsigned (wraps are defined).
    int clockWeek = r.week;
    // toc is within half a week of tow. With toc 0 and tow 603000, 302400 < 603000 puts toc in the
    // next week; with toc 604784 and tow 100, 302500 < 604784 puts it in the week before.
    if (toc + uint32_t(kHalfWeek) < tow) ++clockWeek;
    else if (tow + uint32_t(kHalfWeek) < toc) --clockWeek;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    // The extra 0.01 s keeps a whole second from coming out just below itself, and disappears in
    // print because the seconds have one decimal.
    RoundEpochToInterval(clockWeek, double(toc) + 0.01, kDateGrid, year, month, day, hour, minute,
                         second);

    // The week of toe, for line 6.
    int toeWeek = r.week;
    // The same half-week rule in signed 64-bit, where the difference may be negative: toe 604784
    // and tow 100 differ by 604684, so toe belongs to the week before.
    if (int64_t(toe) - int64_t(tow) > kHalfWeek) --toeWeek;
    else if (int64_t(tow) - int64_t(toe) > kHalfWeek) ++toeWeek;

    TextLine l;
    // The second remainder keeps the result in 0..99 even for a negative year, as % takes the sign
    // of its left operand.
    l.Int(prn, 2).Char(' ').Int2(((year % 100) + 100) % 100);
    l.Int(month, 3).Int(day, 3).Int(hour, 3).Int(minute, 3).Fixed(second, 5, 1);
    AppendNavValue(l, r.af0);
    AppendNavValue(l, r.af1);
    AppendNavValue(l, r.af2).Char(' ');
    RecordLine(l);
    RecordLine(OrbitLine(l, double(uint32_t(r.iode)), r.crs, r.deltaN * kPi, r.m0 * kPi));
    RecordLine(OrbitLine(l, r.cuc, r.e, r.cus, r.sqrtA));
    RecordLine(OrbitLine(l, double(toe), r.cic, r.omega0 * kPi, r.cis));
    RecordLine(OrbitLine(l, r.i0 * kPi, r.crc, r.omega * kPi, r.omegaDot * kPi));
    // In file order these are iDot, codes on L2, week and L2 P flag; codes and flag are written as
    // 0. The week must be that of toe, not of the transmission, since toe is printed as seconds of
    // week.
    RecordLine(OrbitLine(l, r.iDot * kPi, 0, toeWeek, 0));
    RecordLine(OrbitLine(l, r.accuracy, r.health, r.tgd, double(uint32_t(r.iodc))));
    return RecordLine(OrbitLine(l, double(tow), 0, 0, 0));
}
