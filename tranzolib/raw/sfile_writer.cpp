#include "sfile_writer.h"

#include <cctype>
#include <cstdarg>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine_message_id.h"
#include "gps_time.h"
#include "number_narrowing.h"
#include "parse_rinex_file.h"
#include "path_utils.h"
#include "receiver_models.h"
#include "writer_output.h"

namespace {

constexpr double kLargestReading = 1e15;  // any unit; beyond it a line would outgrow the reader
constexpr double kEpochGrid = 0.001;      // s, grid of the session start's date

// The first `count` characters of `text`, trimmed, into out (count + 1 bytes).
void CopyTrimmed(char* out, const char* text, int count) {
    StrCopyN(out, text, count + 1);
    TrimSpaces(out);
}

// A site-line text field: the first `count` characters of `text`, trimmed,
// inner white space as '_' (the reader splits at white space); when nothing
// is left, `unknown`. out holds count + 1 bytes.
void CopySiteField(char* out, const char* text, int count, const char* unknown) {
    CopyTrimmed(out, text, count);
    for (char* c = out; *c; ++c)
        if (std::isspace(static_cast<unsigned char>(*c))) *c = '_';
    if (*out == '\0') StrCopyN(out, unknown, count + 1);
}

// Receiver model word: the model that the receiver tables find in the type
// text, else the text's first 9 characters; "UNKNOWN" when empty.
void CopyReceiverType(char* out, const char* receiverType) {
    int start = 0, length = 0;
    if (MatchAnyModel(receiverType, start, length) && start >= 0 && length > 0 &&
        static_cast<size_t>(start) < std::strlen(receiverType))
        CopyTrimmed(out, receiverType + start, length < 9 ? length : 9);
    else
        CopyTrimmed(out, receiverType, 9);
    if (*out == '\0') StrCopyN(out, "UNKNOWN", 10);
}

// Columns first..last (1-based) of a text field, trimmed; two blanks when empty.
void CopyColumns(char* out, int outSize, const char* text, int first, int last) {
    size_t length = std::strlen(text);
    const char* from = static_cast<size_t>(first - 1) < length ? text + first - 1 : "";
    CopyTrimmed(out, from, last - first + 1 < outSize - 1 ? last - first + 1 : outSize - 1);
    if (*out == '\0') StrCopyN(out, "  ", outSize);
}

float Reading(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kLargestReading) return 0;
    return NarrowToFloat(value);
}

// A calendar time that names a real instant of the GPS era.
bool IsUsableStart(const ObsTime& t) {
    return t.year >= 1980 && t.year <= 2099 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
           t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && std::isfinite(t.seconds) &&
           t.seconds >= 0 && t.seconds < 61;
}

// Plain or Compact RINEX: only the header is wanted, and the two lines that
// open a Compact file carry no observation label, so the plain reader takes
// both kinds alike.
bool ReadObservationHeader(const char* path, ObsHeader& header) {
    CParseRinexFile reader(path);
    return reader.IsOpen() && reader.ReadHeader(-1) == 0 && reader.GetSavedHeader(header) == 0;
}

// Index of the first of the header's types that begins with `code`, or -1.
int TypeIndex(const MetHeader& header, const char* code) {
    for (int i = 0; i < header.typeCount && i < kMetMaxTypes; ++i)
        if (std::strncmp(header.sensors[i].code, code, 2) == 0) return i;
    return -1;
}

// One printf-style line of the S-File, CR LF added; false on a write error.
// Every field is bounded (texts by their arrays, readings below 1e15), so
// no line comes near the buffer.
bool PrintLine(WriterOutput& out, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
bool PrintLine(WriterOutput& out, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return false;
    if (length >= static_cast<int>(sizeof line)) length = static_cast<int>(sizeof line) - 1;
    return out.Line(line, length);
}

}  // namespace

