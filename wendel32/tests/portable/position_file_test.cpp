// The position file: header lines, the record stream's position record in
// GPS and GLONASS time, the bit-packed first and second forms with their
// delta records, and the C pieces the engine hands out.
#include "bit_packed_encoder.h"
#include "glonass_dates.h"
#include "loaded_engine.h"
#include "observation_pieces.h"
#include "output_pieces.h"
#include "position_file.h"
#include "download_engine.h"
#include "session_decoders.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

// One fixed instant stands in for the PC clock, so the header text can be compared byte for byte.
// The expected line turns it into local time as well, so no time zone is built into the tests.
constexpr std::time_t kHeaderTime = 1234567890;
std::time_t FixedClock() { return kHeaderTime; }
int Year2003() { return 2003; }

// The header's second line as the C library's asctime writes the time.
std::string HeaderTimeLine(char differential) {
    std::time_t t = kHeaderTime;
    // asctime ends its text with a newline after 24 characters; the cut drops it, because the time
    // sits in the middle of the line. The padding below then comes to 30 - 24 = 6 spaces.
    std::string when = std::string(std::asctime(std::localtime(&t))).substr(0, 24);
    return "        " + std::string(30 - when.size(), ' ') + when + "    Differentially Corrected: " + differential +
           "\r\n";
}

std::string Header(const std::string& site, char differential) {
    return "POINT POSITIONS OF SITE " + site + "\r\n" + HeaderTimeLine(differential) +
           "SITE MM/DD/YY HH:MM:SS        SVs PDOP         X             Y             Z\r\n";
}

// Each test gets a cleared state and an output text that lies over `buffer`. The decoders set
// `out.length`, and `Text()` reads exactly that many bytes, so no terminating zero is needed.
struct PositionFile : ::testing::Test {
    PositionFileState state{};
    char buffer[4500];
    PieceText out{buffer, int(sizeof buffer)};

    void SetUp() override {
        SetPositionHeaderClockForTests(FixedClock);
        SetPcClockYearForTests(Year2003);
        ClearPositionFileState(state);
    }
    void TearDown() override {
        // The clock hooks are set through free functions, not through the fixture, so they would
        // carry over into later tests if they were not taken out here.
        SetPositionHeaderClockForTests(nullptr);
        SetPcClockYearForTests(nullptr);
    }
    std::string Text() const { return std::string(buffer, std::size_t(out.length)); }
};

// A position half a second before the end of its week: 604799500 of 604800000 ms. Coordinates are
// in centimetres (433129730 prints as 4331297.300) and the interval in hundredths of a second, so
// 100 moves each epoch on by 1 s.
PositionFirstFormFields SamplePosition() {
    PositionFirstFormFields f;
    f.mask = 0x80000007;  // PRN 32, 3, 2 and 1
    f.site = "PT02";
    f.x = 433129730;
    f.y = 56755560;
    f.z = -463313350;
    // Leaves 1180 - 1024 = 156, the week without its upper part; the decoder has to find the full
    // week again for the date to come out in 2002.
    f.week = 1180 & 1023;
    f.timeMs = 604799500;
    f.interval = 100;
    f.pdop = 3;
    return f;
}

}  // namespace

