/*
 * Turns binary position records into the text lines of the position file. A stream record carries
 * a complete position, while the bit-packed first form sets a running position in the state, and
 * delta records, behind it or in the second form, move that position on by one interval. A second
 * form record therefore needs an earlier first form one to give a meaningful line. The decoders
 * work on copies of the state and of the piece and assign them back at the end, so a rejected
 * record changes neither, although the text buffer they share may already hold new bytes.
 */
#include "position_file.h"

#include "bit_fields.h"
#include "byte_order.h"
#include "glonass_dates.h"
#include "gps_time.h"
#include "receiver_dates.h"
#include "record_checks.h"
#include "wendel32.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t kWeekMs = 604800000;
// GLONASS time runs on Moscow time, three hours ahead of UTC, so this is subtracted before the
// date is formed.
constexpr int32_t kMoscowOffsetMs = 10800000;
constexpr int32_t kDayMs = 86400000;
constexpr int kLineBytes = 128;
constexpr std::size_t kStreamRecordBytes = 42;

PositionHeaderClock g_clock = nullptr;

std::time_t PcNow() { return g_clock ? g_clock() : std::time(nullptr); }

// The C library's asctime text without its newline (24 characters).
void AsctimeText(std::time_t when, char (&text)[32]) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // localtime may return null for a time it cannot convert. A zeroed tm then takes its place,
    // and the modulo steps below keep the table indexes in range for any field value.
    std::tm* local = std::localtime(&when);
    std::tm t = local ? *local : std::tm{};
    // The day takes three places, so the 5th prints with two blanks before it and the length stays
    // the same as for the 25th.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[(t.tm_wday % 7 + 7) % 7],
                  kMonths[(t.tm_mon % 12 + 12) % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                  t.tm_year + 1900);
}

bool AppendLine(PieceText& out, const char* line, int count) {
    // snprintf returns the length it wanted to write, so a count of 128 or more means a line that
    // was cut, and a negative one a failed conversion. Neither is appended.
    return count > 0 && count < kLineBytes && AppendPieceText(out, line, count);
}

// One line of the bit-packed forms: the date of (week, ms + 1e-8 s).
bool AppendDeltaFormLine(const PositionFileState& s, PieceText& out) {
    int year, month, day, hour, minute;
    double second;
    // The extra 1e-8 s lifts times that a double holds slightly below their true value, so a whole
    // second does not come out as 59.999999. It is too small to show in the six decimals printed.
    GpsToDate(s.week, double(s.timeMs) / 1000.0 + 1e-8, year, month, day, hour, minute, second);
    char line[kLineBytes];
    // The site has no NUL behind it, so the precision in %4.4s is what stops the read after four
    // characters. Coordinates are in 0.01 m: 123456 prints as 1234.560.
    int n = std::snprintf(line, sizeof line,
                          "%4.4s %2.2ld/%2.2ld/%2.2ld %2.2ld:%2.2ld:%09.6lf %2d %5.1lf "
                          "%13.3lf %13.3lf %13.3lf\r\n",
                          s.site, long(month), long(day), TwoDigitYear(year), long(hour), long(minute),
                          second, s.satellites, double(s.pdop), s.x * 0.01, s.y * 0.01, s.z * 0.01);
    return AppendLine(out, line, n);
}

// Splits milliseconds of a day into the time of day.
void SplitDayMs(int64_t ms, long& hour, long& minute, unsigned& second, long& millis) {
    // Expects 0 or more: 3,723,004 ms gives 1 h, 2 min, 3 s and 4 ms.
    int64_t seconds = ms / 1000;
    millis = long(ms % 1000);
    hour = long(seconds / 3600);
    minute = long(seconds / 60 % 60);
    second = unsigned(seconds % 60);
}

// The site of a header line: four printable characters.
void HeaderSite(const char (&site)[4], char (&text)[5]) {
    // A NUL or control byte would shorten or break the header line, so each such byte becomes a
    // blank and the length stays fixed.
    for (int i = 0; i < 4; ++i) text[i] = (site[i] >= 0x20 && site[i] < 0x7F) ? site[i] : ' ';
    text[4] = 0;
}

