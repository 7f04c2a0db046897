/*
 * Checks the observation writer by building small raw file sets, running the writer over them and
 * comparing the RINEX text it produces. Tests set the fixture's members and call Convert, which
 * writes the raw files anew, constructs a writer and runs it only if construction succeeded; the
 * output is then read back as header lines or body lines. Fake job and host objects collect
 * messages, progress and questions, and keep them between several conversions in one test. The
 * failure test also constructs writers directly, to pass paths that Convert would not use.
 * Expected numbers are mostly literal text, so a change in column width, rounding or sign shows
 * up.
 */
#include "obs_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "rinex_fixture.h"
#include "sfile_builder.h"
#include "test_files.h"

namespace {

// Speed of light in m/s, used here to turn raw clock offsets, which are lengths, into the seconds
// of the epoch line.
constexpr double kC = 299792458.0;

// A block with every field the writer reads.
BFileBlockValues Block(double range, double phase, int32_t doppler, uint8_t snr, uint8_t warning,
                       float rangeCorrection = 0) {
    BFileBlockValues b;
    b.range = range;
    b.phase = phase;
    b.doppler = doppler;
    b.snr = snr;
    b.warning = warning;
    b.rangeCorrection = rangeCorrection;
    return b;
}

BFileSatelliteValues Satellite(int prn, std::vector<BFileBlockValues> blocks) {
    BFileSatelliteValues s;
    s.prn = static_cast<uint8_t>(prn);
    // Blocks beyond the third are dropped, and blocks not given keep the defaults of
    // BFileSatelliteValues.
    for (std::size_t i = 0; i < blocks.size() && i < 3; ++i) s.blocks[i] = blocks[i];
    return s;
}

// A raw file set in a scratch folder (B-File, E-File of week 1200 sent at
// 345000 s, optional S-File) and the writer run over it.
class ObsWriterTest : public ::testing::Test {
protected:
    // The header data differ on purpose from what the S-File supplies: RSERIAL, ASERIAL and
    // OBSERVER appear in the output only when the S-File has no usable value, so a test can tell
    // which source was used.
    ObsWriterTest() {
        header_.receiverType = "W-XVI";
        header_.navVersion = "NAV1.2";
        header_.channelText = "CH24";
        data_.agencyCreating = "AGENCY";
        data_.agencyObserving = "OBSAGENCY";
        data_.comments = "A COMMENT";
        data_.stationName = "STATION";
        data_.stationNumber = "12345";
        data_.observer = "OBSERVER";
        data_.receiverSerial = "RSERIAL";
        data_.antennaSerial = "ASERIAL";
        data_.antennaType = "ANTTYPE";
        data_.deltaVertical = 0.1f;
        data_.offsetEast = 0.25f;
        data_.offsetNorth = -0.5f;
        efile_.AddGps(5, SampleGpsEphemeris(1200, 345000));
    }

    void WriteInputs() {
        WriteBFile(dir_.Path("B.dat"), header_, epochs_);
        efile_.Write(dir_.Path("E.dat"));
        // Switching the S-File off only stops it from being written. A file left by an earlier
        // conversion in the same test stays in the folder and is still passed to the writer.
        if (withSFile_) WriteSFile(dir_.Path("S.dat"), sfile_);
    }

    // Construction status, or the result of Run when it is 0.
    int Convert(int overwriteMode = kOverwriteAlways) {
        // The inputs are rewritten on each call, so a test can change members and convert again,
        // but a raw file altered by hand is overwritten here.
        WriteInputs();
        ObsWriter writer(data_, Out().c_str(), dir_.Path("B.dat").c_str(), useGps_, useGlonass_,
                         overwriteMode, job_, dir_.Path("E.dat").c_str(), dir_.Path("S.dat").c_str(),
                         host_);
        // A failed construction is reported as it is, and Run is not called on such a writer.
        if (writer.Status() != kMsgOk) return writer.Status();
        return writer.Run();
    }

    std::string Out() const { return dir_.Path("OUT.03O"); }
    std::vector<std::string> OutLines() const { return CrLfLines(ReadText(Out())); }
    // Lines after END OF HEADER.
    std::vector<std::string> Body() const {
        std::vector<std::string> lines = OutLines();
        // The label starts at column index 60 and has 13 characters, hence the minimum length of
        // 73, which also keeps compare from starting behind the end of a short line.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].size() >= 73 && lines[i].compare(60, 13, "END OF HEADER") == 0)
                return std::vector<std::string>(lines.begin() + long(i) + 1, lines.end());
        // This marks the test as failed but does not stop it, so callers check the size of the
        // result before they index it.
        ADD_FAILURE() << "no END OF HEADER";
        return {};
    }
    std::string HeaderLineOf(const std::string& label) const {
        // Header lines are padded to 80 characters, which keeps the shorter event lines of the
        // body out of the search. Without a match the result is empty, and a caller that takes
        // substr from index 20 of it would get an exception.
        for (const std::string& line : OutLines())
            if (line.size() == 80 && line.substr(60).rfind(label, 0) == 0) return line;
        return "";
    }

