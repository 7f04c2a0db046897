/*
 * Builds small B-Files from value structs, writes them to scratch files and checks what
 * BFileReader makes of them. A test fills BFileHeaderValues and BFileEpochValues, the fixture
 * turns them into bytes and a path, and the reader opens that path in its constructor, so Status()
 * is the first thing to look at. The reader holds a cursor and a current epoch: ReadNextEpoch and
 * EpochAt move both, while the interval estimate and the time system vote scan the file and put
 * both back. The filters change the current epoch in place, so they need an epoch to have been
 * read first.
 */
#include "bfile_builder.h"
#include "bfile_reader.h"
#include "engine_message_id.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Times of the epochs read with ReadNextEpoch from the current position.
std::vector<double> RemainingTimes(BFileReader& reader) {
    // Reading stops at the first null pointer, so the cursor ends behind the last readable epoch
    // and that epoch stays the current one. A caller that wants the epochs again has to call
    // Rewind or EpochAt.
    std::vector<double> times;
    while (const BFileEpoch* epoch = reader.ReadNextEpoch()) times.push_back(+epoch->time);  // a copy: the record is packed
    return times;
}

// Keeps the order of the reader's list, so the tests also notice when satellites change places.
std::vector<int> Prns(const BFileReader& reader) {
    std::vector<int> prns;
    for (const rawdata& s : reader.Satellites()) prns.push_back(s.prn);
    return prns;
}

// Gives each epoch one satellite, PRN 5 with a range of 0.07 s, which the vote counts for GPS
// time. Tests about intervals can therefore also call VoteTimeSystem and get system 1.
std::vector<BFileEpochValues> EpochsAtTimes(const std::vector<double>& times) {
    std::vector<BFileEpochValues> epochs;
    for (double t : times) epochs.push_back(BFileEpochAt(t, {BFileSatellite(5, 0.07)}));
    return epochs;
}

// Turns values into files for the tests. The Write functions return the path as a temporary string
// whose c_str() goes straight into the reader's constructor; it is gone after that statement, so
// the reader must be done with the pointer by then.
class BFileReaderTest : public ::testing::Test {
protected:
    std::string Write(const BFileHeaderValues& header, const std::vector<BFileEpochValues>& epochs) {
        return files_.Write(BFileBytes(header, epochs));
    }
    std::string Write(const std::vector<BFileEpochValues>& epochs) { return Write(BFileHeaderValues(), epochs); }
    // Has a name of its own because a call with {} would be ambiguous between an empty byte list
    // and an empty epoch list if both were overloads of Write.
    std::string WriteRaw(const std::vector<unsigned char>& bytes) { return files_.Write(bytes); }

    ScratchFiles files_;
};

// A reader without epochs to read: nothing to step, estimate or vote on.
void ExpectNoEpochs(BFileReader& reader) {
    EXPECT_EQ(nullptr, reader.EpochAt(0));
    EXPECT_EQ(nullptr, reader.ReadNextEpoch());
    EXPECT_EQ(0.0f, reader.EstimateInterval());
    // Start values that no vote returns, so the checks below also prove that both outputs are
    // written when there is nothing to count.
    int offset = -1, system = -1;
    reader.VoteTimeSystem(offset, system);
    EXPECT_EQ(0, system);
    EXPECT_EQ(0, offset);
}

