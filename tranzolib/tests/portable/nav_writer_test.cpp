/*
 * Builds E-Files and Ion-files in a scratch folder, runs GpsNavWriter and GlonassNavWriter over
 * them and compares the RINEX text line by line. A writer opens its files in the constructor, so
 * Status() must be kMsgOk before Run() is called to write the output. Each writer takes its own
 * system's records from the shared E-File in file order. Much of the checking concerns dates: GPS
 * weeks that change between transmission and reference time, and GLONASS Moscow times turned into
 * UTC. The remaining tests cover failure codes, random input and a full device.
 */
#include "glonass_nav_writer.h"
#include "gps_nav_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "efile_builder.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "ionfile_builder.h"
#include "test_files.h"

namespace {

// Week 1200 begins on Sunday 2003-01-05.
constexpr int kWeek = 1200;

// A GPS record sent at `tow` with its own toc and toe.
EFileGpsRecord GpsAt(int week, int tow, int toc, int toe) {
    // All other fields keep the sample's values, so the expected lines of two such records differ
    // only in the epoch, toe, week and transmission time.
    EFileGpsRecord r = SampleGpsEphemeris(week, tow);
    r.toc = toc;
    r.toe = toe;
    return r;
}

// An E-File, an Ion-file and the writers run over them in a scratch folder.
class NavWriterTest : public ::testing::Test {
protected:
    NavWriterTest() {
        data_.comments = "NAV COMMENT";
        data_.agency = "NAVAGENCY";
    }

    // Construction status, or the result of Run when it is 0.
    int WriteGps(int overwriteMode = kOverwriteAlways) {
        // The E-File is written again on each call, so records added to efile_ between two runs
        // take effect. I.ion is not written here: a test that wants ionosphere lines must create
        // it first.
        efile_.Write(dir_.Path("E.dat"));
        GpsNavWriter writer(data_, GpsOut().c_str(), dir_.Path("E.dat").c_str(),
                            dir_.Path("I.ion").c_str(), overwriteMode, host_);
        if (writer.Status() != kMsgOk) return writer.Status();
        return writer.Run();
    }
    // Takes no Ion-file; the one correction in a GLONASS header comes from the E-File's records.
    int WriteGlonass(int overwriteMode = kOverwriteAlways) {
        efile_.Write(dir_.Path("E.dat"));
        GlonassNavWriter writer(data_, GlonassOut().c_str(), dir_.Path("E.dat").c_str(), overwriteMode,
                                host_);
        if (writer.Status() != kMsgOk) return writer.Status();
        return writer.Run();
    }

    std::string GpsOut() const { return dir_.Path("OUT.03N"); }
    std::string GlonassOut() const { return dir_.Path("OUT.03G"); }
    std::vector<std::string> GpsLines() const { return CrLfLines(ReadText(GpsOut())); }
    std::vector<std::string> GlonassLines() const { return CrLfLines(ReadText(GlonassOut())); }
    // Lines after END OF HEADER.
    static std::vector<std::string> Body(const std::vector<std::string>& lines) {
        // Header labels start in column 61, hence offset 60. The length is tested first because
        // compare() throws when the offset lies beyond the end of the string.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].size() == 80 && lines[i].compare(60, 13, "END OF HEADER") == 0)
                return std::vector<std::string>(lines.begin() + long(i) + 1, lines.end());
        // ADD_FAILURE marks the test as failed without leaving the function, so a value can still
        // be returned.
        ADD_FAILURE() << "no END OF HEADER";
        return {};
    }