    ScratchDir dir_;
    BFileHeaderValues header_;
    std::vector<BFileEpochValues> epochs_;
    EFileBuilder efile_;
    SFileValues sfile_;
    bool withSFile_ = true;
    ObsAdditionalData data_;
    int useGps_ = 1, useGlonass_ = 1;
    FakeWriterJob job_;
    FakeWriterHost host_;
};

// Two GPS satellites in two epochs, kind 1; S-File with numbers, operator
// and antenna height.
void MakeGpsKind1Set(std::vector<BFileEpochValues>& epochs) {
    // The two satellites differ in sign of doppler, signal strength and warning, so the expected
    // records cover a set and a blank loss-of-lock digit.
    std::vector<BFileSatelliteValues> sats = {
        Satellite(5, {Block(0.07, 110281234.567, 12345678, 45, 0x80)}),
        Satellite(12, {Block(0.071, 111857987.25, -5000000, 30, 0)}),
    };
    BFileEpochValues e0 = BFileEpochAt(345600.0, sats);
    e0.siteName = "ABCD";
    e0.x = 4000000.1234, e0.y = 1000000.5678, e0.z = 4800000.9;
    e0.pdop = 150;
    e0.clockOffset = 29979.2458;  // 0.0001 s
    // The second epoch gets no clock offset and no position of its own. Its offset is expected as
    // zero, and the header position has to come from the first epoch.
    BFileEpochValues e1 = BFileEpochAt(345601.0, sats);
    e1.siteName = "ABCD";
    epochs = {e0, e1};
}

TEST_F(ObsWriterTest, GpsKind1SetGivesTheWholeFile) {
    MakeGpsKind1Set(epochs_);
    data_.allOptionalHeaders = 1;
    ASSERT_EQ(kMsgOk, Convert());

    // Warning 0x80 gives loss-of-lock digit 1 and snr 45 gives strength 6. Doppler 12345678 x
    // 0.0001 is 1234.5678, written with the opposite sign and three decimals as -1234.568.
    const std::string g05 = " 110281234.567" "16" "  20985472.060" "  " "     -1234.568";
    const std::string g12 = " 111857987.250" " 3" "  21285264.518" "  " "       500.000";
    // Twenty header lines and six body lines. The antenna height 1.3345 is the S-File's height
    // plus the 0.1 of deltaVertical, and the numbers 123, 456 and OPR come from the S-File ahead
    // of the header data.
    const std::vector<std::string> expected = {
        RinexHeaderLine("     2              OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE"),
        RinexHeaderLine("TRANZOLIB V1.0      AGENCY              17 - DEC - 26 03:50", "PGM / RUN BY / DATE"),
        RinexHeaderLine("A COMMENT", "COMMENT"),
        RinexHeaderLine("ABCD", "MARKER NAME"),
        RinexHeaderLine("12345", "MARKER NUMBER"),
        RinexHeaderLine("OPR                 OBSAGENCY", "OBSERVER / AGENCY"),
        RinexHeaderLine("123                 BRAVONT W-XVI       NAV1.2    CH24", "REC # / TYPE / VERS"),
        RinexHeaderLine("456                 ANTTYPE", "ANT # / TYPE"),
        RinexHeaderLine("  4000000.1234  1000000.5678  4800000.9000", "APPROX POSITION XYZ"),
        RinexHeaderLine("        1.3345        0.2500       -0.5000", "ANTENNA: DELTA H/E/N"),
        RinexHeaderLine("     1     0", "WAVELENGTH FACT L1/2"),
        RinexHeaderLine("     3    L1    C1    D1", "# / TYPES OF OBSERV"),
        RinexHeaderLine("     1.0000", "INTERVAL"),
        RinexHeaderLine("", "LEAP SECONDS"),
        RinexHeaderLine("  2003     1     9     0     0    0.000000      GPS", "TIME OF FIRST OBS"),
        RinexHeaderLine("  2003     1     9     0     0    1.000000      GPS", "TIME OF LAST OBS"),
        RinexHeaderLine("     2", "# OF SATELLITES"),
        RinexHeaderLine("     5     2     2     2", "PRN / # OF OBS"),
        RinexHeaderLine("    12     2     2     2", "PRN / # OF OBS"),
        RinexHeaderLine("", "END OF HEADER"),
        " 03  1  9  0  0  0.0000000  0  2G05G12                               0.000100000",
        g05,
        g12,
        " 03  1  9  0  0  1.0000000  0  2G05G12                               0.000000000",
        g05,
        g12,
    };
    const std::vector<std::string> lines = OutLines();
    // The count is checked first and fatally, because the loop below indexes both lists.
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], lines[i]) << "line " << i;

    // Header line k begins at byte 82 x k.
    const std::string text = ReadText(Out());
    // 80 characters plus CR and LF make 82 bytes, which holds for the 20 header lines only; body
    // lines vary in length.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(expected[k] + "\r\n", text.substr(82 * k, 82)) << "line " << k;
    EXPECT_TRUE(job_.messages.empty());
    EXPECT_FLOAT_EQ(100.0f, job_.progress);
}

