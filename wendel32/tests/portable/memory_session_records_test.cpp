// The memory-read receivers' session records: the reader's framing (stray
// words, unknown types, failed checks, records across blocks, a session cut
// inside a record) and what each record type becomes.
#include "download_engine.h"
#include "memory_session_encoder.h"
#include "memory_session_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Puts the records back to back with no separator, as in a session's word stream, so the reader
// under test has to find each record's end by itself.
Bytes Join(const std::vector<Bytes>& records) {
    Bytes out;
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    return out;
}

// Two satellites (the second behind the first's "more" byte) and the epoch.
Bytes TwoSatelliteEpoch(int32_t ms, uint32_t lock5, double codeRange5) {
    // Only this first satellite takes the caller's lock counter and code range. The second keeps
    // the same values in each epoch, so a test can tell what a change in one satellite does to the
    // other.
    SatelliteValues a;
    a.lockCounter = lock5;
    a.codeRange = codeRange5;
    SatelliteValues b;
    b.prn = 12;
    b.channel = 3;
    b.transmissionTime = 302399.925;
    EpochValues epoch;
    epoch.milliseconds = ms;
    return Join({SatelliteRecord(a, true), SatelliteRecord(b, false, false), EpochRecord(epoch)});
}

// Valid only for the first B piece of a run: the header is skipped unconditionally, so a later
// piece, which starts directly with its epoch, would be read from the wrong offset.
BFileEpoch EpochOf(const std::string& piece) {
    BFileEpoch epoch;
    // The first piece of a file starts with the header.
    DecodeBFileEpoch(reinterpret_cast<const unsigned char*>(piece.data()) + kBFileHeaderSize, epoch);
    return epoch;
}

}  // namespace

TEST(MemorySessionRecords, SatellitesAndEpochBecomeOneBFileEpoch) {
    MemorySessionRun run = DecodeMemorySessionLive(TwoSatelliteEpoch(302400000, 100, 1000.25), 1175);
    ASSERT_TRUE(run.ended);
    // The "more" answer stays inside the reader: no skipped record.
    for (int r : run.results) EXPECT_TRUE(r == 0 || r == 1) << r;
    // Three records give one piece: the satellites are held until the epoch record closes them,
    // and header and epoch then leave together.
    ASSERT_EQ(run.pieces[kOutputB].size(), 1u);
    EXPECT_EQ(EpochOf(run.pieces[kOutputB][0]).satCount, 2);
    EXPECT_DOUBLE_EQ(EpochOf(run.pieces[kOutputB][0]).time, 302400.0);
    // The engine keeps its decoding state after the run, so the satellite blocks can be read there
    // in full instead of being unpacked from the written piece.
    const DownloadEngine& e = *TheEngine();
    const rawdata& s = e.bFile.satellites[0];
    EXPECT_EQ(s.prn, 5);
    EXPECT_EQ(s.elevation, 45);
    EXPECT_EQ(s.azimuth, 135);
    EXPECT_NEAR(s.blocks[0].range, 0.07, 1e-9);  // 1 - fraction of the transmission time
    EXPECT_NEAR(s.blocks[0].phase, 1000.25, 1e-9);
    EXPECT_NEAR(s.blocks[1].phase, 1558.75, 1e-9);  // 1000.25 x 1.5584... rounded onto .75
    EXPECT_EQ(s.blocks[0].doppler, -12345);
    EXPECT_EQ(s.blocks[1].snr, 40);
    // The second satellite was sent with transmission time 302399.925, so its range is 1 - 0.925 =
    // 0.075 s.
    EXPECT_NEAR(e.bFile.satellites[1].blocks[0].range, 0.075, 1e-9);
    EXPECT_EQ(e.bFile.satellites[1].prn, 12);
}

TEST(MemorySessionRecords, EpochWithoutSatellitesWritesNothingAndLockDropSetsBit7) {
    EpochValues lone;
    Bytes words = Join({EpochRecord(lone), TwoSatelliteEpoch(302401000, 100, 1000.25),
                        TwoSatelliteEpoch(302402000, 40, 1010.25)});
    MemorySessionRun run = DecodeMemorySessionLive(words, 128);
    ASSERT_TRUE(run.ended);
    // Three epoch records but two pieces: the first had no satellites gathered before it and
    // leaves nothing behind, not even a header alone.
    ASSERT_EQ(run.pieces[kOutputB].size(), 2u);
    const rawdata& s = TheEngine()->bFile.satellites[0];
    // The first satellite's counter went from 100 down to 40 between the two epochs; a falling
    // counter means that the lock was lost and taken up again.
    EXPECT_EQ(s.blocks[0].warning & kWarningLossOfLock, kWarningLossOfLock);
    // The second satellite has the same counter in both epochs. The flag must stay clear, which
    // shows that the comparison is made per satellite.
    EXPECT_EQ(TheEngine()->bFile.satellites[1].blocks[0].warning & kWarningLossOfLock, 0);
    EXPECT_NEAR(s.blocks[0].phase, 1010.25, 1e-9);
}