TEST_F(PositionFile, StreamRecordInGpsTimeWithTheHeaderFirst) {
    // Milliseconds of the week: two full days after Sunday 08/18/02 give Tuesday 08/20/02, then
    // 10:20:30.456.
    const int32_t ms = 2 * 86400000 + 10 * 3600000 + 20 * 60000 + 30 * 1000 + 456;
    // PDOP goes in as hundredths (250 prints as 2.5), and the satellite count sits above the two
    // lowest bits, hence the shift.
    Bytes record = EncodeStreamPosition(ms, "PT01", 4331297.3, 567555.6, -4633133.5, 1180, 250, 7 << 2);
    ASSERT_EQ(DecodeStreamPositionRecord(state, record.data(), out), 0);
    EXPECT_EQ(Text(), Header("PT01", 'N') +
                          "PT01 08/20/02 10:20:30.456000  7   2.5   4331297.300    567555.600  -4633133.500\r\n");
    // The next record: no header; code 9 is not a differential correction,
    // code 3 is.
    record = EncodeStreamPosition(ms + 1000, "PT01", 1, 2, 3, 1180 | 9 << 11, 250, 7 << 2);
    ASSERT_EQ(DecodeStreamPositionRecord(state, record.data(), out), 0);
    EXPECT_EQ(Text(), "PT01 08/20/02 10:20:31.456000  7   2.5         1.000         2.000         3.000\r\n");
    EXPECT_FALSE(state.differentialSeen);
    record = EncodeStreamPosition(ms, "PT01", 1, 2, 3, 1180 | 3 << 11, 250, 7 << 2);
    ASSERT_EQ(DecodeStreamPositionRecord(state, record.data(), out), 0);
    EXPECT_TRUE(state.differentialSeen);
    // The text still holds the last position line; emptying it leaves the header alone to compare.
    // The header now shows Y because the state has kept the flag from the record before.
    out.length = 0;
    ASSERT_TRUE(FormatPositionHeader(state, out));
    EXPECT_EQ(Text(), Header("PT01", 'Y'));

    record[42] ^= 1;
    EXPECT_EQ(DecodeStreamPositionRecord(state, record.data(), out), kAnswerChecksum);
}

TEST_F(PositionFile, StreamRecordInGlonassTimeAt0200MoscowIs2300TheDayBefore) {
    // Marks the header as already sent, so the texts below hold just the position line.
    state.headerWritten = true;
    // Day 1 of the period that the PC clock's 2003 places at 2000: 01/01/00
    // 02:00 Moscow time is 23:00 UTC on 12/31/99.
    Bytes record = EncodeStreamPosition(2 * 3600000 + 5, "GLO1", 10, 20, 30, 1, 1234, 0x8000 | 5 << 2);
    ASSERT_EQ(DecodeStreamPositionRecord(state, record.data(), out), 0);
    EXPECT_EQ(Text(), "GLO1 12/31/99 23:00:00.005000  5  12.3        10.000        20.000        30.000\r\n");
    // Day 60 checks the leap year: 31 days of January and 29 of February end on 02/29/00, and
    // 03:00 Moscow time is midnight UTC of the same date.
    record = EncodeStreamPosition(3 * 3600000, "GLO1", 10, 20, 30, 60, 1234, 0x8000 | 5 << 2);
    ASSERT_EQ(DecodeStreamPositionRecord(state, record.data(), out), 0);
    EXPECT_EQ(Text().substr(0, 22), "GLO1 02/29/00 00:00:00");
}

