/*
 * Writes a meteorological file from one of two sources. Run prints the header, then asks
 * HasSFileReadings: if the S-File holds a reading, a single record is dated by its session week
 * and time, and the job's samples are not used; otherwise each sample becomes a record dated by
 * the host's local time. Both ways meet in WriteRecord, whose value order has to agree with
 * kTypes.
 */
#include "met_writer.h"

#include <initializer_list>

#include "engine_message_id.h"
#include "gps_time.h"
#include "rinex_header_line.h"
#include "rinex_labels.h"

namespace {
constexpr double kDateGrid = 0.001;  // s, grid of the S-File's session time
// The header lists the types in this order and WriteRecord prints its four values by position, so
// neither can be reordered alone.
constexpr const char* kTypes[4] = {"PR", "TD", "HR", "ZW"};

// Stays in 0..99 for negative years too: 2007 gives 7, -3 gives 97.
int TwoDigitYear(int year) { return ((year % 100) + 100) % 100; }
}  // namespace

MetWriter::MetWriter(const MetAdditionalData& data, const char* outputPath, const char* sFilePath,
                     int overwriteMode, WriterHost& host)
    : host_(host), data_(data), sfile_(sFilePath ? sFilePath : "") {
    // The S-File's status is not merged into status_; HasSFileReadings looks at it later, so a bad
    // S-File leads to the samples instead of an error.
    status_ = output_.Open(outputPath, overwriteMode, host, ReplaceQuestion::kRinexWriter,
                           kMsgOpenMetFile);
}

int MetWriter::Run() {
    if (status_ != kMsgOk) return status_;
    int result = WriteHeader();
    if (result == kMsgOk && HasSFileReadings()) {
        const SFileSite& site = sfile_.Site();
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        double second = 0;
        RoundEpochToInterval(site.week, double(site.time), kDateGrid, year, month, day, hour, minute,
                             second);
        // The cast cuts off decimals, so the small addend keeps a second stored just below a whole
        // number, such as 29.9999999999, from becoming 29. It is far below the 0.001 s grid and
        // cannot lift 59.999 to 60.
        const RecordTime t = {TwoDigitYear(year), month, day, hour, minute,
                              static_cast<int>(second + 0.00001)};
        const SFileReadings& v = site.before;
        if (!WriteRecord(t, v.pressure, v.dryTemperature, v.humidity, v.wetTemperature))
            result = kMsgWriteOutput;
    } else if (result == kMsgOk) {
        for (const dataMetCurrent& sample : data_.samples) {
            const std::tm local = host_.LocalTime(sample.time);
            // std::tm counts years from 1900 and months from 0.
            const RecordTime t = {TwoDigitYear(local.tm_year + 1900), local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour, local.tm_min, local.tm_sec};
            if (!WriteRecord(t, sample.pressure, sample.dryTemperature, sample.humidity,
                             sample.zenithWetDelay)) {
                result = kMsgWriteOutput;
                // Leaves only the loop, so the output is still closed below.
                break;
            }
        }
    }
    if (!output_.Close() && result == kMsgOk) result = kMsgWriteOutput;
    return result;
}

int MetWriter::WriteHeader() {
    TextLine l;
    l.TextRight("2", 6).Blanks(14).Text("METEOROLOGICAL DATA", 20);
    WriteHeaderLine(output_, l, MetLabelName(kMetVersionType));
    l.Clear();
    AppendRunByDate(l, host_.ProgramText().c_str(), ProgramAlign::kRight, data_.agency.c_str(),
                    host_.LocalNow());
    WriteHeaderLine(output_, l, MetLabelName(kMetProgramRunByDate));
    l.Clear();
    WriteHeaderLine(output_, l.Text(data_.comments.c_str(), 60), MetLabelName(kMetComment));
    l.Clear();
    WriteHeaderLine(output_, l.Text(data_.stationName.c_str(), 60), MetLabelName(kMetMarkerName));
    l.Clear();
    l.Int(4, 6);
    // Each code takes 6 columns with its letters last, so they stand at 11-12, 17-18, 23-24 and
    // 29-30, where ReadMetTypes looks for them.
    for (const char* type : kTypes) l.Blanks(4).Text(type, 2);
    WriteHeaderLine(output_, l, MetLabelName(kMetTypes));
    l.Clear();
    if (!WriteHeaderLine(output_, l, MetLabelName(kMetEndOfHeader))) return kMsgWriteOutput;
    return kMsgOk;
}

bool MetWriter::HasSFileReadings() const {
    if (sfile_.Status() != kMsgOk) return false;
    const SFileReadings& v = sfile_.Site().before;
    // Four zeros stand for no readings. One nonzero value is enough, so a temperature of 0 beside
    // a real pressure is kept.
    return v.pressure != 0 || v.dryTemperature != 0 || v.humidity != 0 || v.wetTemperature != 0;
}

bool MetWriter::WriteRecord(const RecordTime& t, double pressure, double dryTemperature,
                            double humidity, double zenithWetDelay) {
    TextLine l;
    l.Char(' ').Int2(t.year).Int(t.month, 3).Int(t.day, 3).Int(t.hour, 3).Int(t.minute, 3);
    l.Int(t.second, 3);
    for (double value : {pressure, dryTemperature, humidity, zenithWetDelay}) l.Fixed(value, 7, 1);
    // The date takes 18 columns and the values 4 x 7 = 28, so 34 blanks fill the line to 80.
    l.Blanks(34);
    return output_.Line(l.Chars(), l.Length());
}