// A delta record at the cursor. Returns 0 and advances the cursor, or 26.
struct Delta {
    // Kinds 0 to 3 are position steps in fields of falling width and kind 4 is a PDOP. Only the
    // fields belonging to the kind are filled.
    int kind;       // j = 0..4
    int32_t dx, dy, dz;
    int pdop;
};
int ReadDelta(BitCursor& cursor, Delta& delta) {
    // Unused bits behind the prefix that round each kind up to whole 16-bit words. Kind 2 has 3
    // prefix bits, 13 skipped bits and three 16-bit fields, 64 bits in all.
    static const int kSkip[] = {0, 6, 13, 4, 2};
    static const int kWidth[] = {32, 24, 16, 8, 9};
    int ones = 0;
    // The prefix is a run of one-bits closed by a zero-bit, which this loop also consumes.
    while (ReadBitField(cursor, 1, kBitsUnsigned) == 1) {
        if (++ones == 5) return kAnswerTolvarFormat;
    }
    delta.kind = ones;
    cursor.position += kSkip[ones];
    if (ones == 4) {
        delta.pdop = ReadBitField(cursor, 9, kBitsUnsigned);
        return 0;
    }
    const int w = kWidth[ones];
    // Kind 0 skips nothing, so its one prefix bit is taken out of dx: 1 + 31 + 32 + 32 = 96 bits.
    delta.dx = ReadBitField(cursor, ones == 0 ? 31 : w, kBitsSigned);
    delta.dy = ReadBitField(cursor, w, kBitsSigned);
    delta.dz = ReadBitField(cursor, w, kBitsSigned);
    return 0;
}

// Bits of each delta record kind, prefix and skip included.
int DeltaBits(int kind) {
    static const int kBits[] = {96, 80, 64, 32, 16};
    return kBits[kind];
}

// Applies a delta: a PDOP, or a position step one interval later with its line.
bool ApplyDelta(PositionFileState& s, const Delta& delta, PieceText& out) {
    // A PDOP record moves neither position nor time. The new value shows in the lines of the steps
    // that follow.
    if (delta.kind == 4) {
        s.pdop = delta.pdop;
        return true;
    }
    s.x += delta.dx;
    s.y += delta.dy;
    s.z += delta.dz;
    // The interval is in hundredths of a second, so 100 adds 1000 ms. Passing the week's end
    // carries into the week number: 604,799,000 ms plus 2,000 ms becomes 1,000 ms of the next
    // week.
    s.timeMs += int64_t(s.intervalCs) * 10;
    if (s.timeMs > kWeekMs) {
        s.timeMs -= kWeekMs;
        ++s.week;
    }
    return AppendDeltaFormLine(s, out);
}

// The length word, the check word and the body of a bit-packed position
// record: 0, 19 or 25.
int CheckBitPackedBody(const unsigned char* record, std::size_t size, int minimumWords,
                       const unsigned char*& body, std::size_t& bodyBytes) {
    if (size < 4) return kAnswerTolvar2Length;
    const int words = BigEndian16(record);
    // The length tests come before the sum so that WordSum16 stays inside the record. With a size
    // of 32 bytes, 14 words (28 bytes) just fit behind the two leading words.
    if (words < minimumWords) return kAnswerTolvar2Length;
    bodyBytes = std::size_t(words) * 2;
    if (bodyBytes > size - 4) return kAnswerTolvar2Length;
    body = record + 4;
    if (WordSum16(body, bodyBytes) != BigEndian16(record + 2)) return kAnswerChecksum;
    return 0;
}

