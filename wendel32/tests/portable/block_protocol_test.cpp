// The block protocol of the block-protocol receivers: block sums, the first
// block, ACK and NAK, the retry limit, the 70-byte session header with its
// packed start time, and the splitting of almanac blocks into records.
#include "almanac_splitter.h"
#include "block_transfer.h"
#include "glonass_dates.h"
#include "gps_time.h"
#include "receiver_encoder.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

int FixedYear() { return 2026; }

}  // namespace

TEST(BlockProtocol, BlockSumsAndTheFirstBlock) {
    Bytes good = ProtocolBlock('w', Bytes(512, 0xFF));
    EXPECT_TRUE(BlockSumValid(good.data(), 517));
    EXPECT_FALSE(BlockSumValid(good.data(), 516));
    EXPECT_EQ(CheckFirstBlock(good.data(), 517), 0);
    Bytes bad = good;
    bad[100] ^= 1;
    EXPECT_EQ(CheckFirstBlock(bad.data(), 517), kAnswerChecksum);
    bad[0] = 'x';
    EXPECT_EQ(CheckFirstBlock(bad.data(), 517), kAnswerTransferFault);
}

TEST(BlockProtocol, AckNakAndTheEleventhFailure) {
    BlockTransfer transfer;
    transfer.Reset(512 * 12);
    unsigned char area[4050];
    int used = 0;
    EXPECT_EQ(transfer.NextBlockByte(), kBlockAck);
    // Asked again without an analysis in between: NAK.
    EXPECT_EQ(transfer.NextBlockByte(), kBlockNak);
    Bytes bad = ProtocolBlock(0, Bytes(512, 1));
    bad[5] = 9;
    for (int failure = 1; failure <= kBlockRetries; ++failure) {
        EXPECT_EQ(transfer.AnalyzeBlock(bad.data(), 517, area, 4050, used), kAnswerRepeat) << failure;
        EXPECT_EQ(transfer.NextBlockByte(), kBlockNak);
    }
    EXPECT_EQ(transfer.AnalyzeBlock(bad.data(), 517, area, 4050, used), kAnswerChecksum);
    EXPECT_EQ(used, 0);
}

TEST(BlockProtocol, GoodBlocksAreCollectedAndDecodedEveryFifthAndLast) {
    BlockTransfer transfer;
    transfer.Reset(512 * 6 + 10);  // 7 blocks
    EXPECT_EQ(transfer.TotalBlocks(), 7);
    unsigned char area[4050];
    int used = 0;
    Bytes bad = ProtocolBlock(0, Bytes(512, 3));
    bad[1] = 0;
    EXPECT_EQ(transfer.AnalyzeBlock(bad.data(), 517, area, 4050, used), kAnswerRepeat);
    EXPECT_EQ(transfer.NextBlockByte(), kBlockNak);
    for (int block = 1; block <= 7; ++block) {
        Bytes good = ProtocolBlock(0, Bytes(512, static_cast<unsigned char>(block)));
        ASSERT_EQ(transfer.AnalyzeBlock(good.data(), 517, area, 4050, used), 0);
        EXPECT_EQ(transfer.NextBlockByte(), kBlockAck);
        EXPECT_EQ(transfer.decodeState, block == 5 || block == 7 ? 1 : 0) << block;
        if (transfer.decodeState == 1) {
            EXPECT_EQ(area[used - 1], block);
            used = 0;
            transfer.decodeState = 0;
        }
    }
    EXPECT_DOUBLE_EQ(transfer.Progress(), 100.0);
    // A good block that the area cannot take.
    used = 4000;
    Bytes good = ProtocolBlock(0, Bytes(512, 1));
    EXPECT_EQ(transfer.AnalyzeBlock(good.data(), 517, area, 4050, used), kAnswerTransferFault);
}

TEST(BlockProtocol, SessionHeaderBothByteOrders) {
    Bytes header = SessionHeaderBytes(70000, 2, 123431025);
    BlockSessionHeader h;
    ASSERT_EQ(DecodeBlockSessionHeader(header.data(), header.size(), false, h), 0);
    EXPECT_EQ(h.length, 70000);
    EXPECT_STREQ(h.site, "SITE");
    EXPECT_EQ(h.dataMode, 2);
    EXPECT_EQ(h.siteInformation[0], 'A');
    EXPECT_EQ(h.antennaHeightBefore, 15000);
    EXPECT_EQ(h.meteo[4], 55);
    EXPECT_EQ(h.pressureAfter, 10128);
    EXPECT_STREQ(SessionTypeOfDataMode(h.dataMode), WENDEL32_TYPE_TOLVAR2);
    // The YMODEM receiver writes the same fields little-endian.
    Bytes little = SessionHeaderBytes(70000, 2, 123431025, true);
    BlockSessionHeader l;
    ASSERT_EQ(DecodeBlockSessionHeader(little.data(), little.size(), true, l), 0);
    EXPECT_EQ(l.length, 70000);
    EXPECT_EQ(l.week, h.week);
    EXPECT_EQ(l.pressureAfter, 10128);

    EXPECT_EQ(DecodeBlockSessionHeader(header.data(), 69, false, h), kAnswerTransferFault);
    Bytes shortSession = SessionHeaderBytes(69, 0, 0);
    EXPECT_EQ(DecodeBlockSessionHeader(shortSession.data(), 70, false, h), kAnswerTransferFault);
    Bytes badMode = SessionHeaderBytes(700, 5, 0);
    EXPECT_EQ(DecodeBlockSessionHeader(badMode.data(), 70, false, h), kAnswerTransferFault);
    Bytes negativeMode = SessionHeaderBytes(700, -1, 0);
    EXPECT_EQ(DecodeBlockSessionHeader(negativeMode.data(), 70, false, h), kAnswerTransferFault);
}