// One satellite whose three blocks all carry values; each kind writes its
// own selection of them.
TEST_F(ObsWriterTest, EachObsKindWritesItsTypesAndRecords) {
    // Phase, doppler, snr and warning differ in each block, so a field shows the block it came
    // from. The 0.5 m correction belongs to block 0 alone and is subtracted: 20985472.060 becomes
    // 20985471.560 in C1.
    const BFileSatelliteValues sat = Satellite(7, {
        Block(0.07, 1111.111, -11110, 45, 0x80, 0.5f),
        Block(0.0700001, 2222.222, -22220, 20, 0x20),
        Block(0.0700002, 3333.333, -33330, 56, 0xA0),
    });
    const std::string l1 = "      1111.111" "16";
    const std::string c1 = "  20985471.560" "  ";
    const std::string d1 = "         1.111";
    // 0.0700001 s is 29.979 m longer than 0.07 s, which gives 20985502.039; block 2 adds as much
    // again for 20985532.018.
    const std::string p1 = "  20985502.039";
    const std::string p2 = "  20985532.018";
    // One row per kind: the header's wavelength factors and types, then the record lines. A line
    // holds five fields, so kinds 3 and 6 continue on a second one. In kind 2 the expected L2
    // repeats block 0's phase with the strength digit of block 1's snr 20. In kind 6 the P2 field
    // holds the range of block 1, which is why p1 stands there.
    struct Case {
        int kind, blocks;
        const char* factors;
        const char* types;
        std::vector<std::string> record;
    } cases[] = {
        {1, 1, "     1     0", "     3    L1    C1    D1", {l1 + c1 + d1}},
        {2, 2, "     1     2", "     4    L1    L2    C1    D1", {l1 + "      1111.111" "11" + c1 + d1}},
        {3, 3, "     1     1", "     7    L1    L2    C1    P1    P2    D1    D2",
         {l1 + "      3333.333" "59" + c1 + p1 + "4 " + p2 + "5", d1 + "  " + "         3.333"}},
        {4, 1, "     0     0", "     1    C1", {"  20985471.560"}},
        {5, 2, "     1     0", "     4    L1    C1    P1    D1", {l1 + c1 + p1 + "4 " + d1}},
        {6, 2, "     1     1", "     6    L1    L2    C1    P2    D1    D2",
         {l1 + "      2222.222" "41" + c1 + p1 + "4 " + d1, "         2.222"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        header_.obsKind = static_cast<int16_t>(c.kind);
        header_.blockCount = static_cast<int8_t>(c.blocks);
        epochs_ = {BFileEpochAt(345600.0, {sat})};
        ASSERT_EQ(kMsgOk, Convert());
        EXPECT_EQ(RinexHeaderLine(c.factors, "WAVELENGTH FACT L1/2"), HeaderLineOf("WAVELENGTH FACT"));
        EXPECT_EQ(RinexHeaderLine(c.types, "# / TYPES OF OBSERV"), HeaderLineOf("# / TYPES"));
        std::vector<std::string> body = Body();
        ASSERT_EQ(1 + c.record.size(), body.size());
        // Only the first 35 characters are compared; the padding and clock offset behind the
        // satellite list are left to other tests.
        EXPECT_EQ(" 03  1  9  0  0  0.0000000  0  1G07", body[0].substr(0, 35));
        for (std::size_t i = 0; i < c.record.size(); ++i) EXPECT_EQ(c.record[i], body[1 + i]);
    }
}

TEST_F(ObsWriterTest, Kind3WithoutPCodeRangesIsWrittenAsKind1) {
    // Blocks 1 and 2 have no range, so the types shrink to L1, C1 and D1, and the L2 phase
    // 3333.333 of block 2 is not written at all.
    header_.obsKind = 3;
    header_.blockCount = 3;
    BFileSatelliteValues sat = Satellite(7, {Block(0.07, 1111.111, -11110, 45, 0),
                                             Block(0, 0, 0, 0, 0), Block(0, 3333.333, 0, 0, 0)});
    epochs_ = {BFileEpochAt(345600.0, {sat})};
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("     3    L1    C1    D1", "# / TYPES OF OBSERV"), HeaderLineOf("# / TYPES"));
    EXPECT_EQ(RinexHeaderLine("     1     0", "WAVELENGTH FACT L1/2"), HeaderLineOf("WAVELENGTH FACT"));
    const std::vector<std::string> body = Body();
    ASSERT_EQ(2u, body.size());
    EXPECT_EQ("      1111.111 6  20985472.060" "  " "         1.111", body[1]);
}

TEST_F(ObsWriterTest, UnknownObsKindStopsAtTheFirstSatellite) {
    // Kinds 1 to 6 are covered above; 7 has no set of types. The run must return the error, and
    // the lines that depend on the kind must be absent from the file.
    header_.obsKind = 7;
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)})};
    EXPECT_EQ(kMsgUnknownDataType, Convert());
    EXPECT_EQ("", HeaderLineOf("WAVELENGTH FACT"));
    EXPECT_EQ("", HeaderLineOf("# / TYPES"));
}