void SiteFromBits(uint32_t value, char (&site)[4]) {
    // The first character sits in the top byte: 0x41424344 gives ABCD.
    for (int i = 0; i < 4; ++i) site[i] = char((value >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

bool AppendPieceText(PieceText& piece, const char* text, int count) {
    // Comparing with the room left, not with a sum, avoids an integer overflow for a large count.
    if (count < 0 || count > piece.capacity - piece.length) return false;
    std::memcpy(piece.data + piece.length, text, std::size_t(count));
    piece.length += count;
    return true;
}

// This also clears headerWritten, so the next full position decoded is preceded by a new header.
void ClearPositionFileState(PositionFileState& state) { std::memset(&state, 0, sizeof state); }

// Week, coordinates, interval and the header flag are kept.
void ResetPositionRecordTime(PositionFileState& state) { state.timeMs = 0; }

void SetPositionHeaderClockForTests(PositionHeaderClock clock) { g_clock = clock; }

bool FormatPositionHeader(const PositionFileState& state, PieceText& out) {
    char site[5], when[32], text[3 * kLineBytes];
    HeaderSite(state.site, site);
    AsctimeText(PcNow(), when);
    // The fixed field widths, with the date padded to 30 characters and a one-letter flag, keep
    // the length constant.
    int n = std::snprintf(text, sizeof text,
                          "POINT POSITIONS OF SITE %s\r\n"
                          "        %30.30s    Differentially Corrected: %c\r\n"
                          "SITE MM/DD/YY HH:MM:SS        SVs PDOP         X             Y             Z\r\n",
                          site, when, state.differentialSeen ? 'Y' : 'N');
    return n > 0 && n < int(sizeof text) && AppendPieceText(out, text, n);
}

int DecodeStreamPositionRecord(PositionFileState& state, const unsigned char* record, PieceText& out) {
    if (ByteSum8(record, kStreamRecordBytes) != record[kStreamRecordBytes]) return kAnswerChecksum;
    const int32_t timeMs = int32_t(BigEndian32(record));
    double position[3];
    for (int i = 0; i < 3; ++i) {
        std::memcpy(&position[i], record + 8 + 8 * i, 8);
        ReverseBytes(&position[i], 8);
    }
    const uint16_t weekWord = BigEndian16(record + 32);
    const uint16_t pdop = BigEndian16(record + 34);
    const uint16_t flags = BigEndian16(record + 36);
    // The top five bits are a code and the low eleven a week or day number: 0x4BE8 is code 9 with
    // week 1000.
    const int code = weekWord >> 11;
    const int weekOrDay = weekWord & 0x7FF;
    const int satellites = (flags >> 2) & 0x1F;

    int year, month, day;
    long hour, minute, millis;
    unsigned second;
    if (flags & 0x8000) {
        // GLONASS time: Moscow milliseconds of a day within the four-year period.
        int dayOfYear;
        GlonassDayToDate(weekOrDay, year, dayOfYear);
        // Times before 03:00 Moscow fall on the previous day. 01:00 is 3,600,000 ms, which becomes
        // -7,200,000 and then 79,200,000, or 22:00 the day before. On day 1 the borrow goes back
        // to the last day of the previous year.
        int64_t ms = int64_t(timeMs) - kMoscowOffsetMs;
        if (ms < 0) {
            ms += kDayMs;
            if (--dayOfYear < 1) dayOfYear = YearLength(--year);
        }
        SplitDayMs(ms, hour, minute, second, millis);
        DayOfYearToMonthDay(year, dayOfYear, month, day);
    } else {
        // GPS time: the date of the whole seconds' day, the time of day from
        // the milliseconds themselves (no rounding of a computed fraction).
        const int64_t dayIndex = timeMs >= 0 ? timeMs / kDayMs : -((-int64_t(timeMs) + kDayMs - 1) / kDayMs);
        int hourOfDay, minuteOfHour;
        double secondOfMinute;
        GpsToDate(weekOrDay, double(dayIndex) * 86400.0, year, month, day, hourOfDay, minuteOfHour,
                  secondOfMinute);
        // dayIndex is rounded down even for negative times, so the remainder lies within one day:
        // -1 ms gives day -1 and 23:59:59.999.
        SplitDayMs(int64_t(timeMs) - dayIndex * kDayMs, hour, minute, second, millis);
    }

    PositionFileState next = state;
    std::memcpy(next.site, record + 4, 4);
    // The flag is only ever set here, so one such position marks the header for the rest of the
    // download.
    if (code != 0 && code != 9) next.differentialSeen = true;
    char line[kLineBytes];
    // Here the PDOP is in hundredths and the coordinates are already in metres, unlike in the
    // bit-packed forms. The milliseconds are followed by three literal zeros to match their six
    // decimals.
    int n = std::snprintf(line, sizeof line,
                          "%4.4s %2.2ld/%2.2ld/%2.2ld %2.2ld:%2.2ld:%2.2u.%03li000 %2d %5.1lf "
                          "%13.3lf %13.3lf %13.3lf\r\n",
                          next.site, long(month), long(day), TwoDigitYear(year), hour, minute, second, millis,
                          satellites, pdop / 100.0, position[0], position[1], position[2]);
    PieceText piece = out;
    piece.length = 0;
    if (!next.headerWritten) {
        if (!FormatPositionHeader(next, piece)) return kAnswerTolvar2Length;
        next.headerWritten = true;
    }
    if (!AppendLine(piece, line, n)) return kAnswerTolvar2Length;
    state = next;
    out = piece;
    return 0;
}

int DecodePositionFirstForm(PositionFileState& state, int engineType, bool readDeltas,
                            const unsigned char* record, std::size_t size, PieceText& out) {
    const bool fileSystemFamily = engineType >= 13 && engineType <= 16;
    const unsigned char* body = nullptr;
    std::size_t bodyBytes = 0;
    // With a 10-bit week the fixed fields add up to 224 bits, exactly the 14 words demanded here.
    int result = CheckBitPackedBody(record, size, fileSystemFamily ? 1 : 14, body, bodyBytes);
    if (result != 0) return result;

    PositionFileState next = state;
    BitCursor cursor{body, bodyBytes};
    uint32_t mask = uint32_t(ReadBitField(cursor, 32, kBitsUnsigned));
    next.satellites = 0;
    // Each pass clears the lowest set bit, so the number of passes is the number of satellites in
    // the mask.
    for (; mask; mask &= mask - 1) ++next.satellites;
    SiteFromBits(uint32_t(ReadBitField(cursor, 32, kBitsUnsigned)), next.site);
    next.x = ReadBitField(cursor, 31, kBitsSigned);
    next.y = ReadBitField(cursor, 31, kBitsSigned);
    next.z = ReadBitField(cursor, 31, kBitsSigned);
    next.week = ReadBitField(cursor, fileSystemFamily ? 11 : 10, kBitsUnsigned);
    // Restores weeks counted modulo 1024: 814 becomes 1838, while 815 stays as it is.
    if (next.week < 815) next.week += 1024;
    next.timeMs = ReadBitField(cursor, 30, kBitsUnsigned);
    next.intervalCs = ReadBitField(cursor, 17, kBitsUnsigned);
    if (ReadBitField(cursor, 1, kBitsUnsigned)) next.differentialSeen = true;
    next.pdop = ReadBitField(cursor, 9, kBitsUnsigned);

    PieceText piece = out;
    piece.length = 0;
    if (!next.headerWritten) {
        if (!FormatPositionHeader(next, piece)) return kAnswerTolvar2Length;
        next.headerWritten = true;
    }
    if (!AppendDeltaFormLine(next, piece)) return kAnswerTolvar2Length;
    if (readDeltas) {
        const int bodyBits = int(bodyBytes) * 8;
        for (;;) {
            // Bit positions count from 1, so word starts are 1, 17, 33 and so on. After 225 bits
            // the cursor is at 226 and moves to 241; a cursor already at 225 stays there.
            cursor.position = ((cursor.position - 1 + 15) / 16) * 16 + 1;  // word-aligned
            if (cursor.position > bodyBits) break;
            const int start = cursor.position;
            Delta delta{};
            if ((result = ReadDelta(cursor, delta)) != 0) return result;
            // Tested after the read, because the kind gives the length. In a 256-bit body a record
            // starting at bit 225 may be kind 3 (32 bits) but not kind 2 (64 bits). The lines
            // before it are kept.
            if (start - 1 + DeltaBits(delta.kind) > bodyBits) break;  // an incomplete last record
            if (!ApplyDelta(next, delta, piece)) return kAnswerTolvar2Length;
        }
    }
    state = next;
    out = piece;
    return 0;
}

int DecodePositionSecondForm(PositionFileState& state, const unsigned char* record, std::size_t size,
                             PieceText& out) {
    const unsigned char* body = nullptr;
    std::size_t bodyBytes = 0;
    int result = CheckBitPackedBody(record, size, 1, body, bodyBytes);
    if (result != 0) return result;
    BitCursor cursor{body, bodyBytes};
    Delta delta{};
    if ((result = ReadDelta(cursor, delta)) != 0) return result;
    PositionFileState next = state;
    PieceText piece = out;
    piece.length = 0;
    // A PDOP record succeeds with an empty piece, so a length of 0 together with result 0 is a
    // normal outcome.
    if (!ApplyDelta(next, delta, piece)) return kAnswerTolvar2Length;
    state = next;
    out = piece;
    return 0;
}
