/*
 * Works out the GPS week of an event and formats the event as text for the D file. The first piece
 * of that file also carries the version and receiver lines, which a flag in engine.naming keeps
 * from being repeated.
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
    // Only a step back of more than half a week counts as a new week: 5 s after 604790 s does, 100
    // s after 160 s does not. The raised week stays in the caller's headerWeek for later events.
    if (time < previousEventTime - kHalfWeek) ++headerWeek;
    return headerWeek;
}

bool FormatEventLines(DownloadEngine& engine, char eventCharacter, double time, int week, const char* text) {
    std::string lines;
    char line[512];
    if (!engine.naming.dHeaderWritten) {
        const BFileHeader& h = engine.bFile.header;
        lines = "%VER=1\r\n";
        std::snprintf(line, sizeof line, "%s%s,%s,%s,%s\r\n", "%RID=", FixedText(h.receiverType).c_str(),
                      FixedText(h.navVersion).c_str(), engine.identity.options, engine.identity.header.programText);
        lines += line;
    }
    std::snprintf(line, sizeof line, "%c %lf,%4d\r\n", eventCharacter, time, week);
    lines += line;
    lines += text;
    lines += "\r\n";
    if (!SetOutputPiece(engine.outputs, kOutputD, lines.data(), static_cast<int>(lines.size()))) return false;
    // Set only once the piece was accepted, so after a refusal the next call builds the header
    // lines again.
    engine.naming.dHeaderWritten = true;
    return true;
}