// The accepted headers are the word VERSION in any case, with or without the colon, a version byte
// of at least 3, and 1 to 3 blocks. The cases sit on both sides of each limit: 2 and 3 for the
// version, 0, 1, 3 and 4 for the blocks.
TEST_F(BFileReaderTest, HeaderChecksGiveStatus) {
    struct Case {
        const char* what;
        std::string versionText;
        int versionNumber;
        int blockCount;
        int status;
    } cases[] = {
        {"conversion engine", "VERSION:", 3, 1, 0},
        {"download engine", "Version:", 3, 2, 0},
        {"lower case", "version:", 3, 3, 0},
        {"mixed case without colon", "vErSiOn", 200, 1, 0},
        {"version byte 2", "VERSION:", 2, 1, kMsgInvalidBFile},
        {"version byte 0", "VERSION:", 0, 1, kMsgInvalidBFile},
        {"version byte 255 read unsigned", "VERSION:", 255, 1, 0},
        {"not VERSION", "VERSIO", 3, 1, kMsgInvalidBFile},
        {"other text", "BFILE", 3, 1, kMsgInvalidBFile},
        {"no blocks", "VERSION:", 3, 0, kMsgInvalidBFile},
        {"four blocks", "VERSION:", 3, 4, kMsgInvalidBFile},
        {"negative blocks", "VERSION:", 3, -1, kMsgInvalidBFile},
        {"127 blocks", "VERSION:", 3, 127, kMsgInvalidBFile},
    };
    for (const Case& c : cases) {
        BFileHeaderValues header;
        header.versionText = c.versionText;
        // The version byte is unsigned and the block count signed. 255 stays 255 and passes the
        // lower limit of 3, where a signed byte would give -1 and be refused; -1 blocks stays
        // negative and is refused.
        header.versionNumber = static_cast<uint8_t>(c.versionNumber);
        header.blockCount = static_cast<int8_t>(c.blockCount);
        BFileReader reader(Write(header, {}).c_str());
        EXPECT_EQ(c.status, reader.Status()) << c.what;
    }
}

TEST_F(BFileReaderTest, MissingOrShortFileFails) {
    // A path that was never written gives the open error; a file that opens but is too short for a
    // header gives the invalid file error instead.
    EXPECT_EQ(kMsgOpenBFile, BFileReader(files_.Path("none.dat").c_str()).Status());
    std::vector<unsigned char> header = BFileHeaderBytes(BFileHeaderValues());
    // The header takes 90 bytes, so dropping one tests the largest file that is still too short.
    header.pop_back();
    EXPECT_EQ(kMsgInvalidBFile, BFileReader(WriteRaw(header).c_str()).Status()) << "89 bytes";
    EXPECT_EQ(kMsgInvalidBFile, BFileReader(WriteRaw({}).c_str()).Status()) << "empty";
}

TEST_F(BFileReaderTest, RefusedFileReadsNothing) {
    BFileHeaderValues header;
    header.blockCount = 4;
    // The file does hold three epochs behind the bad block count, so the empty results below come
    // from the refused header and not from missing data.
    BFileReader reader(Write(header, EpochsAtTimes({0, 1, 2})).c_str());
    ASSERT_EQ(kMsgInvalidBFile, reader.Status());
    // Rewind returns 0 for a refused file and 1 for an accepted one, even when that one has no
    // epochs.
    EXPECT_EQ(0, reader.Rewind());
    ExpectNoEpochs(reader);
}

TEST_F(BFileReaderTest, DecodesHeaderFields) {
    BFileHeaderValues values;
    values.versionText = "Version:";
    values.receiverType = "GEOSURV10";
    values.channelText = "CH12L1L2AB";  // fills the field: no terminator
    values.navVersion = "4.10";
    values.obsKind = 3;
    values.week = 2345;
    values.blockCount = 3;
    values.programText = std::string(42, 'P');
    BFileReader reader(Write(values, {}).c_str());
    ASSERT_EQ(0, reader.Status());
    const BFileHeader& h = reader.Header();
    EXPECT_EQ("Version:", FixedText(h.versionText));
    EXPECT_EQ(3, h.versionNumber);
    EXPECT_EQ("GEOSURV10", FixedText(h.receiverType));
    EXPECT_EQ("CH12L1L2AB", FixedText(h.channelText));
    EXPECT_EQ("4.10", FixedText(h.navVersion));
    // The unary plus makes a copy: EXPECT_EQ takes its arguments by reference, and a reference
    // cannot bind to a packed field of several bytes.
    EXPECT_EQ(3, +h.obsKind);
    EXPECT_EQ(2345, +h.week);
    EXPECT_EQ(3, +h.blockCount);
    EXPECT_EQ(std::string(42, 'P'), FixedText(h.programText));
}