TEST(BlockProtocol, PackedStartTime) {
    int week = 0;
    double sow = 0;
    // Week 1234, day 3 (Tuesday), 10:25.
    UnpackStartTime(1234 * 100000 + 3 * 10000 + 10 * 100 + 25, week, sow);
    EXPECT_EQ(week, 1234);
    EXPECT_DOUBLE_EQ(sow, 2 * 86400.0 + 10 * 3600.0 + 25 * 60.0);
    // A week below 815 has rolled over.
    UnpackStartTime(200 * 100000 + 1 * 10000, week, sow);
    EXPECT_EQ(week, 1224);
    EXPECT_DOUBLE_EQ(sow, 0.0);
    // Negative counts as 0: day 0 with day-of-period 0 cannot be dated.
    UnpackStartTime(-5, week, sow);
    EXPECT_EQ(week, -1);
    UnpackStartTime(1462 * 100000, week, sow);
    EXPECT_EQ(week, -1);
    EXPECT_DOUBLE_EQ(sow, 0.0);
    // Day 0: the day of the four-year period in Moscow time. Day 1 at 02:00
    // Moscow is 23:00 UTC of the last day of the year before the period.
    SetPcClockYearForTests(FixedYear);
    UnpackStartTime(1 * 100000 + 0 * 10000 + 2 * 100 + 0, week, sow);
    int expectedWeek = 0;
    double expectedSow = 0;
    CalendarToGps(2023, 365, 23, 0, 0.0, expectedWeek, expectedSow);
    EXPECT_EQ(week, expectedWeek);
    EXPECT_DOUBLE_EQ(sow, expectedSow);
    // Day 60 of the period at 12:30 Moscow: 09:30 UTC on 2024-02-29.
    UnpackStartTime(60 * 100000 + 12 * 100 + 30, week, sow);
    DateToGps(2024, 2, 29, 9, 30, 0.0, expectedWeek, expectedSow);
    EXPECT_EQ(week, expectedWeek);
    EXPECT_DOUBLE_EQ(sow, expectedSow);
    SetPcClockYearForTests(nullptr);
}

TEST(AlmanacSplitter, RecordsAcrossBlocksAndResynchronisation) {
    std::string gps = "$PBVNR,SAL," + std::string(72, 'g');
    std::string glonass = "$PBVNR,SAG," + std::string(46, 'r');
    std::string ion = "$PBVNR,ION," + std::string(78, 'i');
    std::string alm = "$PBVNR,ALM," + std::string(72, 'a');
    std::string data = gps + "garbage" + glonass + ion + alm;
    AlmanacSplitter splitter(false);
    // Fed in two cuts: the second record is cut in its body, then the rest.
    std::size_t cut = gps.size() + 7 + 20;
    auto first = splitter.Feed(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(cut));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, AlmanacRecordKind::Gps);
    EXPECT_EQ(first[0].body, std::string(72, 'g'));
    EXPECT_EQ(splitter.Pending(), 20u);
    auto rest = splitter.Feed(reinterpret_cast<const unsigned char*>(data.data()) + cut,
                              static_cast<int>(data.size() - cut));
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].kind, AlmanacRecordKind::Glonass);
    EXPECT_EQ(rest[0].body.size(), 46u);
    EXPECT_EQ(rest[1].kind, AlmanacRecordKind::Ionosphere);
    EXPECT_EQ(rest[1].body.size(), 78u);
    EXPECT_EQ(rest[2].kind, AlmanacRecordKind::Gps);
    EXPECT_EQ(splitter.Pending(), 0u);
}

TEST(AlmanacSplitter, HandheldRecordsRunToTheirLineEnd) {
    std::string data = "$PSNKALM,1,2,3*00\r\n$PSNKXXX,9\r\n$PSNKALM,4,5";
    AlmanacSplitter splitter(true);
    auto records = splitter.Feed(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body, "1,2,3*00\r\n");
    records = splitter.Feed(reinterpret_cast<const unsigned char*>(",6*11\r\n"), 7);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body, "4,5,6*11\r\n");
    // A record that never ends is dropped once it is longer than any record.
    std::string endless = "$PSNKALM," + std::string(AlmanacSplitter::kHandheldBodyMax + 10, 'x');
    records = splitter.Feed(reinterpret_cast<const unsigned char*>(endless.data()), static_cast<int>(endless.size()));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(splitter.Pending(), 0u);
}