// A receiver in GPS time with GLONASS satellites 13 s off; a kind-3 set.
TEST_F(ObsWriterTest, GlonassSatellitesOfAGpsTimeReceiverAreShiftedByTheOffset) {
    header_.obsKind = 3;
    header_.blockCount = 3;
    data_.allOptionalHeaders = 1;
    // The GPS range 0.07 s and the GLONASS range 13.07 s differ by the 13 s that are expected as
    // leap seconds, and after the shift both give the same metres.
    const BFileSatelliteValues gps = Satellite(5, {Block(0.07, 1000.5, 0, 45, 0),
                                                   Block(0.0700001, 0, 0, 0, 0),
                                                   Block(0.0700002, 2000.25, 0, 40, 0)});
    const BFileSatelliteValues glo = Satellite(35, {Block(13.07, 1500.75, 0, 45, 0),
                                                    Block(0, 0, 0, 0, 0),  // no P1: stays blank
                                                    Block(13.0700002, 0, 0, 0, 0)});
    epochs_ = {BFileEpochAt(345600.0, {gps, glo})};
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("     2              OBSERVATION DATA    M (MIXED)", "RINEX VERSION / TYPE"),
              HeaderLineOf("RINEX VERSION"));
    EXPECT_EQ(RinexHeaderLine("    13", "LEAP SECONDS"), HeaderLineOf("LEAP SECONDS"));
    EXPECT_EQ(RinexHeaderLine("  2003     1     9     0     0    0.000000      GPS", "TIME OF FIRST OBS"),
              HeaderLineOf("TIME OF FIRST OBS"));
    // The counts follow the range of the block a type belongs to, not the value itself. Block 1
    // has no range, so P1 counts 0, while L2 counts 1 although its phase is 0, because block 2 has
    // a range. Index 18 is the second satellite's line, behind 17 fixed lines and the first
    // satellite.
    EXPECT_EQ(RinexHeaderLine("   R03     1     1     1     0     1     1     1", "PRN / # OF OBS"),
              OutLines()[18]);
    const std::vector<std::string> body = Body();
    // One epoch line and two lines for each satellite, since seven types need a second line. R03
    // therefore starts at index 3.
    ASSERT_EQ(5u, body.size());
    EXPECT_EQ(" 03  1  9  0  0  0.0000000  0  2G05R03", body[0].substr(0, 38));
    // L2 (block 2 phase) and P1 missing: blank fields.
    const std::string blank(16, ' ');
    EXPECT_EQ("      1500.750 6" + blank + "  20985472.060" "  " + blank + "  20985532.018", body[3]);
}

// A receiver in GLONASS time: GPS ranges about -12.93 s. Only measured
// ranges are shifted; a missing one stays blank.
TEST_F(ObsWriterTest, GlonassTimeReceiverWritesGloTimesLeapSecondsAndShiftedGpsCodes) {
    header_.obsKind = 3;
    header_.blockCount = 3;
    // -12.93 + 13 is 0.07, so the GPS codes end up with the same metres as the GLONASS ones. Block
    // 2 is zero, meaning not measured; shifted blindly it would appear as 13 s, or 3897301954 m.
    const BFileSatelliteValues gps = Satellite(5, {Block(-12.93, 1000.5, 0, 45, 0),
                                                   Block(-12.9299999, 0, 0, 0, 0),
                                                   Block(0, 0, 0, 0, 0)});
    const BFileSatelliteValues glo = Satellite(35, {Block(0.07, 1500.75, 0, 45, 0),
                                                    Block(0.0700001, 0, 0, 0, 0),
                                                    Block(0.0700002, 0, 0, 0, 0)});
    BFileEpochValues e0 = BFileEpochAt(345600.0, {gps, glo});
    // The half second shows that the interval and the last time keep their fraction: 345630.5 -
    // 345600 gives 30.5000.
    BFileEpochValues e1 = BFileEpochAt(345630.5, {gps, glo});
    epochs_ = {e0, e1};
    data_.allOptionalHeaders = 1;
    ASSERT_EQ(kMsgOk, Convert());
    // The GPS satellite is counted although its ranges are negative; its
    // missing P2 (block 2) counts nothing. Types L1 L2 C1 P1 P2 D1 D2.
    EXPECT_EQ(RinexHeaderLine("     2", "# OF SATELLITES"), HeaderLineOf("# OF SATELLITES"));
    EXPECT_EQ(RinexHeaderLine("     5     2     0     2     2     0     2     0", "PRN / # OF OBS"),
              OutLines()[17]);
    EXPECT_EQ(RinexHeaderLine("   R03     2     2     2     2     2     2     2", "PRN / # OF OBS"),
              OutLines()[18]);
    EXPECT_EQ(RinexHeaderLine("    13", "LEAP SECONDS"), HeaderLineOf("LEAP SECONDS"));
    EXPECT_EQ(RinexHeaderLine("  2003     1     9     0     0    0.000000      GLO", "TIME OF FIRST OBS"),
              HeaderLineOf("TIME OF FIRST OBS"));
    EXPECT_EQ(RinexHeaderLine("  2003     1     9     0     0   30.500000      GLO", "TIME OF LAST OBS"),
              HeaderLineOf("TIME OF LAST OBS"));
    EXPECT_EQ(RinexHeaderLine("    30.5000", "INTERVAL"), HeaderLineOf("INTERVAL"));
    const std::vector<std::string> body = Body();
    ASSERT_EQ(10u, body.size());
    // G05: C1 and P1 moved by +13 s; P2 was not measured and stays blank.
    const std::string blank(16, ' ');
    // P2 is the last field of this line and is missing, so the line ends after P1 instead of
    // carrying blanks.
    EXPECT_EQ("      1000.500 6" + blank + "  20985472.060" "  " "  20985502.039", body[1]);
    EXPECT_EQ("      1500.750 6" + blank + "  20985472.060" "  " "  20985502.039" "  " "  20985532.018", body[3]);
}