// Each field gets a value that would change if it were read with the wrong offset, width or sign.
// The comparisons are exact, since the floats have exact binary values and the doubles are stored
// in full.
TEST_F(BFileReaderTest, DecodesEpochAndEveryBlockField) {
    BFileEpochValues e = BFileEpochAt(302400.125);
    e.siteName = "AB_D";
    e.x = 4027894.123;
    e.y = 307045.5;
    e.z = 4919474.25;
    e.vx = 0.5f;
    e.vy = -0.25f;
    e.vz = 1.5f;
    e.clockOffset = 12345.678;
    e.clockDrift = -0.125;
    // Above 32767, so a field read as a signed 16-bit number would give -25536 instead of 40000.
    e.pdop = 40000;
    BFileSatelliteValues s;
    s.prn = 40;
    s.elevation = 45;
    s.azimuth = 179;
    s.channel = 7;
    // Adding the block number makes the three blocks differ in every field, so a swapped or
    // repeated block is noticed. The status word goes from -200 to -202 and needs its sign; the
    // snr goes from 200 to 202 and must be read unsigned.
    for (int b = 0; b < 3; ++b) {
        BFileBlockValues& k = s.blocks[b];
        k.range = 0.07 + b;
        k.rangeCorrection = 1.5f + b;
        k.statusWord = static_cast<int16_t>(-200 - b);
        k.quality = static_cast<uint8_t>(5 + b);
        k.warning = static_cast<uint8_t>(0x80 | b);
        k.fixStatus = static_cast<uint8_t>(22 + b);
        k.snr = static_cast<uint8_t>(200 + b);
        k.receiverByte = static_cast<uint8_t>(9 + b);
        k.doppler = -12345678 - b;
        k.phase = 123456789.125 + b;
    }
    e.satellites = {s};
    BFileHeaderValues header;
    header.blockCount = 3;
    header.obsKind = 3;
    BFileReader reader(Write(header, {e}).c_str());
    ASSERT_EQ(0, reader.Status());
    const BFileEpoch* epoch = reader.ReadNextEpoch();
    ASSERT_NE(nullptr, epoch);
    EXPECT_EQ("AB_D", FixedText(epoch->siteName));
    EXPECT_EQ(302400.125, +epoch->time);
    EXPECT_EQ(4027894.123, +epoch->x);
    EXPECT_EQ(307045.5, +epoch->y);
    EXPECT_EQ(4919474.25, +epoch->z);
    EXPECT_EQ(0.5f, +epoch->vx);
    EXPECT_EQ(-0.25f, +epoch->vy);
    EXPECT_EQ(1.5f, +epoch->vz);
    EXPECT_EQ(12345.678, +epoch->clockOffset);
    EXPECT_EQ(-0.125, +epoch->clockDrift);
    EXPECT_EQ(40000, +epoch->pdop);
    EXPECT_EQ(1, +epoch->satCount);
    ASSERT_EQ(1u, reader.Satellites().size());
    const rawdata& r = reader.Satellites()[0];
    EXPECT_EQ(40, r.prn);
    EXPECT_EQ(45, r.elevation);
    EXPECT_EQ(179, r.azimuth);
    EXPECT_EQ(7, r.channel);
    // Repeats the expressions used to fill the blocks, so both sides round in the same way and can
    // be compared exactly.
    for (int b = 0; b < 3; ++b) {
        const RawObsBlock& k = r.blocks[b];
        EXPECT_EQ(0.07 + b, +k.range) << b;
        EXPECT_EQ(1.5f + b, +k.rangeCorrection) << b;
        EXPECT_EQ(-200 - b, +k.statusWord) << b;
        EXPECT_EQ(5 + b, k.quality) << b;
        EXPECT_EQ(0x80 | b, k.warning) << b;
        EXPECT_EQ(22 + b, k.fixStatus) << b;
        EXPECT_EQ(200 + b, k.snr) << b;
        EXPECT_EQ(9 + b, k.receiverByte) << b;
        EXPECT_EQ(-12345678 - b, +k.doppler) << b;
        EXPECT_EQ(123456789.125 + b, +k.phase) << b;
    }
}

