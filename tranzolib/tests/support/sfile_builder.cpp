/*
 * Turns a set of values into the lines of an S-File and writes them as text. SFileLines fills the
 * shared format strings, JoinLines puts in the line ends, and WriteSFile runs both and passes the
 * result to WriteText.
 */
#include "sfile_builder.h"

#include "sfile_format.h"
#include "test_files.h"

#include <cstdio>

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

std::string Readings(const char* format, const SFileReadings& r) {
    // The casts make the arguments doubles, whatever type the fields have, to suit floating-point
    // conversions.
    return Format(format, double(r.antennaHeight), double(r.dryTemperature), double(r.wetTemperature),
                  double(r.humidity), double(r.pressure));
}

}  // namespace

std::vector<std::string> SFileLines(const SFileValues& s) {
    return {
        kSFileStarsLine,
        kSFileColumnsLine,
        Format(kSFileSiteFormat, s.name.c_str(), 0, s.week, s.time, s.session, s.receiverNumber.c_str(),
               s.antennaNumber.c_str(), s.monthDay.c_str(), s.operatorId.c_str(), s.code.c_str(),
               s.antennaType.c_str()),
        "",
        kSFileReadingsColumnsLine,
        Readings(kSFileBeforeFormat, s.before),
        Readings(kSFileAfterFormat, s.after),
        "",
        Format(kSFileReceiverFormat, s.receiverType.c_str(), s.navVersion.c_str(), s.channelText.c_str()),
        kSFileClosingLine,
    };
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line end goes in front of every line but the first, so an empty list gives an empty
        // text.
        if (i > 0) text += lineEnd;
        text += lines[i];
    }
    return text;
}

void WriteSFile(const std::string& path, const SFileValues& values, const std::string& lineEnd) {
    WriteText(path, JoinLines(SFileLines(values), lineEnd));
}