TEST_F(ObsWriterTest, SiteChangesWriteMovingAndNewSiteEvents) {
    auto epoch = [](double t, const char* site) {
        BFileEpochValues e = BFileEpochAt(t, {BFileSatellite(5, 0.07, 100.0)});
        e.siteName = site;
        return e;
    };
    epochs_ = {epoch(345600, "ABCD"), epoch(345601, "????"), epoch(345602, "????"), epoch(345603, "ABCD")};
    ASSERT_EQ(kMsgOk, Convert());
    const std::string record = "       100.000 0  20985472.060";
    // An event stands before the epoch it belongs to and repeats its time. Flag 2 is followed by a
    // flag 4 line announcing one header line; flag 3 announces its two header lines itself.
    const std::vector<std::string> expected = {
        " 03  1  9  0  0  0.0000000  0  1G05                                  0.000000000",
        record,
        " 03  1  9  0  0  1.0000000  2",
        "                            4  1",
        "               ***  ANTENNA IS NOW MOVING  ***              COMMENT",
        " 03  1  9  0  0  1.0000000  0  1G05                                  0.000000000",
        record,
        " 03  1  9  0  0  2.0000000  0  1G05                                  0.000000000",
        record,
        " 03  1  9  0  0  3.0000000  3  2",
        "ABCD                                                        MARKER NAME",
        "         -->  THIS IS THE START OF A NEW SITE  <---         COMMENT",
        " 03  1  9  0  0  3.0000000  0  1G05                                  0.000000000",
        record,
    };
    EXPECT_EQ(expected, Body());
}

TEST_F(ObsWriterTest, ThirteenSatellitesContinueOnASecondLine) {
    std::vector<BFileSatelliteValues> sats;
    // An epoch line holds twelve satellites, so thirteen is the smallest count that needs the
    // continuation line. The clock offset has to stay on the first line, and the second is
    // indented by 32 blanks.
    for (int prn = 1; prn <= 13; ++prn) sats.push_back(BFileSatellite(prn, 0.07, 100.0));
    BFileEpochValues e = BFileEpochAt(345600.0, sats);
    e.clockOffset = -29979.2458;
    epochs_ = {e};
    ASSERT_EQ(kMsgOk, Convert());
    const std::vector<std::string> body = Body();
    // Two epoch lines and thirteen records.
    ASSERT_EQ(15u, body.size());
    EXPECT_EQ(" 03  1  9  0  0  0.0000000  0 13G01G02G03G04G05G06G07G08G09G10G11G12-0.000100000", body[0]);
    EXPECT_EQ("                                G13", body[1]);
}

TEST_F(ObsWriterTest, EpochsAfterTheWeekEndCarryTheNextWeek) {
    efile_ = EFileBuilder();
    efile_.AddGps(5, SampleGpsEphemeris(1200, 604000));
    // The second of the week falls from 604795 to 0, and that drop is the only sign of a new week.
    // 604790 is 23:59:50 on the last day of week 1200; without the step, the epochs at 0 and 5
    // would land a week too early.
    for (double t : {604790.0, 604795.0, 0.0, 5.0}) epochs_.push_back(BFileEpochAt(t, {BFileSatellite(5, 0.07, 100.0)}));
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("  2003     1    11    23    59   50.000000      GPS", "TIME OF FIRST OBS"),
              HeaderLineOf("TIME OF FIRST OBS"));
    EXPECT_EQ(RinexHeaderLine("  2003     1    12     0     0    5.000000      GPS", "TIME OF LAST OBS"),
              HeaderLineOf("TIME OF LAST OBS"));
    // One satellite gives two lines per epoch, so index 4 is the third epoch, the first of the new
    // week.
    EXPECT_EQ(" 03  1 12  0  0  0.0000000", Body()[4].substr(0, 26));
}

TEST_F(ObsWriterTest, FirstWeekFollowsTheEphemerisAcrossTheWeekBoundary) {
    // Ephemeris sent early in week 1201, data at the end of week 1200.
    efile_ = EFileBuilder();
    // The nearer week has to be chosen. Second 604700 lies 200 s before this ephemeris if it
    // belongs to week 1200, but 604600 s after it in week 1201.
    efile_.AddGps(5, SampleGpsEphemeris(1201, 100));
    epochs_ = {BFileEpochAt(604700.0, {BFileSatellite(5, 0.07, 100.0)})};
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("  2003     1    11    23    58   20.000000      GPS", "TIME OF FIRST OBS"),
              HeaderLineOf("TIME OF FIRST OBS"));
}

TEST_F(ObsWriterTest, SFileHeightFillsAMissingSlantAndWarnsWhenItDiffers) {
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)})};
    // Both sources give a slant, 1.5 and 1.2. The value in the header data is the one written, and
    // the difference is reported as a message.
    sfile_.before.antennaHeight = 1.2f;
    data_.deltaVertical = 0;
    data_.slantDistance = 1.5f;
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("        1.5000        0.2500       -0.5000", "ANTENNA: DELTA H/E/N"),
              HeaderLineOf("ANTENNA: DELTA"));
    EXPECT_EQ(std::vector<std::string>{"Warning: antenna height has been updated."}, job_.messages);

    // The job is shared by both conversions, so its old message must go before the second one is
    // checked.
    job_.messages.clear();
    // A slant of 0 counts as not entered, so the S-File's 1.2 is taken and there is no difference
    // to warn about.
    data_.slantDistance = 0;
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("        1.2000        0.2500       -0.5000", "ANTENNA: DELTA H/E/N"),
              HeaderLineOf("ANTENNA: DELTA"));
    EXPECT_TRUE(job_.messages.empty());
}

