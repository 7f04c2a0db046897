/*
 * Builds the text of the D output one event at a time. Both formatters put the header lines in
 * front while the session's flag is unset and hand the whole piece to SetEventPiece, which sets
 * the flag. EventWeek supplies a week number and carries it forward in the caller's header week.
 */
#include "event_lines.h"

#include "download_engine.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kFirstKnownWeek = 816;
constexpr double kHalfWeek = 302400.0;  // s
}  // namespace

int EventWeek(int& headerWeek, int ephemerisWeek, double time, double previousEventTime) {
    if (headerWeek < kFirstKnownWeek && ephemerisWeek >= kFirstKnownWeek) headerWeek = ephemerisWeek;
    if (headerWeek < kFirstKnownWeek) return 0;
    // A time far below the previous one means a new week: after 604,000 s an event at 100 s lies
    // below 301,600, so week 900 becomes 901. The reference keeps the new week for later events.
    if (time < previousEventTime - kHalfWeek) ++headerWeek;
    return headerWeek;
}

namespace {

// The D-file's two header lines, once per session; empty afterwards.
std::string HeaderLines(const DownloadEngine& engine) {
    if (engine.naming.dHeaderWritten) return std::string();
    const BFileHeader& h = engine.bFile.header;
    char line[512];
    // "%RID=" is passed as an argument so that its percent sign is not read as a conversion.
    std::snprintf(line, sizeof line, "%s%s,%s,%s,%s\r\n", "%RID=", FixedText(h.receiverType).c_str(),
                  FixedText(h.navVersion).c_str(), engine.identity.options, engine.identity.header.programText);
    return std::string("%VER=1\r\n") + line;
}

bool SetEventPiece(DownloadEngine& engine, const std::string& lines) {
    // The flag is set only once the piece is accepted; after a refusal the next event brings the
    // header lines again.
    if (!SetOutputPiece(engine.outputs, kOutputD, lines.data(), static_cast<int>(lines.size()))) return false;
    engine.naming.dHeaderWritten = true;
    return true;
}

}  // namespace

bool FormatEventLines(DownloadEngine& engine, char eventCharacter, double time, int week, const char* text) {
    char line[512];
    std::snprintf(line, sizeof line, "%c %lf,%4d\r\n", eventCharacter, time, week);
    // The event text is joined outside the fixed line buffer, so its length is not cut to 512.
    return SetEventPiece(engine, HeaderLines(engine) + line + text + "\r\n");
}

bool FormatTextEventLines(DownloadEngine& engine, const std::string& timeText, int week, const std::string& rest) {
    char weekText[16];
    std::snprintf(weekText, sizeof weekText, ",%4d", week);
    return SetEventPiece(engine, HeaderLines(engine) + "C " + timeText + weekText + rest);
}