TEST_F(PositionFile, FirstFormWithDeltasRollsIntoTheNextWeek) {
    std::vector<PositionDelta> deltas(5);
    // Kinds 0 to 3 carry coordinate steps of decreasing size, added to the running position:
    // 433129730 - 1000000000 = -566870270 cm, printed as -5668702.700. Each of them writes a line
    // one interval later.
    deltas[0].kind = 0;
    deltas[0].dx = -1000000000;
    deltas[0].dy = 2;
    deltas[0].dz = -3;
    deltas[1].kind = 1;
    deltas[1].dx = 8000000;
    deltas[1].dy = -8000000;
    // A PDOP delta writes no line and takes no time: the lines on either side of it are 1 s apart,
    // and 511.0 first shows on the next one.
    deltas[2].kind = 4;
    deltas[2].pdop = 511;
    deltas[3].kind = 2;
    deltas[3].dz = -32768;
    // The lowest signed 16-bit value, and below it the two ends of a signed byte, check that the
    // sign survives unpacking.
    deltas[4].kind = 3;
    deltas[4].dx = -128;
    deltas[4].dy = 127;
    const Bytes record = EncodePositionFirstForm(SamplePosition(), 10, deltas);
    ASSERT_EQ(DecodePositionFirstForm(state, 1, true, record.data(), record.size(), out), 0);
    EXPECT_EQ(Text(), Header("PT02", 'N') +
                          "PT02 08/24/02 23:59:59.500000  4   3.0   4331297.300    567555.600  -4633133.500\r\n"
                          "PT02 08/25/02 00:00:00.500000  4   3.0  -5668702.700    567555.620  -4633133.530\r\n"
                          "PT02 08/25/02 00:00:01.500000  4   3.0  -5588702.700    487555.620  -4633133.530\r\n"
                          "PT02 08/25/02 00:00:02.500000  4 511.0  -5588702.700    487555.620  -4633461.210\r\n"
                          "PT02 08/25/02 00:00:03.500000  4 511.0  -5588703.980    487556.890  -4633461.210\r\n");
    // 604799500 + 1000 ms passes the week's end by 500 ms, so the time wraps and the week goes
    // from 1180 to 1181.
    EXPECT_EQ(state.week, 1181);

    // The second form moves on from there: one line, no header; a PDOP
    // delta writes nothing.
    PositionDelta step;
    // This record holds a delta only; site, satellite count, interval and last position must all
    // come from the state that the first form left. A `dz` of 100 raises z by 1.00 m.
    step.kind = 3;
    step.dz = 100;
    const Bytes second = EncodePositionSecondForm(step);
    ASSERT_EQ(DecodePositionSecondForm(state, second.data(), second.size(), out), 0);
    EXPECT_EQ(Text(), "PT02 08/25/02 00:00:04.500000  4 511.0  -5588703.980    487556.890  -4633460.210\r\n");
    PositionDelta pdop;
    pdop.kind = 4;
    pdop.pdop = 2;
    const Bytes pdopOnly = EncodePositionSecondForm(pdop);
    ASSERT_EQ(DecodePositionSecondForm(state, pdopOnly.data(), pdopOnly.size(), out), 0);
    EXPECT_EQ(out.length, 0);
    // Nothing is printed, yet the value is stored for the lines that follow.
    EXPECT_EQ(state.pdop, 2);
}

TEST_F(PositionFile, FileSystemReceiversReadElevenWeekBitsAndNoDeltas) {
    PositionFirstFormFields f = SamplePosition();
    // Eleven bits hold 1180 whole, so it is not masked as in the sample.
    f.week = 1180;
    f.differential = 1;
    // One delta is encoded after the position, but with the deltas switched off the expected text
    // still ends after the first line.
    std::vector<PositionDelta> deltas(1);
    const Bytes record = EncodePositionFirstForm(f, 11, deltas);
    ASSERT_EQ(DecodePositionFirstForm(state, 13, false, record.data(), record.size(), out), 0);
    EXPECT_EQ(Text(), Header("PT02", 'Y') +
                          "PT02 08/24/02 23:59:59.500000  4   3.0   4331297.300    567555.600  -4633133.500\r\n");
}

TEST_F(PositionFile, FaultsLeaveTheStateAsItWas) {
    Bytes record = EncodePositionFirstForm(SamplePosition(), 10, {});
    record[5] ^= 0x40;
    EXPECT_EQ(DecodePositionFirstForm(state, 1, true, record.data(), record.size(), out), kAnswerChecksum);
    // A length word below 14 words on a memory-read receiver, and a body
    // beyond the bytes at hand.
    Bytes shortBody = EncodePositionSecondForm(PositionDelta());
    EXPECT_EQ(DecodePositionFirstForm(state, 1, true, shortBody.data(), shortBody.size(), out), kAnswerTolvar2Length);
    record = EncodePositionFirstForm(SamplePosition(), 10, {});
    // The record itself is intact; just the size passed in is two bytes short, so this must be
    // reported as a length error and not as a checksum error.
    EXPECT_EQ(DecodePositionFirstForm(state, 1, true, record.data(), record.size() - 2, out), kAnswerTolvar2Length);
    // Five one-bits open no delta record.
    BitWriter bad;
    bad.Put(0x1F, 5);
    // Fills the five bits up to one 16-bit word.
    bad.Put(0, 11);
    const Bytes body = bad.Data();
    // Length word 1, the body word, then the checksum. The sum over a single word is that word, so
    // repeating it passes the checksum and the decoder gets as far as the bad delta kind.
    Bytes fault = {0, 1, body[0], body[1], body[0], body[1]};
    EXPECT_EQ(DecodePositionSecondForm(state, fault.data(), fault.size(), out), kAnswerTolvarFormat);
    EXPECT_FALSE(state.headerWritten);
    EXPECT_EQ(state.timeMs, 0);

    // Lines beyond the position file's buffer.
    std::vector<PositionDelta> many(80);
    // 81 lines of 82 bytes are 6642 bytes, more than the 4500 of `buffer`. The header would have
    // fitted, but it must not count as written when the record fails.
    for (PositionDelta& d : many) d.kind = 3;
    record = EncodePositionFirstForm(SamplePosition(), 10, many);
    EXPECT_EQ(DecodePositionFirstForm(state, 1, true, record.data(), record.size(), out), kAnswerTolvar2Length);
    EXPECT_FALSE(state.headerWritten);
}

