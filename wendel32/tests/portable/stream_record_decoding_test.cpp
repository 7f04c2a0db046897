// What each record type of the stream becomes in the session's files: the
// GLONASS-timed epoch placed on the GPS day, events and their D-file lines,
// position lines in the position file, ephemeris repeats, and a failed
// record skipped while blocks remain.
#include "bfile_reader.h"
#include "efile_reader.h"
#include "glonass_dates.h"
#include "record_stream_encoder.h"
#include "stream_decode_run.h"
#include "stream_sky_session.h"
#include "test_files.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr int kQXvi = 10;

int Year2017() { return 2017; }

struct ClockYear {
    ClockYear() { SetPcClockYearForTests(Year2017); }
    ~ClockYear() { SetPcClockYearForTests(nullptr); }
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ReceiverTruth Receiver() {
    ReceiverTruth truth;
    truth.code = "Q1";
    truth.optionDigits = "10";
    truth.firmware = "QA10";
    return truth;
}

// One session of the given records behind the data-mode byte, decoded in
// single blocks.
struct Session {
    ScratchDir dir;
    StreamDecodeRun run;
    Session(const std::vector<Bytes>& records, int8_t dataMode = 0, std::size_t group = 512) {
        Bytes stream = {static_cast<unsigned char>(dataMode)};
        for (const Bytes& r : records) stream.insert(stream.end(), r.begin(), r.end());
        Bytes header = SessionHeaderBytes(static_cast<int32_t>(70 + stream.size()), dataMode, kSkySessionPackedStart);
        run = DecodeStreamSession(kQXvi, Receiver(), header, stream, group, dir.Dir());
    }
    std::string Text(const std::string& name) const { return FileText(dir.Path(name)); }
};

StreamGlonassValues GlonassEphemeris(uint32_t moscowFrameTime, uint32_t tb) {
    StreamGlonassValues v;
    v.frameTime = moscowFrameTime;
    v.dayInPeriod = 400;  // 2017 clock: 2017, day 34 (Friday 3 February, day of week 5)
    v.tb = tb;
    v.x = 10000, v.y = 20000, v.z = 5000;
    v.slot = 4;
    return v;
}

StreamEpochValues GlonassEpoch(int32_t moscowMs) {
    StreamEpochValues e;
    e.timeMs = moscowMs;
    e.x = 1, e.y = 2, e.z = 3;
    StreamSatelliteValues s;
    s.prn = 36;
    s.blocks[0].range = 0.07;  // GLONASS range in GLONASS time: no GPS ranges
    e.satellites.push_back(s);
    return e;
}

}  // namespace

TEST(StreamRecordDecoding, GlonassOnlyEpochTakesTheDayOfTheLastEphemeris) {
    ClockYear clock;
    // Before any ephemeris a GLONASS-timed epoch has no day: no B piece.
    Session early({StreamEpochRecord(1, GlonassEpoch(3600000))});
    EXPECT_TRUE(early.run.failures.empty());
    EXPECT_EQ(early.Text(early.run.bName), "");
    // Ephemeris framed at 02:00 Moscow of Friday (Thursday 23:00 UTC); the
    // epoch at 01:00 Moscow is 22:00 UTC on Thursday, day of week 4.
    Session later({StreamGlonassEphemerisRecord(GlonassEphemeris(7200, 7200)),
                   StreamEpochRecord(1, GlonassEpoch(3600000))});
    BFileReader reader(later.dir.Path(later.run.bName).c_str());
    ASSERT_EQ(reader.Status(), 0);
    const BFileEpoch* epoch = reader.ReadNextEpoch();
    ASSERT_NE(epoch, nullptr);
    EXPECT_DOUBLE_EQ(+epoch->time, 4 * 86400 + 22 * 3600);
    EXPECT_EQ(+reader.Header().obsKind, 1);
    EXPECT_EQ(+reader.Header().blockCount, 1);
    EXPECT_EQ(FixedText(reader.Header().receiverType), "Q-XVI");  // " P1" cut off: one block
}