TEST(MemorySessionRecords, RepeatedEphemerisGivesOneRecordAndOldWeeksRollOver) {
    Bytes words = Join({GpsEphemerisRecord(7, 156, 33, 302400), GpsEphemerisRecord(7, 156, 33, 302400),
                        GpsEphemerisRecord(7, 156, 34, 309600), GpsEphemerisRecord(40, 156, 1, 0)});
    MemorySessionRun run = DecodeMemorySessionLive(words, 1175);
    // Of the four records the exact repeat and the one for PRN 40 give no piece. The third has the
    // same PRN as the first but another IODC, 34 instead of 33, and so counts as new.
    ASSERT_EQ(run.pieces[kOutputE].size(), 2u);
    const std::string& piece = run.pieces[kOutputE][0];
    ASSERT_EQ(piece.size(), 129u);
    EXPECT_EQ(piece[0], 7);
    EFileGpsRecord record;
    // The record begins at the odd offset 1, behind the PRN byte; copying it out avoids reading
    // its fields through a misaligned pointer.
    std::memcpy(&record, piece.data() + 1, sizeof record);
    // The receiver sent week 156, counted modulo 1024; one rollover is added: 156 + 1024 = 1180.
    EXPECT_EQ(+record.week, 1180);
    EXPECT_EQ(+record.iodc, 33);
    // The slot index is the PRN less one. The table holds the latest ephemeris, IODC 34, while the
    // first piece above still carries 33.
    EXPECT_EQ(+TheEngine()->observations.ephemerides.slots[6].iodc, 34);
}

TEST(MemorySessionRecords, EventsPrintTheirWeekAndAWeekStepMovesItOn) {
    // Event times are given in microseconds of the week, so 400000e6 prints as 400000.000000.
    Bytes words = Join({EventRecord('*', 400000e6, "first"), EventRecord('A', 97599e6, "second mark")});
    MemorySessionRun run = DecodeMemorySessionLive(words, 1175);
    ASSERT_EQ(run.pieces[kOutputD].size(), 2u);
    EXPECT_NE(run.pieces[kOutputD][0].find("%VER=1\r\n"), std::string::npos);
    // The event sent as '*' is printed with the letter 'C', while 'A' in the second event stays as
    // it is.
    EXPECT_NE(run.pieces[kOutputD][0].find("C 400000.000000,1180\r\nfirst\r\n"), std::string::npos)
        << run.pieces[kOutputD][0];
    // 302,401 s before the previous event: the next week.
    EXPECT_EQ(run.pieces[kOutputD][1], "A 97599.000000,1181\r\nsecond mark\r\n");
    // The week step is kept in the header shared with the other outputs, not just in the printed
    // line, so whatever is decoded afterwards counts from week 1181.
    EXPECT_EQ(+TheEngine()->bFile.header.week, 1181);
}