TEST_F(ObsWriterTest, UnknownSFileValuesAndAnUnreadableSFileKeepTheHeaderData) {
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)})};
    // Three underscores mean that the field was not filled in, so the serial numbers and observer
    // of the header data are used.
    sfile_.receiverNumber = sfile_.antennaNumber = sfile_.operatorId = "___";
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ("RSERIAL             BRAVONT W-XVI       ", HeaderLineOf("REC #").substr(0, 40));
    EXPECT_EQ("ASERIAL             ", HeaderLineOf("ANT #").substr(0, 20));
    EXPECT_EQ("OBSERVER            ", HeaderLineOf("OBSERVER").substr(0, 20));

    withSFile_ = false;  // S.dat stays from the run before: make it unreadable
    WriteText(dir_.Path("S.dat"), "not an S-File\n");
    // An S-File that cannot be read is not an error: the conversion succeeds with the header data
    // alone.
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ("OBSERVER            ", HeaderLineOf("OBSERVER").substr(0, 20));
}

TEST_F(ObsWriterTest, RadiusAboveSlantClampsTheHeightAndQueuesAMessage) {
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)})};
    // Without an S-File no height difference can add a second message to the one expected below.
    withSFile_ = false;
    // A slant of 0.1 is shorter than the radius of 0.2, so the two form no right triangle and give
    // no vertical part. It counts as 0, and the deltaVertical of 0.05 is the whole height.
    data_.slantDistance = 0.1f;
    data_.radius = 0.2f;
    data_.deltaVertical = 0.05f;
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ(RinexHeaderLine("        0.0500        0.2500       -0.5000", "ANTENNA: DELTA H/E/N"),
              HeaderLineOf("ANTENNA: DELTA"));
    ASSERT_EQ(1u, job_.messages.size());
}

TEST_F(ObsWriterTest, ReceiverTypeGetsTheMakerOfItsTable) {
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)})};
    const struct {
        const char* model;
        const char* text;
    } cases[] = {
        {"RNW-16 OPT", "BRAVONT RNW-16 OP"},
        {"SNR-8000", "ROGUE SNR-8000"},
        {"4000SSE", "TRIMBLE 4000SSE"},
        {"2816AT", "MINIMAC 2816AT"},
        {"SR299E", "LEICA SR299E"},
        {"OTHER", "OTHER"},
        {"ABCDEFGHIJ", "ABCDEFGHI"},
    };
    for (const auto& c : cases) {
        header_.receiverType = c.model;
        ASSERT_EQ(kMsgOk, Convert());
        char expected[21];
        // Pads and cuts to the 20 columns of the field; the buffer has one more for the
        // terminating zero.
        std::snprintf(expected, sizeof expected, "%-20.20s", c.text);
        EXPECT_EQ(expected, HeaderLineOf("REC #").substr(20, 20)) << c.model;
    }
}

TEST_F(ObsWriterTest, ApproxPositionPrefersTheFirstGoodPdopThenTheSmallest) {
    auto epoch = [](double t, uint16_t pdop, double x) {
        BFileEpochValues e = BFileEpochAt(t, {BFileSatellite(5, 0.07, 100.0)});
        e.pdop = pdop, e.x = x, e.y = 2, e.z = 3;
        return e;
    };
    // A PDOP of 0 is passed over, and of the two epochs with 700 the earlier one wins, hence x =
    // 12. 40000 does not fit a signed 16-bit value; read as one it would be negative and wrongly
    // count as the smallest.
    epochs_ = {epoch(345600, 0, 10), epoch(345601, 900, 11), epoch(345602, 700, 12),
               epoch(345603, 700, 13), epoch(345604, 40000, 14)};
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ("       12.0000        2.0000        3.0000", HeaderLineOf("APPROX").substr(0, 42));

    // 550 is good enough to be taken at once, so x becomes 15 and the later, smaller 150 no longer
    // matters.
    epochs_.push_back(epoch(345605, 550, 15));
    epochs_.push_back(epoch(345606, 150, 16));
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ("       15.0000        2.0000        3.0000", HeaderLineOf("APPROX").substr(0, 42));

    // With no usable PDOP the position is written as zeros; the 10 of this epoch must not appear.
    epochs_ = {epoch(345600, 0, 10)};
    ASSERT_EQ(kMsgOk, Convert());
    EXPECT_EQ("        0.0000        0.0000        0.0000", HeaderLineOf("APPROX").substr(0, 42));
}

