/*
 * Turns a tagged event record into text event lines. The framing and check word are verified
 * first, then the text is split into its time and the rest, the week is worked out from the
 * stream's state, and the lines are formatted. The header week and the previous event time carry
 * over from one event to the next, so records must come in stream order.
 */
#include "event_records.h"

#include "byte_order.h"
#include "download_engine.h"
#include "event_lines.h"
#include "record_checks.h"
#include "tagged_record_framing.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr int kCheckWordBytes = 2;
}  // namespace

int DecodeTaggedEvent(DownloadEngine& engine, const unsigned char* record, int length) {
    if (!record || length < 1) return kAnswerTransferFault;
    const int count = record[0];
    const int textBytes = 2 * count;
    // The count is in 16-bit words: 5 means 10 text bytes and a record of at least 13.
    if (count < 2 || count > kTaggedEventMaxCount || length < 1 + textBytes + kCheckWordBytes)
        return kAnswerTransferFault;
    const unsigned char* text = record + 1;
    if (WordSum16(text, static_cast<std::size_t>(textBytes)) != BigEndian16(text + textBytes)) return kAnswerChecksum;
    // Stops at the first zero byte, which drops zero padding.
    std::string body(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), textBytes));
    // The text is padded to whole words: a last byte other than LF is padding.
    if (static_cast<int>(body.size()) == textBytes && body.back() != '\n') body.pop_back();
    const std::size_t lineEnd = body.find_first_of("\r\n");
    const std::string timeText = body.substr(0, lineEnd);
    // Keeps the line end at its front.
    const std::string rest = lineEnd == std::string::npos ? std::string() : body.substr(lineEnd);
    const double time = std::strtod(timeText.c_str(), nullptr);
    TaggedStreamState& s = engine.taggedStream;
    int headerWeek = engine.bFile.header.week;
    const int week = EventWeek(headerWeek, s.ephemerisWeek, time, s.previousEventTime);
    engine.bFile.header.week = static_cast<int16_t>(headerWeek);
    if (!FormatTextEventLines(engine, timeText, week, rest)) return kAnswerTransferFault;
    // Set only after formatting succeeded, so a failed event does not become the reference for the
    // next one.
    s.previousEventTime = time;
    return kAnswerDone;
}
