/*
 * Runs MetWriter over header data, an optional S-File and a fake host, then compares the RINEX
 * meteorological file with exact text or reads it back with MetReader. The constructor reports
 * open and overwrite failures through Status(), and Run() writes the file and reports write
 * failures. Usable before-session readings in the S-File give one record; otherwise the samples of
 * the header data are written. A last test checks the LocalTime that WriterHost itself supplies,
 * which the samples' times depend on.
 */
#include "met_writer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "nav_met_rinex_file.h"
#include "sfile_builder.h"
#include "test_files.h"

namespace {

// 2003-01-09 21:59:59 UTC, 23:59:59 in the fake host's zone (UTC + 2 h).
constexpr int32_t kLateSample = 1042149599;

class MetWriterTest : public ::testing::Test {
protected:
    MetWriterTest() {
        data_.stationName = "METSTATION";
        data_.comments = "MET COMMENT";
        data_.agency = "METAGENCY";
        // The second sample is 86399 s earlier, which is 00:00:00 of the same local day. The
        // samples thus run backwards in time, and a writer that sorted them would fail the
        // comparison.
        data_.samples = {dataMetCurrent(1001.5f, 12.25f, 80.0f, 95.0f, kLateSample),
                         dataMetCurrent(999.0f, -3.5f, 40.0f, 0.0f, kLateSample - 86399)};
    }

    // Construction status, or the result of Run when it is 0.
    int Write(bool withSFile = true, int overwriteMode = kOverwriteAlways) {
        // With withSFile false, S.dat is left as it stands, so a test can put its own content
        // there before the call.
        if (withSFile) WriteSFile(dir_.Path("S.dat"), sfile_);
        MetWriter writer(data_, Out().c_str(), dir_.Path("S.dat").c_str(), overwriteMode, host_);
        if (writer.Status() != kMsgOk) return writer.Status();
        return writer.Run();
    }
    std::string Out() const { return dir_.Path("OUT.03M"); }
    std::vector<std::string> Lines() const { return CrLfLines(ReadText(Out())); }
    // Lines after the six header lines.
    std::vector<std::string> Records() const {
        const std::vector<std::string> lines = Lines();
        // Without this check, begin() + 6 would run past the end of a shorter file.
        if (lines.size() < 6) return {};
        return std::vector<std::string>(lines.begin() + 6, lines.end());
    }

    ScratchDir dir_;
    SFileValues sfile_;
    MetAdditionalData data_;
    FakeWriterHost host_;
};

TEST_F(MetWriterTest, SFileReadingsGiveTheWholeFile) {
    ASSERT_EQ(kMsgOk, Write());
    const std::vector<std::string> expected = {
        "     2              METEOROLOGICAL DATA                     RINEX VERSION / TYPE",
        "      TRANZOLIB V1.0METAGENCY           17 - DEC - 26 03:50 PGM / RUN BY / DATE ",
        "MET COMMENT                                                 COMMENT             ",
        "METSTATION                                                  MARKER NAME         ",
        "     4    PR    TD    HR    ZW                              # / TYPES OF OBSERV ",
        "                                                            END OF HEADER       ",
        // Week 1200, 345600 s: 2003-01-09 00:00:00; PR, TD, HR, then T-WET as ZW.
        " 03  1  9  0  0  0 1013.2   20.5   55.0   15.0                                  ",
    };
    EXPECT_EQ(expected, Lines());
}

TEST_F(MetWriterTest, SFileWithOnlyAPressureStillGivesItsOneRecord) {
    // The fifth reading is the pressure. One nonzero value there is enough for the S-File to be
    // used, and the zero readings are then written as 0.0.
    sfile_.before = {0.0f, 0.0f, 0.0f, 0.0f, 1013.2f};
    // 345600 s is the start of Thursday, 2003-01-09, in week 1200; the rest adds 03:25:07, which
    // the record shows unshifted, unlike the local times of the samples.
    sfile_.time = 345600 + 3 * 3600 + 25 * 60 + 7;
    ASSERT_EQ(kMsgOk, Write());
    const std::vector<std::string> records = Records();
    ASSERT_EQ(1u, records.size());
    // The epoch takes 18 columns and the four values 7 each, so 46 columns hold all the data; the
    // rest is padding up to 80.
    EXPECT_EQ(" 03  1  9  3 25  7 1013.2    0.0    0.0    0.0", records[0].substr(0, 46));
    EXPECT_EQ(80u, records[0].size());
}

// Before-session readings all zero (whatever the after-session ones), no
// S-File or an unreadable one: the header data's samples in array order, in
// local time.
TEST_F(MetWriterTest, WithoutSFileReadingsTheSamplesAreWritten) {
    const std::vector<std::string> samples = {
        " 03  1  9 23 59 59 1001.5   12.2   80.0   95.0                                  ",
        " 03  1  9  0  0  0  999.0   -3.5   40.0    0.0                                  "};
    // The first reading is 1.5 and the other four are zero, yet the samples are written: this
    // first value does not count when the source is chosen.
    sfile_.before = SFileReadings{1.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(kMsgOk, Write());
    EXPECT_EQ(samples, Records());
    ASSERT_EQ(kMsgOk, Write(false));
    EXPECT_EQ(samples, Records()) << "no S-File";
    WriteText(dir_.Path("S.dat"), "not an S-File\n");
    ASSERT_EQ(kMsgOk, Write(false));
    EXPECT_EQ(samples, Records()) << "unreadable S-File";

    data_.samples.clear();
    ASSERT_EQ(kMsgOk, Write(false));
    EXPECT_EQ(6u, Lines().size()) << "header only";
}

TEST_F(MetWriterTest, OurReaderReadsTheSameValues) {
    ASSERT_EQ(kMsgOk, Write(false));
    MetReader reader(Out().c_str());
    ASSERT_EQ(kNavMetOpened, reader.GetOpenStatus());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    MetHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_DOUBLE_EQ(2.0, h.version);
    ASSERT_EQ(4, h.typeCount);
    EXPECT_STREQ("PR", h.sensors[0].code);
    EXPECT_STREQ("ZW", h.sensors[3].code);
    EXPECT_EQ(std::string("METSTATION"), std::string(h.markerName).substr(0, 10));
    for (const dataMetCurrent& sample : data_.samples) {
        MetRecord r;
        ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
        EXPECT_EQ(3, r.year);
        // Values are written with one decimal, so rounding can move them by 0.05: 12.25 is written
        // as 12.2. The extra 0.0001 leaves room for floating-point error.
        EXPECT_NEAR(sample.pressure, r.values[0], 0.0501);
        EXPECT_NEAR(sample.dryTemperature, r.values[1], 0.0501);
        EXPECT_NEAR(sample.humidity, r.values[2], 0.0501);
        EXPECT_NEAR(sample.zenithWetDelay, r.values[3], 0.0501);
    }
    MetRecord r;
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));
}