TEST_F(BFileReaderTest, BlocksBeyondBlockCountAreZero) {
    BFileSatelliteValues s = BFileSatellite(3, 0.07, 1000.5, 77);
    s.blocks[1].range = 0.08;  // written only with two or more blocks
    BFileHeaderValues header;
    header.blockCount = 2;
    // The same satellite is written twice: the second record only decodes correctly if the reader
    // steps by the size of a two-block record and not by that of the full rawdata.
    BFileReader reader(Write(header, {BFileEpochAt(10, {s, s})}).c_str());
    ASSERT_NE(nullptr, reader.ReadNextEpoch());
    ASSERT_EQ(2u, reader.Satellites().size());
    for (const rawdata& r : reader.Satellites()) {
        EXPECT_EQ(1000.5, +r.blocks[0].phase);
        EXPECT_EQ(0.08, +r.blocks[1].range);
        // Compares raw bytes instead of fields, so anything left over in the unused third block
        // shows up, whichever field it falls in.
        const unsigned char* third = reinterpret_cast<const unsigned char*>(&r.blocks[2]);
        EXPECT_EQ(std::vector<unsigned char>(kRawObsBlockSize, 0),
                  std::vector<unsigned char>(third, third + kRawObsBlockSize));
    }
}

TEST_F(BFileReaderTest, WalksEpochsByIndexAndInOrder) {
    // The epochs hold 2, 0 and 3 satellites, so an epoch's place in the file can't be computed
    // from its index: the reader has to go through the satellite counts before it.
    std::vector<BFileEpochValues> epochs = {
        BFileEpochAt(100, {BFileSatellite(1, 0.07), BFileSatellite(2, 0.08)}),
        BFileEpochAt(101),
        BFileEpochAt(102, {BFileSatellite(33, 13.07), BFileSatellite(4, 0.06), BFileSatellite(5, 0.05)}),
    };
    BFileHeaderValues header;
    header.blockCount = 3;
    BFileReader reader(Write(header, epochs).c_str());
    ASSERT_EQ(0, reader.Status());
    EXPECT_EQ((std::vector<double>{100, 101, 102}), RemainingTimes(reader));
    EXPECT_EQ(1, reader.Rewind());
    EXPECT_EQ((std::vector<double>{100, 101, 102}), RemainingTimes(reader));

    // The cursor is at the end of the file here, so this goes back to a lower position; the calls
    // after it go back further, past both ends and then to the first epoch. A failed EpochAt must
    // not spoil the next one.
    const BFileEpoch* third = reader.EpochAt(2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(102.0, +third->time);
    EXPECT_EQ((std::vector<int>{33, 4, 5}), Prns(reader));
    const BFileEpoch* second = reader.EpochAt(1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(0, +second->satCount);
    EXPECT_EQ(nullptr, reader.EpochAt(3));
    EXPECT_EQ(nullptr, reader.EpochAt(-1));
    const BFileEpoch* first = reader.EpochAt(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ((std::vector<double>{101, 102}), RemainingTimes(reader)) << "EpochAt leaves the cursor behind it";
}

// No epochs is not an error: the status is 0 and Rewind succeeds, unlike for a refused file, while
// the reading calls give the same empty results.
TEST_F(BFileReaderTest, HeaderOnlyFileHasNoEpochs) {
    BFileReader reader(Write({}).c_str());
    ASSERT_EQ(0, reader.Status());
    EXPECT_EQ(1, reader.Rewind());
    ExpectNoEpochs(reader);
}

TEST_F(BFileReaderTest, DropsSatellitesOutsidePrnRange) {
    std::vector<BFileSatelliteValues> satellites;
    // Both sides of the limits: 1 to 56 are kept, with 32 and 33 as the border between GPS and
    // GLONASS, while 0, 57, 99 and 255 are dropped.
    for (int prn : {0, 1, 32, 33, 56, 57, 99, 255}) satellites.push_back(BFileSatellite(prn, 0.07));
    BFileReader reader(Write({BFileEpochAt(1, satellites), BFileEpochAt(2, {BFileSatellite(7, 0.07)})}).c_str());
    const BFileEpoch* epoch = reader.ReadNextEpoch();
    ASSERT_NE(nullptr, epoch);
    EXPECT_EQ((std::vector<int>{1, 32, 33, 56}), Prns(reader));
    // The count in the current epoch is lowered to the satellites kept, 4 of the 8 in the file, so
    // it agrees with the list.
    EXPECT_EQ(4, +epoch->satCount);
    // Skipping counts the records in the file, not the ones kept.
    const BFileEpoch* next = reader.EpochAt(1);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(2.0, +next->time);
    EXPECT_EQ((std::vector<int>{7}), Prns(reader));
}

// An epoch counts only when its record and all its satellite records are there. With two blocks
// the last epoch has 67 + 2 * 66 = 199 bytes; the cuts of 1, 76 and 133 bytes leave it 198, 123
// and 66, and each time two epochs remain.
TEST_F(BFileReaderTest, CutEpochEndsTheData) {
    BFileHeaderValues header;
    header.blockCount = 2;
    std::vector<BFileEpochValues> epochs = {
        BFileEpochAt(1, {BFileSatellite(1, 0.07)}),
        BFileEpochAt(2, {BFileSatellite(1, 0.07)}),
        BFileEpochAt(3, {BFileSatellite(1, 0.07), BFileSatellite(2, 0.07)}),
    };
    std::vector<unsigned char> whole = BFileBytes(header, epochs);
    struct Case {
        const char* what;
        std::size_t cut;  // bytes removed from the end
    } cases[] = {
        {"inside the last satellite record", 1},
        {"inside the first satellite record of the last epoch", SatelliteRecordSize(2) + 10},
        {"inside the epoch record", 2 * SatelliteRecordSize(2) + 1},
    };
    for (const Case& c : cases) {
        // A fresh copy of the complete file for each case, so the cuts don't add up.
        std::vector<unsigned char> bytes(whole.begin(), whole.end() - c.cut);
        BFileReader reader(WriteRaw(bytes).c_str());
        ASSERT_EQ(0, reader.Status()) << c.what;
        EXPECT_EQ((std::vector<double>{1, 2}), RemainingTimes(reader)) << c.what;
        EXPECT_EQ(2.0, +reader.Epoch().time) << c.what << ": the failed read keeps the last epoch";
        EXPECT_EQ(nullptr, reader.EpochAt(2)) << c.what;
        EXPECT_NE(nullptr, reader.EpochAt(1)) << c.what;
    }
    // An epoch whose satellite records reach past the end cannot be skipped.
    std::vector<BFileEpochValues> overlong = {BFileEpochAt(1, {BFileSatellite(1, 0.07)}), BFileEpochAt(2)};
    // Changes the stored count but not the records. 50 records of 66 bytes would need 3300 bytes
    // where 133 follow, so the first epoch can neither be read nor be skipped to reach the second.
    overlong[0].satCountOverride = 50;
    BFileReader reader(Write(header, overlong).c_str());
    EXPECT_EQ(nullptr, reader.EpochAt(1));
    EXPECT_EQ(nullptr, reader.EpochAt(0));
}

TEST_F(BFileReaderTest, NegativeSatelliteCountReadsNoRecords) {
    std::vector<BFileEpochValues> epochs = {BFileEpochAt(1), BFileEpochAt(2, {BFileSatellite(3, 0.07)})};
    // A count of -5 is taken as 0. Used as it stands it would move the position backwards when the
    // epoch is skipped, and the second epoch would not be found.
    epochs[0].satCountOverride = -5;
    BFileReader reader(Write(epochs).c_str());
    const BFileEpoch* first = reader.ReadNextEpoch();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, +first->satCount);
    EXPECT_TRUE(reader.Satellites().empty());
    const BFileEpoch* second = reader.EpochAt(1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2.0, +second->time);
}

// Times go to whole milliseconds, then equal steps are counted. {0, 1, 2, 4, 6} has the steps
// 1000, 1000, 2000, 2000: two each, and the step seen first wins. {0, 1, 3, 5, 7} has one of 1000
// and three of 2000, so the result is 2 s. One epoch has no step and gives 0.
TEST_F(BFileReaderTest, IntervalIsMostFrequentMillisecondStep) {
    struct Case {
        const char* what;
        std::vector<double> times;
        float interval;
    } cases[] = {
        {"times rounded to the millisecond first", {0.0, 1.0004, 2.0, 3.0}, 1.0f},
        {"first of equal counts", {0, 1, 2, 4, 6}, 1.0f},
        {"later step more frequent", {0, 1, 3, 5, 7}, 2.0f},
        {"sub-second steps", {10.0, 10.1, 10.2, 10.3}, 0.1f},
        {"one epoch", {5}, 0.0f},
        {"a gap is one step among many", {0, 1, 2, 3, 60}, 1.0f},
    };
    for (const Case& c : cases) {
        BFileReader reader(Write(EpochsAtTimes(c.times)).c_str());
        EXPECT_FLOAT_EQ(c.interval, reader.EstimateInterval()) << c.what;
    }
}

TEST_F(BFileReaderTest, IntervalLooksAtNinetyStepsOnly) {
    // 45 steps of 1 s, then 100 of 2 s: only the first 90 steps count,
    // a tie that the first step seen wins.
    std::vector<double> times{0};
    for (int i = 0; i < 45; ++i) times.push_back(times.back() + 1);
    // Enough 2 s steps to win 100 to 45 if the whole file counted. Within 90 steps it is 45 to 45;
    // a 91st would already make it 46 to 45 and change the result to 2 s.
    for (int i = 0; i < 100; ++i) times.push_back(times.back() + 2);
    BFileReader reader(Write(EpochsAtTimes(times)).c_str());
    EXPECT_FLOAT_EQ(1.0f, reader.EstimateInterval());
}

TEST_F(BFileReaderTest, IntervalAndVoteKeepCursorAndCurrentEpoch) {
    BFileReader reader(Write(EpochsAtTimes({0, 1, 2, 3})).c_str());
    // Two reads put the reader in the middle of the file: the current epoch is the one at 1 s and
    // the cursor stands before the one at 2 s.
    ASSERT_NE(nullptr, reader.ReadNextEpoch());
    ASSERT_NE(nullptr, reader.ReadNextEpoch());
    EXPECT_FLOAT_EQ(1.0f, reader.EstimateInterval());
    int offset, system;
    reader.VoteTimeSystem(offset, system);
    EXPECT_EQ(1, system);
    EXPECT_EQ(1.0, +reader.Epoch().time);
    EXPECT_EQ((std::vector<int>{5}), Prns(reader));
    // Comes last because it moves the cursor itself.
    EXPECT_EQ((std::vector<double>{2, 3}), RemainingTimes(reader));
}

// A range near 0.07 s speaks for the satellite's own system time. In GPS time a GLONASS range is
// larger by the offset, 13.07 = 0.07 + 13; in GLONASS time a GPS range is smaller, -12.93 = 0.07 -
// 13. Ranges of 0.0 and 1.5 fit neither and don't count. The system is 1 for GPS time, 2 for
// GLONASS time and 0 when nothing fits; the offset is given as a positive number.
TEST_F(BFileReaderTest, VoteFindsReceiverTimeSystem) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<int, double>>> epochs;  // (PRN, block-0 range)
        int system;
        int offset;
    } cases[] = {
        {"GPS time, GLONASS 13 s ahead", {{{1, 0.07}, {2, 0.075}, {40, 13.07}}, {{1, 0.07}, {41, 13.08}}}, 1, 13},
        {"GLONASS time, GPS 13 s behind", {{{1, -12.93}, {40, 0.07}, {41, 0.072}}, {{2, -12.92}, {40, 0.07}}}, 2, 13},
        {"GPS only", {{{1, 0.07}, {2, 0.08}}, {{3, 0.075}}}, 1, 0},
        {"GLONASS only in GLONASS time", {{{40, 0.07}, {45, 0.08}}}, 2, 0},
        {"nothing classified", {{{1, 0.0}, {40, 0.0}, {2, 1.5}}}, 0, 0},
        {"equal scores go to GPS time", {{{1, 0.07}, {40, 0.07}}}, 1, 0},
        {"most frequent offset wins", {{{1, 0.07}, {40, 13.07}, {41, 14.07}, {42, 14.07}}}, 1, 14},
    };
    for (const Case& c : cases) {
        std::vector<BFileEpochValues> epochs;
        for (const auto& satellites : c.epochs) {
            // The number of epochs so far serves as the time, which gives 0, 1, 2 and so on.
            BFileEpochValues e = BFileEpochAt(double(epochs.size()));
            for (const auto& s : satellites) e.satellites.push_back(BFileSatellite(s.first, s.second));
            epochs.push_back(e);
        }
        BFileReader reader(Write(epochs).c_str());
        int offset = -1, system = -1;
        reader.VoteTimeSystem(offset, system);
        EXPECT_EQ(c.system, system) << c.what;
        EXPECT_EQ(c.offset, offset) << c.what;
    }
}