    ScratchDir dir_;
    EFileBuilder efile_;
    NavAdditionalData data_;
    FakeWriterHost host_;
};

TEST_F(NavWriterTest, GpsFileWithIonFileGivesTheWholeFile) {
    efile_.AddGps(5, SampleGpsEphemeris(kWeek, 345000));
    // Placed between the two GPS records to show that the writer skips it and goes on, instead of
    // stopping at the first record of another system.
    efile_.AddGlonass(40, SampleGlonassEphemeris(kWeek, 345600, 3600));
    efile_.AddGps(12, GpsAt(kWeek, 604000, 1000, 3600));
    WriteIonFile(dir_.Path("I.ion"), SampleIonRecord(kWeek, 345000));
    ASSERT_EQ(kMsgOk, WriteGps());
    const std::vector<std::string> expected = {
        "     2              NAVIGATION DATA                         RINEX VERSION / TYPE",
        "      TRANZOLIB V1.0NAVAGENCY           17 - DEC - 26 03:50 PGM / RUN BY / DATE ",
        "NAV COMMENT                                                 COMMENT             ",
        "     .1025D-07   .1490D-07  -.5960D-07  -.1190D-06          ION ALPHA           ",
        "     .8806D+05   .3277D+05  -.1311D+06  -.1966D+06          ION BETA            ",
        "    -.279396772380D-08 -.888178419700D-15   405504     1200 DELTA-UTC: A0,A1,T,W",
        "    13                                                      LEAP SECONDS        ",
        "                                                            END OF HEADER       ",
        // toc 345008 s: Wednesday 23:50:08 of week 1200.
        " 5 03  1  8 23 50  8.0  .125169754028D-03  .341060513165D-11  .000000000000D+00 ",
        "     .450000000000D+02 -.452500000000D+02  .471238902150D-08  .973893722613D+00 ",
        "    -.240000008489D-05  .123000000000D-01  .749999981053D-05  .515360000000D+04 ",
        "     .345008000000D+06  .110000001996D-06 -.194778744523D+01 -.220000000439D-07 ",
        "     .958185759345D+00  .250500000000D+03  .565486677646D+00 -.816814087759D-08 ",
        "     .314159269553D-09  .000000000000D+00  .120000000000D+04  .000000000000D+00 ",
        "     .200000000000D+01  .000000000000D+00 -.116415321827D-07  .301000000000D+03 ",
        "     .345000000000D+06  .000000000000D+00  .000000000000D+00  .000000000000D+00 ",
        // Sent at 604000 s with toc 1000 and toe 3600: the clock epoch is
        // Sunday 00:16:40 of week 1201 and line 6 carries week 1201.
        "12 03  1 12  0 16 40.0  .125169754028D-03  .341060513165D-11  .000000000000D+00 ",
        "     .450000000000D+02 -.452500000000D+02  .471238902150D-08  .973893722613D+00 ",
        "    -.240000008489D-05  .123000000000D-01  .749999981053D-05  .515360000000D+04 ",
        "     .360000000000D+04  .110000001996D-06 -.194778744523D+01 -.220000000439D-07 ",
        "     .958185759345D+00  .250500000000D+03  .565486677646D+00 -.816814087759D-08 ",
        "     .314159269553D-09  .000000000000D+00  .120100000000D+04  .000000000000D+00 ",
        "     .200000000000D+01  .000000000000D+00 -.116415321827D-07  .301000000000D+03 ",
        "     .604000000000D+06  .000000000000D+00  .000000000000D+00  .000000000000D+00 ",
    };
    EXPECT_EQ(expected, GpsLines());
}

TEST_F(NavWriterTest, MissingOrBadIonFileLeavesOutTheIonosphereLines) {
    efile_.AddGps(5, SampleGpsEphemeris(kWeek, 345000));
    // The missing file has to come first, because the bad one stays in the folder once it is
    // written.
    for (const bool badIonFile : {false, true}) {
        // 73 bytes are one short of a valid Ion-file. It is treated like a missing one: the run
        // still succeeds.
        if (badIonFile) WriteBytes(dir_.Path("I.ion"), std::vector<unsigned char>(73, 1));
        ASSERT_EQ(kMsgOk, WriteGps());
        const std::vector<std::string> lines = GpsLines();
        // Four header lines, with COMMENT followed directly by END OF HEADER, and eight lines for
        // the one satellite. The leap seconds line is gone too, as it also comes from the
        // Ion-file.
        ASSERT_EQ(4u + 8u, lines.size());
        EXPECT_EQ("COMMENT             ", lines[2].substr(60));
        EXPECT_EQ("END OF HEADER       ", lines[3].substr(60));
    }
}

// Clock epoch and the week of line 6 where toc and toe lie in another week
// than the transmission time.
TEST_F(NavWriterTest, GpsWeeksFollowTocAndToeAcrossTheWeekEnd) {
    // A reference time more than half a week (302400 s) from tow belongs to the neighbouring week.
    // With tow 604000 and toc 1000 the difference is -603000, so toc falls in week 1201, 1000 s
    // after Sunday 2003-01-12 began. With tow 1000 and toc 604000 it is +603000, which gives
    // Saturday of week 1199. In the last case toe is exactly 302400 s before tow and stays in week
    // 1200, so the comparison must be strict.
    const struct {
        int tow, toc, toe;
        const char* epoch;  // columns 1-22 of line 1
        const char* week;   // third value of line 6
    } cases[] = {
        {345000, 345008, 345008, " 1 03  1  8 23 50  8.0", "  .120000000000D+04"},
        {604000, 1000, 3600, " 1 03  1 12  0 16 40.0", "  .120100000000D+04"},
        {1000, 604000, 601200, " 1 03  1  4 23 46 40.0", "  .119900000000D+04"},
        {302400, 604799, 0, " 1 03  1 11 23 59 59.0", "  .120000000000D+04"},  // exactly half a week
    };
    for (const auto& c : cases) {
        // Starts from an empty builder; otherwise the records of earlier cases would remain and
        // the body would have more than eight lines.
        efile_ = EFileBuilder();
        efile_.AddGps(1, GpsAt(kWeek, c.tow, c.toc, c.toe));
        ASSERT_EQ(kMsgOk, WriteGps());
        const std::vector<std::string> body = Body(GpsLines());
        ASSERT_EQ(8u, body.size());
        EXPECT_EQ(c.epoch, body[0].substr(0, 22)) << c.tow;
        // An orbit line has three blanks and then values of 19 columns, so the third one starts at
        // offset 3 + 2 * 19 = 41. This week follows toe, while the epoch in the first line follows
        // toc.
        EXPECT_EQ(c.week, body[5].substr(41, 19)) << c.tow;
        EXPECT_EQ(80u, body[0].size());
        EXPECT_EQ(80u, body[7].size());
    }
}

TEST_F(NavWriterTest, GpsFileWithoutGpsRecordsIsHeaderOnly) {
    // Satellite numbers 0 and 57 lie just outside the ranges 1 to 32 for GPS and 33 to 56 for
    // GLONASS, so they must not be taken for GPS records. Finding none is no error for this
    // writer.
    efile_.AddGlonass(40, SampleGlonassEphemeris(kWeek, 345600, 3600)).AddRaw(0, 7).AddRaw(57, 7);
    ASSERT_EQ(kMsgOk, WriteGps());
    EXPECT_TRUE(Body(GpsLines()).empty());
}

// Moscow times of day (s) of week 1200's Thursday, 2003-01-09.
constexpr uint32_t kThursday = 4 * 86400;

TEST_F(NavWriterTest, GlonassFileGivesTheWholeFileInUtc) {
    efile_.AddGps(5, SampleGpsEphemeris(kWeek, 345000));
    // Sent at Moscow 02:00 with tb Moscow 01:30: UTC 22:30 of the day before,
    // frame time 01:30 Moscow = 22:30 UTC.
    EFileGlonassRecord early = SampleGlonassEphemeris(kWeek, kThursday + 7200, 5400);
    efile_.AddGlonass(40, early);
    // Sent at 12:00 Moscow time with tb 45900 s, or 12:45. In UTC this is 09:45 on the same day,
    // and the frame time is 45900 - 10800 = 35100 s.
    EFileGlonassRecord noon = SampleGlonassEphemeris(kWeek, kThursday + 43200, 45900);
    // The file carries minus tauN, and negating a floating-point zero gives -0.0, which printf
    // would print with a sign.
    noon.tauN = 0;
    noon.k = 5;
    noon.health = 1;
    efile_.AddGlonass(33, noon);
    ASSERT_EQ(kMsgOk, WriteGlonass());
    // The correction line is dated the 9th although the first record's epoch is on the 8th: the
    // header does not take its date from that UTC epoch.
    const std::vector<std::string> expected = {
        "     2.01           GLONASS NAVMESS DATA                    RINEX VERSION / TYPE",
        "TRANZOLIB V1.0      NAVAGENCY           17 - DEC - 26 03:50 PGM / RUN BY / DATE ",
        "  2003     1     9     .120000000000D-07                    CORR TO SYSTEM TIME ",
        "                                                            END OF HEADER       ",
        " 8  3  1  8 22 30  0.0 -.249999993684D-04  .910000048406D-12  .810000000000D+05",
        "     .120000000000D+05  .120050000000D+01  .100000000000D-08  .000000000000D+00",
        "    -.150000000000D+05  .210025000000D+01 -.200000000000D-08 -.300000000000D+01",
        "     .160000000000D+05 -.300125000000D+00  .300000000000D-08  .100000000000D+01",
        // A zero tauN is written without a minus sign.
        " 1  3  1  9  9 45  0.0  .000000000000D+00  .910000048406D-12  .351000000000D+05",
        "     .120000000000D+05  .120050000000D+01  .100000000000D-08  .100000000000D+01",
        "    -.150000000000D+05  .210025000000D+01 -.200000000000D-08  .500000000000D+01",
        "     .160000000000D+05 -.300125000000D+00  .300000000000D-08  .100000000000D+01",
    };
    EXPECT_EQ(expected, GlonassLines());
}

// tb of the E-File is Moscow time of day; the writer dates it in UTC on the
// day that keeps it within 12 hours of the time of day of tow.
TEST(GlonassRecordEpochTest, DatesTbInUtcOnTheDayNearestTow) {
    // Take the fourth case: tow is 00:30 on Thursday and tb is 23:00. On Thursday itself tb would
    // be 22.5 hours after tow, so it belongs to Wednesday, and 23:00 Moscow is 20:00 UTC on the
    // 8th. The fifth case is the reverse: 23:50 on Wednesday with tb 03:15 means Thursday, 00:15
    // UTC on the 9th. The day is chosen in Moscow time before the three hours are taken off.
    constexpr uint32_t kSunday = 0, kWednesday = 3 * 86400, kSaturday = 6 * 86400;
    const struct {
        uint32_t tow;  // Moscow seconds of week 1200
        double tb;     // Moscow seconds of day
        int day, hour, minute;  // UTC date in January 2003
    } cases[] = {
        {kThursday + 43200, 45900, 9, 9, 45},         // same day
        {kThursday + 7200, 5400, 8, 22, 30},          // Moscow 01:30 is UTC 22:30 the day before
        {kThursday + 600, 0, 8, 21, 0},               // Moscow midnight
        {kThursday + 1800, 82800, 8, 20, 0},          // tb of the Moscow day before
        {kWednesday + 85800, 11700, 9, 0, 15},        // tb of the Moscow day after
        {kSunday + 1800, 82800, 4, 20, 0},            // back into week 1199
        {kSaturday + 85800, 11700, 12, 0, 15},        // on into week 1201
    };
    for (const auto& c : cases) {
        // The epoch is calculated from the record alone, so these cases need no file. The Sunday
        // and Saturday cases show that the day may leave week 1200.
        const GlonassEpoch e = GlonassRecordEpoch(SampleGlonassEphemeris(kWeek, c.tow, c.tb));
        EXPECT_EQ(2003, e.year) << c.tow;
        EXPECT_EQ(1, e.month) << c.tow;
        EXPECT_EQ(c.day, e.day) << c.tow;
        EXPECT_EQ(c.hour, e.hour) << c.tow;
        EXPECT_EQ(c.minute, e.minute) << c.tow;
        EXPECT_EQ(0.0, e.second) << c.tow;
    }
}

TEST_F(NavWriterTest, GlonassFileOfGpsRecordsOnlyHasABlankCorrectionAnd724) {
    efile_.AddGps(5, SampleGpsEphemeris(kWeek, 345000)).AddRaw(57, 3);
    // The code is returned although the header is written in full, as the four lines below show.
    // The GPS writer, in contrast, returns kMsgOk for a file without records of its own.
    EXPECT_EQ(kMsgGlonassNavNotFound, WriteGlonass());
    const std::vector<std::string> lines = GlonassLines();
    ASSERT_EQ(4u, lines.size());
    // With no GLONASS record there is no correction to give, so the 60 data columns stay blank but
    // the label is kept.
    EXPECT_EQ(std::string(60, ' ') + "CORR TO SYSTEM TIME ", lines[2]);
}

TEST_F(NavWriterTest, OpenFailuresAndOverwriteRefusalsGiveTheirCodes) {
    efile_.AddGps(5, SampleGpsEphemeris(kWeek, 345000));
    efile_.AddGlonass(40, SampleGlonassEphemeris(kWeek, kThursday, 3600));
    for (const bool glonass : {false, true}) {
        const std::string out = glonass ? GlonassOut() : GpsOut();
        // Lets both writers go through the same steps; only the output name and the code for a
        // failed open differ.
        auto write = [&](int mode) { return glonass ? WriteGlonass(mode) : WriteGps(mode); };
        WriteText(out, "old");
        EXPECT_EQ(kMsgFileExists, write(kOverwriteNever));
        host_.answerYes = false;
        EXPECT_EQ(kMsgFileExists, write(kOverwriteAsk));
        EXPECT_EQ("old", ReadText(out));
        // Two refusals but one question: kOverwriteNever does not ask the host, and kOverwriteAsk
        // asks it once with the output path.
        ASSERT_EQ(1u, host_.questions.size());
        EXPECT_EQ(out, host_.questions[0]);
        EXPECT_EQ(ReplaceQuestion::kRinexWriter, host_.askedAs[0]);
        host_.answerYes = true;
        EXPECT_EQ(kMsgOk, write(kOverwriteAsk));
        EXPECT_NE("old", ReadText(out));
        // The host is shared by both passes, so its lists are emptied; otherwise the count of one
        // question would fail for the GLONASS writer.
        host_.questions.clear();
        host_.askedAs.clear();

        const std::string noFolder = dir_.Path("absent") + "/" + "OUT.03N";
        const std::string eFile = dir_.Path("E.dat");
        const int openCode = glonass ? kMsgOpenGlonassNavFile : kMsgOpenNavFile;
        auto status = [&](const std::string& output, const std::string& input) {
            // Only construction is tested here, so the writer is a temporary and Run() is not
            // called.
            if (glonass) return GlonassNavWriter(data_, output.c_str(), input.c_str(), 0, host_).Status();
            return GpsNavWriter(data_, output.c_str(), input.c_str(), "", 0, host_).Status();
        };
        EXPECT_EQ(openCode, status(noFolder, eFile));
        EXPECT_EQ(openCode, status("", eFile));
        // The output file already exists at this point, yet with mode 0 the result is the E-File's
        // code and not kMsgFileExists.
        EXPECT_EQ(kMsgOpenEFile, status(out, dir_.Path("absent.dat")));
        // An E-File that opens but does not hold valid records has a code of its own, different
        // from that of a missing one.
        WriteBytes(dir_.Path("short.dat"), std::vector<unsigned char>(128, 0));
        EXPECT_EQ(kMsgInvalidEFile, status(out, dir_.Path("short.dat")));
    }
}

// E-File records of random bytes under GPS and GLONASS numbers (NaN and
// huge values included): every record keeps its lines and every value its
// field; only a date outside the calendar's range (damaged times) may widen
// its integer fields, as printf would.
TEST_F(NavWriterTest, RandomRecordsNeverBreakTheOutput) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(6);
    std::vector<unsigned char> bytes;
    for (int n = 0; n < 300; ++n) {
        // Odd n gives a GPS number from 1 to 32 and even n a GLONASS number from 33 to 56, which
        // makes 150 records of each.
        bytes.push_back(static_cast<unsigned char>(n % 2 ? 1 + random() % 32 : 33 + random() % 24));
        // Every third record is filled with 0xff and has 0x7f as each eighth byte. Read as a
        // little-endian double, such a group of eight is a NaN, which random bytes alone would
        // rarely produce.
        for (std::size_t i = 0; i < kEFileBodySize; ++i)
            bytes.push_back(static_cast<unsigned char>(n % 3 ? random() : (i % 8 == 7 ? 0x7f : 0xff)));
    }
    WriteBytes(dir_.Path("E.dat"), bytes);
    // The writers are constructed directly because WriteGps and WriteGlonass would first replace
    // E.dat with the empty efile_.
    GpsNavWriter gps(data_, GpsOut().c_str(), dir_.Path("E.dat").c_str(), "", 0, host_);
    ASSERT_EQ(kMsgOk, gps.Status());
    EXPECT_EQ(kMsgOk, gps.Run());
    GlonassNavWriter glonass(data_, GlonassOut().c_str(), dir_.Path("E.dat").c_str(), 0, host_);
    ASSERT_EQ(kMsgOk, glonass.Status());
    EXPECT_EQ(kMsgOk, glonass.Run());
    const std::vector<std::string> gpsBody = Body(GpsLines()), glonassBody = Body(GlonassLines());
    // A record that was dropped or cut short because of a bad value would change these totals of
    // eight GPS and four GLONASS lines each.
    EXPECT_EQ(150u * 8, gpsBody.size());
    EXPECT_EQ(150u * 4, glonassBody.size());
    for (std::size_t i = 0; i < gpsBody.size(); ++i) {
        const std::string& line = gpsBody[i];
        // The first line of each record holds the date, whose integers may grow, so it only has an
        // upper limit. The others have a fixed width: three blanks, four values of 19 columns and,
        // for GPS, one closing blank.
        if (i % 8 == 0) ASSERT_LE(line.size(), 90u) << line;
        else ASSERT_EQ(80u, line.size()) << line;
        ASSERT_EQ(' ', line.back()) << line;
    }
    for (std::size_t i = 0; i < glonassBody.size(); ++i) {
        const std::string& line = glonassBody[i];
        if (i % 4 == 0) ASSERT_LE(line.size(), 90u) << line;
        else ASSERT_EQ(79u, line.size()) << line;
    }
}

#ifndef _WIN32
// Every write fails on the full device: the run ends with 714.
TEST_F(NavWriterTest, WriteErrorsGive714) {
    efile_.AddGps(5, SampleGpsEphemeris(kWeek, 345000));
    efile_.AddGlonass(40, SampleGlonassEphemeris(kWeek, kThursday, 3600));
    // Written by hand since the writers below are given /dev/full as output and so bypass the
    // fixture's helpers.
    efile_.Write(dir_.Path("E.dat"));
    GpsNavWriter gps(data_, "/dev/full", dir_.Path("E.dat").c_str(), "", 0, host_);
    // Opening the device succeeds, so the failure must be noticed while writing and returned by
    // Run().
    ASSERT_EQ(kMsgOk, gps.Status());
    EXPECT_EQ(kMsgWriteOutput, gps.Run());
    GlonassNavWriter glonass(data_, "/dev/full", dir_.Path("E.dat").c_str(), 0, host_);
    ASSERT_EQ(kMsgOk, glonass.Status());
    EXPECT_EQ(kMsgWriteOutput, glonass.Run());
}
#endif

}  // namespace