TEST_F(ObsWriterTest, SatelliteFiltersFollowTheJobsSystems) {
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0), BFileSatellite(35, 13.07, 100.0)}),
               BFileEpochAt(345601.0, {BFileSatellite(35, 13.07, 100.0)})};
    useGlonass_ = 0;
    ASSERT_EQ(kMsgOk, Convert());
    std::vector<std::string> body = Body();
    ASSERT_EQ(2u, body.size());  // the GLONASS-only epoch is skipped
    EXPECT_EQ(RinexHeaderLine("     2              OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE"),
              HeaderLineOf("RINEX VERSION"));
    useGlonass_ = 1;
    // Both epochs contain R03, so both remain, each with an epoch line and a record, and the
    // system letter in the first header line changes to R.
    useGps_ = 0;
    ASSERT_EQ(kMsgOk, Convert());
    body = Body();
    ASSERT_EQ(4u, body.size());
    EXPECT_EQ(" 03  1  9  0  0  0.0000000  0  1R03", body[0].substr(0, 35));
    EXPECT_EQ(RinexHeaderLine("     2              OBSERVATION DATA    R (GLONASS)", "RINEX VERSION / TYPE"),
              HeaderLineOf("RINEX VERSION"));
}

TEST_F(ObsWriterTest, OverwriteModesAskKeepOrReplace) {
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)})};
    // No file yet: nobody is asked, whatever the mode.
    ASSERT_EQ(kMsgOk, Convert(kOverwriteAsk));
    EXPECT_TRUE(host_.questions.empty());

    // The conversion above has created a real output file; this short text replaces it, so an
    // untouched file is easy to recognize.
    WriteText(Out(), "old");
    EXPECT_EQ(kMsgFileExists, Convert(kOverwriteNever));
    EXPECT_EQ("old", ReadText(Out()));
    EXPECT_TRUE(host_.questions.empty());

    host_.answerYes = false;
    EXPECT_EQ(kMsgFileExists, Convert(kOverwriteAsk));
    // A refusal has to come before the output is opened for writing, otherwise the old content
    // would be lost.
    EXPECT_EQ("old", ReadText(Out()));
    ASSERT_EQ(1u, host_.questions.size());
    EXPECT_EQ(Out(), host_.questions[0]);
    EXPECT_EQ(ReplaceQuestion::kRinexWriter, host_.askedAs[0]);

    host_.answerYes = true;
    EXPECT_EQ(kMsgOk, Convert(kOverwriteAsk));
    EXPECT_EQ(2u, host_.questions.size());
    EXPECT_NE("old", ReadText(Out()));

    WriteText(Out(), "old");
    EXPECT_EQ(kMsgOk, Convert(kOverwriteAlways));
    // The questions add up over the whole test, so an unchanged 2 shows that this mode did not
    // ask.
    EXPECT_EQ(2u, host_.questions.size());
    EXPECT_NE("old", ReadText(Out()));
}

TEST_F(ObsWriterTest, AbortBetweenEpochsEndsWith717) {
    for (int i = 0; i < 5; ++i) epochs_.push_back(BFileEpochAt(345600.0 + i, {BFileSatellite(5, 0.07, 100.0)}));
    // Five epochs are 20 points apart, so progress is reported for each. The third call aborts
    // before the third epoch is written, which leaves two epochs of two lines behind a complete
    // header.
    job_.abortAtCall = 3;
    EXPECT_EQ(kMsgAborted, Convert());
    EXPECT_EQ(3, job_.progressCalls);
    EXPECT_EQ(4u, Body().size());  // two epochs written before the abort
}

TEST_F(ObsWriterTest, ProgressComesInHalfPointStepsAndEndsAtTheEnd) {
    for (int i = 0; i < 1000; ++i) epochs_.push_back(BFileEpochAt(345600.0 + i, {BFileSatellite(5, 0.07, 100.0)}));
    EXPECT_EQ(kMsgOk, Convert());
    EXPECT_GE(job_.progressCalls, 100);
    // 1000 epochs are 0.1 points each, so a half-point step covers five of them: 200 calls, and
    // one more for the end.
    EXPECT_LE(job_.progressCalls, 201) << "not once per epoch";
    EXPECT_FLOAT_EQ(100.0f, job_.progress);
}