void TakeObservationHeader(const ObsHeader& h, SFileSiteData& site) {
    CopySiteField(site.code, h.program, 13, "_____________");
    CopySiteField(site.name, h.markerName, 4, "____");
    CopySiteField(site.operatorId, h.observer, 3, "___");
    CopySiteField(site.antennaNumber, h.antennaNumber, 3, "___");
    CopySiteField(site.receiverNumber, h.receiverNumber, 3, "___");
    CopySiteField(site.antennaType, h.antennaType, 19, "UNKNOWN");
    site.before.antennaHeight = Reading(h.antennaDelta[0]);
    site.week = 0;
    site.time = 0;
    if (IsUsableStart(h.firstObs)) {
        int week = 0;
        double seconds = 0;
        DateToGps(h.firstObs.year, h.firstObs.month, h.firstObs.day, h.firstObs.hour, h.firstObs.minute,
                  h.firstObs.seconds, week, seconds);
        if (week >= 0 && seconds >= 0 && seconds < kSecondsPerWeek) {
            site.week = week;
            site.time = seconds;
        }
    }
    CopyReceiverType(site.receiverType, h.receiverType);
    CopyColumns(site.navVersion, sizeof site.navVersion, h.receiverVersion, 1, 9);
    CopyColumns(site.channelText, sizeof site.channelText, h.receiverVersion, 11, 19);
}

SFileWriter::SFileWriter(const char* metPath) : reader_(metPath ? metPath : "") {
    int open = reader_.GetOpenStatus();
    status_ = open == kNavMetOpened ? 0 : open == kNavMetNotOpened ? kMsgOpenMetFile : kMsgInvalidMetFile;
}

void SFileWriter::TakeReadings(SFileSiteData& site) {
    MetHeader header;
    if (status_ != 0 || reader_.ReadHeader() != kNavMetHeaderOk || !reader_.GetHeader(header)) return;
    const int pressure = TypeIndex(header, "PR");
    const int dry = TypeIndex(header, "TD");
    const int humidity = TypeIndex(header, "HR");
    const int wet = TypeIndex(header, "ZW");
    MetRecord record;
    for (bool first = true; reader_.ReadRecord(record) == kNavMetRecordOk; first = false) {
        SFileReadings& readings = first ? site.before : site.after;
        if (pressure >= 0) readings.pressure = Reading(record.values[pressure]);
        if (dry >= 0) readings.dryTemperature = Reading(record.values[dry]);
        if (humidity >= 0) readings.humidity = Reading(record.values[humidity]);
        if (wet >= 0) readings.wetTemperature = Reading(record.values[wet]);
    }
}

int SFileWriter::Write(const char* sFilePath, const char* obsPath, int overwriteMode, WriterHost& host) {
    WriterOutput out;
    int code = out.Open(sFilePath, overwriteMode, host, ReplaceQuestion::kRawWriter, kMsgOpenSFile);
    if (code != 0) return code;

    SFileSiteData site;
    ObsHeader header;
    header.Reset();
    if (obsPath && *obsPath && ReadObservationHeader(obsPath, header)) TakeObservationHeader(header, site);
    TakeReadings(site);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    RoundEpochToInterval(site.week, site.time, kEpochGrid, year, month, day, hour, minute, second);
    std::snprintf(site.monthDay, sizeof site.monthDay, "%2.2d%2.2d", month, day);
    if (site.antennaType[0] == '\0') StrCopyN(site.antennaType, "UNKNOWN", sizeof site.antennaType);

    const SFileReadings& b = site.before;
    const SFileReadings& a = site.after;
    PrintLine(out, "%s", kSFileStarsLine);
    PrintLine(out, "%s", kSFileColumnsLine);
    PrintLine(out, kSFileSiteFormat, site.name, 0, site.week, site.time, site.session, site.receiverNumber,
              site.antennaNumber, site.monthDay, site.operatorId, site.code, site.antennaType);
    PrintLine(out, "%s", "");
    PrintLine(out, "%s", kSFileReadingsColumnsLine);
    PrintLine(out, kSFileBeforeFormat, double(b.antennaHeight), double(b.dryTemperature), double(b.wetTemperature),
              double(b.humidity), double(b.pressure));
    PrintLine(out, kSFileAfterFormat, double(a.antennaHeight), double(a.dryTemperature), double(a.wetTemperature),
              double(a.humidity), double(a.pressure));
    PrintLine(out, "%s", "");
    PrintLine(out, kSFileReceiverFormat, site.receiverType, site.navVersion, site.channelText);
    // The closing line ends the file without a line end.
    out.Bytes(kSFileClosingLine, std::strlen(kSFileClosingLine));
    return out.Close() ? 0 : kMsgWriteOutput;
}