TEST_F(PositionFile, EnginePiecesAreNamedCAndTheHeadIsResentInPlace) {
    LoadedEngine loaded;
    DownloadEngine& engine = *TheEngine();
    engine.engineType = 1;
    // The C piece takes its name from this B file name, with the first letter exchanged.
    std::strcpy(engine.outputNames[kOutputB], "BPT02A02.236");
    ResetOutputModes(engine.outputs);
    ResetPositionSession(engine);
    ResetPositionFile(engine);

    const Bytes record = EncodePositionFirstForm(SamplePosition(), 10, {});
    // Pending pieces are dropped before each step, so the chunk fetched next can come only from
    // the call under test.
    ClearPendingOutputs(engine.outputs);
    ASSERT_EQ(DecodePositionFirstFormPiece(engine, record.data(), record.size()), 0);
    OutputDescriptor piece{};
    NextOutputChunk(engine, piece, 0);
    EXPECT_STREQ(piece.name, "CPT02A02.236");
    EXPECT_EQ(piece.openMode, kOpenCreate);
    const std::string first(piece.data, std::size_t(piece.length));
    EXPECT_EQ(first.substr(0, Header("PT02", 'N').size()), Header("PT02", 'N'));
    EXPECT_TRUE(PositionFileWritten(engine));

    ClearPendingOutputs(engine.outputs);
    PositionFirstFormFields corrected = SamplePosition();
    // The first header went out with N before this record was seen; its flag is what makes the
    // head at the end differ.
    corrected.differential = 1;
    const Bytes second = EncodePositionFirstForm(corrected, 10, {});
    ASSERT_EQ(DecodePositionFirstFormPiece(engine, second.data(), second.size()), 0);
    NextOutputChunk(engine, piece, 0);
    EXPECT_EQ(piece.openMode, kOpenAppend);
    EXPECT_EQ(std::string(piece.data, std::size_t(piece.length)).find("POINT"), std::string::npos);

    // The head at the end: over the first one, with the session's flag.
    ClearPendingOutputs(engine.outputs);
    PrepareCFileHead(engine);
    NextOutputChunk(engine, piece, 0);
    EXPECT_EQ(piece.openMode, kOpenRewind);
    // Y replaces N without changing the length, so the rewritten head covers the old one exactly
    // and leaves the position lines behind it untouched.
    EXPECT_EQ(std::string(piece.data, std::size_t(piece.length)), Header("PT02", 'Y'));
    ClearPendingOutputs(engine.outputs);
    NextOutputChunk(engine, piece, 0);
    // A length of -1 says that no piece is waiting.
    EXPECT_EQ(piece.length, -1);

    // A failed record leaves no piece.
    Bytes damaged = record;
    damaged.back() ^= 1;
    ClearPendingOutputs(engine.outputs);
    EXPECT_EQ(DecodePositionFirstFormPiece(engine, damaged.data(), damaged.size()), kAnswerChecksum);
    NextOutputChunk(engine, piece, 0);
    EXPECT_EQ(piece.length, -1);
}