TEST(MemorySessionRecords, NAndAttitudeAndARecords) {
    // A refused count costs the type word; the words behind it are read as
    // type words again (the last records, so that they meet nothing else).
    Bytes words = Join({NRecord(0x81), ARecord(2, 0x10), AttitudeRecord(12.5, -1.25, 0.5, 0.01, 0.02, 302400500, 3),
                        ARecord(-1, 0), ARecord(46, 0)});
    MemorySessionRun run = DecodeMemorySessionLive(words, 1175);
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.pieces[kOutputN].size(), 1u);
    const std::string& n = run.pieces[kOutputN][0];
    ASSERT_EQ(n.size(), 122u);
    int16_t leading;
    std::memcpy(&leading, n.data(), 2);
    EXPECT_EQ(leading, static_cast<int16_t>(0x8184));
    // First float 0x87 0x8A 0x8D 0x90 repacked.
    EXPECT_EQ(static_cast<unsigned char>(n[2]), 0x43);
    // The exponent byte 0x87 lands behind a zero sign bit, giving 0x43 and the top bit of 0xC5.
    // The upper seven bits of 0x8A, 0x45, fill the rest of that byte. The top bit of 0x8D does not
    // reach the mantissa, which leaves 0x0D.
    EXPECT_EQ(static_cast<unsigned char>(n[3]), 0xC5);
    EXPECT_EQ(static_cast<unsigned char>(n[4]), 0x0D);
    EXPECT_EQ(static_cast<unsigned char>(n[5]), 0x90);
    ASSERT_EQ(run.pieces[kOutputA].size(), 1u);  // 46 records do not fit the A buffer; -1 is refused
    // 82 bytes fit a leading word and two records of 40 bytes; at that size 46 records would need
    // 1842.
    EXPECT_EQ(run.pieces[kOutputA][0].size(), 82u);
    int count = 0;
    for (int r : run.results) count += r == kAnswerTransferFault;
    // A lower bound only: the words behind a refused count are tried as type words, and these may
    // add faults of their own.
    EXPECT_GE(count, 2);
    ASSERT_EQ(run.pieces[kOutputS].size(), 1u);
    // The fourth and fifth values, 0.01 and 0.02, change places in the line, and 302400500 ms
    // becomes 302400.50 s.
    EXPECT_EQ(run.pieces[kOutputS][0], "302400.50    12.5000   -1.2500    0.5000    0.0200    0.0100    3\r\n");
}

TEST(MemorySessionRecords, StrayUnknownAndFailedRecordsCostTheirWords) {
    SatelliteValues stray;
    stray.transmissionTime = 0.5;
    Bytes bad = NRecord(1);
    bad[10] ^= 0x40;  // breaks the check word
    // Data mode 1: type-1 words are stray words; 55 and 99 are passed over.
    Bytes words = Join({SatelliteRecord(stray, false), WordOf(55), WordOf(99), WordOf(0xFFFF), bad, NRecord(2)});
    MemorySessionSetup tolvar;
    tolvar.dataMode = 1;
    MemorySessionRun run = DecodeMemorySessionLive(words, 128, tolvar);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.pieces[kOutputB].empty());
    // The good record behind the broken one still arrives, so a failed check must not cost the
    // reader its place in the words.
    ASSERT_EQ(run.pieces[kOutputN].size(), 1u);
    int checks = 0;
    for (int r : run.results) checks += r == kAnswerChecksum;
    EXPECT_EQ(checks, 1);
}

TEST(MemorySessionRecords, ASessionCutInsideARecordEnds) {
    Bytes words = NRecord(3);
    // Takes ten words off the end, so the reader still waits for the rest of the record when the
    // session has no more to give.
    words.resize(words.size() - 20);
    MemorySessionRun run = DecodeMemorySessionLive(words, 16);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.pieces[kOutputN].empty());
    // The fault for the unfinished record comes just before the last result. The session is then
    // closed in the usual way with progress at 100, so a caller looping until the end does not
    // hang.
    EXPECT_EQ(run.results.end()[-2], kAnswerTransferFault);
    EXPECT_DOUBLE_EQ(TheEngine()->progress, 100.0);
}

TEST(MemorySessionRecords, BlocksOfAnySizeAndTheDumpGiveTheSamePieces) {
    Bytes words = Join({GpsEphemerisRecord(5, 1180, 9, 302400), TwoSatelliteEpoch(302400000, 10, 1000.25),
                        EventRecord('M', 302400.5e6, "mark"), NRecord(9), ARecord(3, 1),
                        TwoSatelliteEpoch(302401000, 11, 1003.5)});
    ScratchDir dir;
    MemorySessionRun local = DecodeMemorySessionLocal(words, dir.Path("dump.bin"));
    ASSERT_TRUE(local.ended);
    // Makes sure that the comparisons below are not between empty outputs.
    EXPECT_EQ(local.pieces[kOutputB].size(), 2u);
    // The small sizes split records, down to their type words and check words, over several
    // answers; the reader must carry a partial record from one block to the next.
    for (int block : {1175, 128, 7, 1}) {
        MemorySessionRun live = DecodeMemorySessionLive(words, block);
        ASSERT_TRUE(live.ended) << block;
        for (int k = 0; k < kOutputCount; ++k) EXPECT_EQ(live.pieces[k], local.pieces[k]) << block << " " << k;
    }
}