TEST_F(MetWriterTest, OpenFailuresAndOverwriteRefusalsGiveTheirCodes) {
    WriteText(Out(), "old");
    EXPECT_EQ(kMsgFileExists, Write(true, kOverwriteNever));
    host_.answerYes = false;
    EXPECT_EQ(kMsgFileExists, Write(true, kOverwriteAsk));
    EXPECT_EQ("old", ReadText(Out()));
    // One question after two refusals shows that kOverwriteNever refuses without asking the host.
    ASSERT_EQ(1u, host_.askedAs.size());
    EXPECT_EQ(ReplaceQuestion::kRinexWriter, host_.askedAs[0]);
    const std::string noFolder = dir_.Path("absent") + "/" + "OUT.03M";
    EXPECT_EQ(kMsgOpenMetFile, MetWriter(data_, noFolder.c_str(), "", 0, host_).Status());
#ifndef _WIN32
    // /dev/full opens normally but fails when data is written to it, so construction succeeds and
    // the error appears only in Run().
    MetWriter full(data_, "/dev/full", "", 0, host_);
    ASSERT_EQ(kMsgOk, full.Status());
    EXPECT_EQ(kMsgWriteOutput, full.Run());
#endif
}

// The real host breaks a sample's time down as the C runtime's localtime.
TEST(WriterHostTest, LocalTimeIsTheRuntimesLocalTime) {
    // Overrides the other host functions but not LocalTime, so that the base class's own version
    // is the one tested.
    class PlainHost : public WriterHost {
    public:
        bool ConfirmReplace(const char*, ReplaceQuestion) override { return true; }
        std::string OwnText(int) override { return ""; }
        std::string ProgramText() override { return ""; }
    } host;
    const std::time_t t = kLateSample;
    // std::localtime returns a pointer to shared storage that a later call may overwrite, so the
    // result is copied before the host is asked.
    const std::tm expected = *std::localtime(&t);
    const std::tm got = host.LocalTime(kLateSample);
    EXPECT_EQ(expected.tm_year, got.tm_year);
    EXPECT_EQ(expected.tm_mon, got.tm_mon);
    EXPECT_EQ(expected.tm_mday, got.tm_mday);
    EXPECT_EQ(expected.tm_hour, got.tm_hour);
    EXPECT_EQ(expected.tm_min, got.tm_min);
    EXPECT_EQ(expected.tm_sec, got.tm_sec);
}

}  // namespace