TEST_F(ObsWriterTest, FailuresGiveTheirCodes) {
    const BFileEpochValues good = BFileEpochAt(345600.0, {BFileSatellite(5, 0.07, 100.0)});
    {
        SCOPED_TRACE("B-File missing");
        // No raw file exists yet, so the E-File is missing too. The expected code shows that the
        // B-File is reported first.
        ObsWriter w(data_, Out().c_str(), dir_.Path("NONE").c_str(), 1, 1, 0, job_,
                    dir_.Path("E.dat").c_str(), "", host_);
        EXPECT_EQ(kMsgOpenBFile, w.Status());
    }
    {
        SCOPED_TRACE("output folder missing");
        epochs_ = {good};
        WriteInputs();
        ObsWriter w(data_, dir_.Path("NO/DIR.03O").c_str(), dir_.Path("B.dat").c_str(), 1, 1, 0,
                    job_, dir_.Path("E.dat").c_str(), "", host_);
        EXPECT_EQ(kMsgOpenObsFile, w.Status());
    }
    {
        SCOPED_TRACE("E-File missing");
        // Uses the B.dat written by the block before, so these blocks depend on their order.
        ObsWriter w(data_, Out().c_str(), dir_.Path("B.dat").c_str(), 1, 1, 0, job_,
                    dir_.Path("NONE").c_str(), "", host_);
        EXPECT_EQ(kMsgOpenEFile, w.Status());
    }
    header_.versionNumber = 2;
    EXPECT_EQ(kMsgInvalidBFile, Convert());
    // The valid version has to be restored, because the same header is used by the conversions
    // that follow.
    header_.versionNumber = 3;
    epochs_ = {};
    EXPECT_EQ(kMsgObsNotFound, Convert());
    epochs_ = {good};
    efile_ = EFileBuilder();
    // The E-File can be opened and has a record, but not a usable one, which gives a code of its
    // own.
    efile_.AddGps(5, SampleGpsEphemeris(1200, 345000, 7));
    EXPECT_EQ(kMsgEphemerisEmpty, Convert());
    efile_ = EFileBuilder();
    efile_.AddRaw(5, 0).AddRaw(5, 0);
    WriteInputs();
    // One byte is removed so that the last record is incomplete. The bytes are kept in memory
    // because the conversions in between write E.dat again.
    std::vector<unsigned char> cut = ReadBytes(dir_.Path("E.dat"));
    cut.pop_back();
    efile_ = EFileBuilder();
    efile_.AddGps(5, SampleGpsEphemeris(1200, 345000));
    // No satellite with a usable range: the time-system vote has no result.
    epochs_ = {BFileEpochAt(345600.0, {BFileSatellite(5, 0.0, 100.0)})};
    EXPECT_EQ(kMsgObsTimeSystemUnknown, Convert());
    // Every epoch emptied by the filters.
    epochs_ = {good};
    // The only satellite is GPS, so the filter leaves no epoch and the result is the same code as
    // for a B-File without epochs.
    useGps_ = 0;
    EXPECT_EQ(kMsgObsNotFound, Convert());
    useGps_ = 1;
    // A cut E-File.
    WriteInputs();
    // Has to follow WriteInputs, which would replace the cut file. Convert cannot be used here for
    // the same reason, so the writer is constructed directly.
    WriteBytes(dir_.Path("E.dat"), cut);
    ObsWriter w(data_, Out().c_str(), dir_.Path("B.dat").c_str(), 1, 1, 0, job_,
                dir_.Path("E.dat").c_str(), "", host_);
    EXPECT_EQ(kMsgInvalidEFile, w.Status());
}

}  // namespace

namespace {

// Raw files are outside data: random values of every field, the epoch
// counts and the header's kind and blocks must neither crash the writer nor
// break a line's columns.
TEST_F(ObsWriterTest, RandomRawValuesNeverBreakTheOutput) {
    // The fixed seed gives the same sequence of draws in each run, so a failing round can be
    // repeated. The unsigned arithmetic wraps at 32 bits by definition.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    auto anyDouble = [&]() {
        // Two draws fill all 64 bits, so the result may also be infinite, not a number or
        // extremely small. memcpy reinterprets the bits without breaking the aliasing rules.
        uint64_t bits = (uint64_t(next()) << 32) | next();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    // Zero is a missing range, the next three are ranges of the kind used above, and 604799.9996
    // lies just below the 604800 s of a week. The huge ones do not fit a 14-character field. The
    // draws below use % 9, which must match the number of entries.
    const double specials[] = {0.0, 0.07, 13.07, -12.93, 1e300, -1e300, std::nan(""), 604799.9996, 1e12};
    for (int round = 0; round < 40; ++round) {
        // Draws 0 to 8, so kinds without a set of types occur too, and the block count is drawn
        // separately and need not fit the kind.
        header_.obsKind = static_cast<int16_t>(next() % 9);
        header_.blockCount = static_cast<int8_t>(1 + next() % 3);
        data_.allOptionalHeaders = int(next() % 2);
        epochs_.clear();
        // The bound is drawn again at each test of the loop. It is at least 1 and at most 5, so
        // there is at least one epoch and no more than five; the satellite loop works the same way
        // with up to 15.
        for (int n = 0; n < 1 + int(next() % 5); ++n) {
            std::vector<BFileSatelliteValues> sats;
            for (int i = 0; i < 1 + int(next() % 15); ++i) {
                BFileSatelliteValues s;
                // 0 to 59 includes the number 0, which belongs to neither system.
                s.prn = static_cast<uint8_t>(next() % 60);
                for (auto& b : s.blocks) {
                    b.range = next() % 2 ? specials[next() % 9] : anyDouble();
                    b.phase = next() % 2 ? specials[next() % 9] : anyDouble();
                    b.doppler = static_cast<int32_t>(next());
                    b.snr = static_cast<uint8_t>(next());
                    b.warning = static_cast<uint8_t>(next());
                    b.rangeCorrection = static_cast<float>(anyDouble());
                }
                sats.push_back(s);
            }
            BFileEpochValues e = BFileEpochAt(next() % 2 ? specials[next() % 9] : anyDouble(), sats);
            e.clockOffset = anyDouble();
            e.x = anyDouble();
            e.pdop = static_cast<uint16_t>(next());
            // The line feed inside the name must not reach the output, where it would split a
            // header or event line; the check for stray line ends below catches it.
            e.siteName = next() % 2 ? "????" : "AB\nD";
            epochs_.push_back(e);
        }
        const int result = Convert();
        // An error code is an acceptable answer to such data, and there is then no complete output
        // to check. Only successful runs have to keep their lines within 80 columns.
        if (result != kMsgOk) continue;
        for (const std::string& line : OutLines()) {
            EXPECT_LE(line.size(), 80u);
            EXPECT_EQ(std::string::npos, line.find_first_of("\n\r"));
        }
    }
}

}  // namespace