TEST_F(BFileReaderTest, VoteLooksAtHundredEpochsFromTheStart) {
    std::vector<BFileEpochValues> epochs;
    // The first 100 epochs give 100 ranges for GPS time, the 200 after them 400 for GLONASS time.
    // Counting the whole file, or starting at the cursor that EpochAt(150) leaves, would give
    // system 2.
    for (int i = 0; i < 100; ++i) epochs.push_back(BFileEpochAt(i, {BFileSatellite(1, 0.07)}));
    for (int i = 100; i < 300; ++i)
        epochs.push_back(BFileEpochAt(i, {BFileSatellite(40, 0.07), BFileSatellite(41, 0.07)}));
    BFileReader reader(Write(epochs).c_str());
    ASSERT_NE(nullptr, reader.EpochAt(150));  // the vote rewinds
    int offset, system;
    reader.VoteTimeSystem(offset, system);
    EXPECT_EQ(1, system);
    EXPECT_EQ(0, offset);
}

// With system 1 the offset is taken off the GLONASS ranges, with system 2 it is added to the GPS
// ranges, and what results must look like a travel time. For offset 12, PRN 41 gives 12.07 - 12 =
// 0.07 and stays, while PRN 40 gives 1.07 and PRN 56 gives 1.5 and both go. 0.5 is still accepted
// and 0.0 is not. System 0 leaves the list alone.
TEST_F(BFileReaderTest, FiltersUpdateTheCurrentEpoch) {
    std::vector<BFileSatelliteValues> satellites = {
        BFileSatellite(1, 0.07),    BFileSatellite(2, -12.93), BFileSatellite(3, 0.0),
        BFileSatellite(40, 13.07),  BFileSatellite(41, 12.07), BFileSatellite(42, 0.07),
        BFileSatellite(32, 0.5),    BFileSatellite(56, 13.5),
    };
    std::string path = Write({BFileEpochAt(1, satellites)});
    struct Case {
        const char* what;
        void (*apply)(BFileReader&);
        std::vector<int> kept;
    } cases[] = {
        {"GPS time offset 13", [](BFileReader& r) { r.KeepTimeSystem(13, 1); }, {1, 40, 32, 56}},
        {"GLONASS time offset 13", [](BFileReader& r) { r.KeepTimeSystem(13, 2); }, {2, 42}},
        {"GPS time offset 12", [](BFileReader& r) { r.KeepTimeSystem(12, 1); }, {1, 41, 32}},
        {"unknown system", [](BFileReader& r) { r.KeepTimeSystem(13, 0); }, {1, 2, 3, 40, 41, 42, 32, 56}},
        {"remove GPS", [](BFileReader& r) { r.RemoveGps(); }, {40, 41, 42, 56}},
        {"remove GLONASS", [](BFileReader& r) { r.RemoveGlonass(); }, {1, 2, 3, 32}},
        {"remove both", [](BFileReader& r) { r.RemoveGps(); r.RemoveGlonass(); }, {}},
    };
    for (const Case& c : cases) {
        // Opened anew for each case, because a filter removes satellites from the current epoch
        // and the next case needs all eight.
        BFileReader reader(path.c_str());
        ASSERT_NE(nullptr, reader.ReadNextEpoch());
        c.apply(reader);
        EXPECT_EQ(c.kept, Prns(reader)) << c.what;
        EXPECT_EQ(int(c.kept.size()), +reader.Epoch().satCount) << c.what;
    }
}

}  // namespace