TEST(StreamRecordDecoding, EphemerisRepeatsAreWrittenOnce) {
    ClockYear clock;
    EFileGpsRecord gps = {};
    gps.week = 800;  // a receiver week after the 1999 roll-over: written as 1824
    gps.tow = 3 * 86400;
    gps.iodc = 0;    // a real IODC of 0 is written the first time
    gps.sqrtA = 5153.6;
    EFileGpsRecord changed = gps;
    changed.iodc = 17;
    StreamGlonassValues unhealthy = GlonassEphemeris(7200, 900);
    unhealthy.health = 1;
    StreamGlonassValues badDay = GlonassEphemeris(7200, 900);
    badDay.dayInPeriod = 1500;
    Session s({StreamGpsEphemerisRecord(5, gps), StreamGpsEphemerisRecord(5, gps), StreamGpsEphemerisRecord(5, changed),
               StreamGpsEphemerisRecord(33, gps), StreamGlonassEphemerisRecord(GlonassEphemeris(7200, 900)),
               StreamGlonassEphemerisRecord(GlonassEphemeris(8100, 900)), StreamGlonassEphemerisRecord(unhealthy),
               StreamGlonassEphemerisRecord(badDay)});
    EXPECT_TRUE(s.run.failures.empty());
    EFileReader reader(s.dir.Path(s.run.eName).c_str());
    ASSERT_EQ(reader.Status(), 0);
    std::vector<int> prns;
    while (const EFileRecord* r = reader.ReadNextRecord()) {
        prns.push_back(r->prn);
        if (r->prn == 5) EXPECT_EQ(+r->gps.week, 1824);
    }
    EXPECT_EQ(prns, std::vector<int>({5, 5, 36}));
}

TEST(StreamRecordDecoding, EventsWriteTheDFileWithTheirWeek) {
    ClockYear clock;
    const std::string text256(256, 't');
    Session s({StreamEventRecord(3 * 86400, false, 500000, "first"), StreamEventRecord(3 * 86400 + 60, false, 0, text256),
               // GLONASS time, 04:00 Moscow: 01:00 UTC on the session start's day (Tuesday).
               StreamEventRecord(4 * 3600, true, 0, "glonass")});
    EXPECT_TRUE(s.run.failures.empty());
    const std::string d = s.Text(s.run.dName);
    // The header lines once, then each event; the D piece is the last event's.
    EXPECT_EQ(d.find("%VER=1\r\n%RID=Q-XVI P1,QA10,"), 0u) << d;
    EXPECT_EQ(d.find("%VER=1", 1), std::string::npos);
    EXPECT_NE(d.find("C 259200.500000,1890\r\nfirst\r\n"), std::string::npos) << d;
    EXPECT_NE(d.find("C 259260.000000,1890\r\n" + text256 + "\r\n"), std::string::npos);
    EXPECT_NE(d.find("C 176400.000000,1890\r\nglonass\r\n"), std::string::npos) << d;
}

TEST(StreamRecordDecoding, PositionRecordsGoToThePositionFile) {
    ClockYear clock;
    StreamPositionValues p;
    p.timeMs = 2 * 86400000 + 36000000 + 500;
    p.site = "SITE";
    p.x = 4331297.3, p.y = 567555.6, p.z = 4633133.5;
    p.weekOrDay = 1890;
    p.pdop = 215;
    p.satellites = 7;
    StreamEpochValues epoch;
    epoch.timeMs = p.timeMs;
    epoch.satellites.resize(1);
    epoch.satellites[0].prn = 5;
    epoch.satellites[0].blocks[0].range = 0.07;
    Session s({StreamPositionRecord(p), StreamEpochRecord(2, epoch), StreamPositionRecord(p)});
    EXPECT_TRUE(s.run.failures.empty());
    const std::string c = s.Text(s.run.cName);
    EXPECT_NE(c.find("SITE 03/29/16 10:00:00.500000  7   2.1   4331297.300    567555.600   4633133.500\r\n"),
              std::string::npos)
        << c;
    EXPECT_EQ(c.find("POINT POSITIONS"), c.rfind("POINT POSITIONS"));  // one header
    EXPECT_NE(c.find("4633133.500\r\nSITE 03/29/16"), std::string::npos);  // both lines appended
    // The epoch between them still goes to the B-File.
    BFileReader b(s.dir.Path(s.run.bName).c_str());
    ASSERT_EQ(b.Status(), 0);
    EXPECT_NE(b.ReadNextEpoch(), nullptr);
    EXPECT_EQ(b.ReadNextEpoch(), nullptr);
}

TEST(StreamRecordDecoding, AFailedRecordIsSkippedWhileBlocksRemain) {
    ClockYear clock;
    Bytes bad = StreamEpochRecord(2, StreamEpochValues());
    bad[bad.size() - 1] ^= 0xFF;  // check byte
    Bytes filler(600, 0);         // unknown type bytes: one block further on
    Session s({bad, filler, StreamPhotoMarkRecord("M001", 2 * 86400 + 3600, false, 0)});
    EXPECT_TRUE(s.run.failures.empty());
    EXPECT_EQ(s.Text(s.run.pName), "M001 2 01:00: 0.0000000\r\n");
    // The same failure in the last block is answered.
    Session last({StreamPhotoMarkRecord("M001", 1, false, 0), bad});
    EXPECT_EQ(last.run.failures, std::vector<int>({kAnswerChecksum}));
}
