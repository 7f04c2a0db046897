#include "sfile_reader.h"

#include "engine_message_id.h"
#include "raw_file.h"
#include "scan_cursor.h"

#include <string>

namespace {

enum class LineResult { kLine, kMissing, kTooLong };

// One line without its LF (and a CR before it), at most maxLength
// characters; a longer line is an error, never two lines.
LineResult ReadLine(RawFile& file, std::size_t maxLength, std::string& line) {
    line.clear();
    int c = file.ReadByte();
    if (c < 0) return LineResult::kMissing;
    for (; c >= 0 && c != '\n'; c = file.ReadByte()) {
        line.push_back(static_cast<char>(c));
        // One character of slack for a CR that the line end may carry.
        if (line.size() > maxLength + 1) return LineResult::kTooLong;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.size() > maxLength ? LineResult::kTooLong : LineResult::kLine;
}

// The column line names its sixth column RCR.
bool IsColumnLine(const std::string& line) {
    ScanCursor cursor(line.c_str());
    char word[SFileReader::kMaxLineLength + 1];
    for (int i = 0; i < 6; ++i)
        if (!cursor.Word(word, sizeof word - 1)) return false;
    return word[0] == 'R';
}

// "%4s %lu %d %8lu  %c  %3s %3s %4s %3s %13s  %8s"
bool ScanSiteLine(const std::string& line, SFileSite& site) {
    ScanCursor in(line.c_str());
    if (!in.Word(site.name, 4) || !in.Unsigned32(site.words) || !in.Int32(site.week) ||
        !in.Unsigned32(site.time, 8))
        return false;
    in.SkipSpace();
    return in.Char(site.session) && in.Word(site.receiverNumber, 3) && in.Word(site.antennaNumber, 3) &&
           in.Word(site.monthDay, 4) && in.Word(site.operatorId, 3) && in.Word(site.code, 13) &&
           in.Word(site.antennaType, 8);
}

// "<label> %f %f %f %f %f"
bool ScanReadings(const std::string& line, const char* label, SFileReadings& readings) {
    ScanCursor in(line.c_str());
    return in.Literal(label) && in.Float(readings.antennaHeight) && in.Float(readings.dryTemperature) &&
           in.Float(readings.wetTemperature) && in.Float(readings.humidity) && in.Float(readings.pressure);
}

}  // namespace

SFileReader::SFileReader(const char* path) {
    RawFile file;
    if (!file.Open(path)) {
        status_ = kMsgOpenSFile;
        return;
    }
    std::string lines[7];
    for (std::string& line : lines) {
        if (ReadLine(file, kMaxLineLength, line) != LineResult::kLine) {
            status_ = kMsgInvalidSFile;
            return;
        }
    }
    // Lines: 0 stars, 1 columns, 2 site, 3 empty, 4 reading columns, 5 BEFORE, 6 AFTER.
    SFileSite site;
    if (!IsColumnLine(lines[1]) || !ScanSiteLine(lines[2], site) ||
        !ScanReadings(lines[5], "BEFORE", site.before) || !ScanReadings(lines[6], "AFTER", site.after)) {
        status_ = kMsgInvalidSFile;
        return;
    }
    site_ = site;
    status_ = 0;
}
