/*
 * Tests the observation file reader on generated RINEX text: header, epochs, event records,
 * rewinding and the format check. A test builds a fixture, opens a reader on it, reads the header
 * once and then calls ReadEpoch until it returns the end-of-data code. The reader holds two
 * headers, the one saved from the top of the file and the one in force, and event records change
 * the second only. Many tests read one more epoch after the case of interest, because a miscounted
 * line shows up there first.
 */
#include "parse_rinex_file.h"
#include "rinex_fixture.h"
#include "rinex_labels.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine_message_id.h"

namespace {
// ReadEpoch returns this once no epoch is left, also for a missing or empty file.
constexpr int kEndOfData = 751;

// The plain reader with its header in force visible to the tests.
class PlainObsReader : public CParseRinexFile {
public:
    using CParseRinexFile::CParseRinexFile;
    // Returns a reference to the live header, so a value seen through it can change with the next
    // event record read.
    const ObsHeader& Current() const { return currentHeader_; }
};

// Members are destroyed in reverse order of declaration, so the readers go before dir_. Keep dir_
// declared first, or the scratch directory object would be gone while readers on its files still
// exist.
class ObsReaderTest : public ::testing::Test {
protected:
    // Writes `text` and opens a reader on it.
    PlainObsReader& Open(const std::string& text) {
        std::string path = dir_.Path("file" + std::to_string(files_++) + ".obs");
        WriteText(path, text);
        // Holding the readers through pointers keeps their addresses fixed when the vector grows,
        // so a reference returned earlier stays valid while a test opens more files.
        readers_.push_back(std::make_unique<PlainObsReader>(path.c_str()));
        return *readers_.back();
    }
    PlainObsReader& OpenWithHeader(const std::string& text) {
        PlainObsReader& reader = Open(text);
        // This has to be EXPECT_EQ, since the ASSERT macros return without a value and cannot be
        // used in a function that returns one. A test therefore goes on after a failed header.
        EXPECT_EQ(0, reader.ReadHeader(-1));
        return reader;
    }
    ObsHeader SavedHeader(PlainObsReader& reader) {
        ObsHeader h;
        EXPECT_EQ(0, reader.GetSavedHeader(h));
        return h;
    }

    ScratchDir dir_;
    int files_ = 0;
    std::vector<std::unique_ptr<PlainObsReader>> readers_;
    // One epoch structure is reused for successive reads, so a field the reader fails to reset
    // still shows the previous epoch's value.
    ObsEpoch epoch_;
};

FixtureSatellite Sat(const std::string& id, double base, int types) {
    FixtureSatellite s{id, {}};
    // Successive types differ by 1.001, which changes both the whole part and the last of the
    // three decimals: base 7.0 gives 7.000, 8.001, 9.002. Both flag characters start blank.
    for (int t = 0; t < types; ++t) s.obs.push_back(FixtureObs{base + t * 0.001 + t, ' ', ' '});
    return s;
}

// The type codes are stored as one string of two-character codes without separators, so type i
// starts at offset 2 * i.
std::string Types(const ObsHeader& h) { return std::string(h.types); }
}  // namespace

TEST_F(ObsReaderTest, HeaderReadsBackTheValuesWritten) {
    ObsFixture file({"L1", "L2", "C1", "P1", "P2", "D1", "D2"}, 'M', "MARK");
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ObsHeader h = SavedHeader(reader);
    EXPECT_DOUBLE_EQ(2.10, h.version);
    EXPECT_EQ('O', h.fileType);
    EXPECT_EQ('M', h.satSystem);
    EXPECT_STREQ("TRANZOLIB 1.0       ", h.program) << "text fields keep their trailing blanks";
    EXPECT_STREQ("AGENCY              ", h.runBy);
    // The name is padded to its 60 columns: 4 letters and 56 blanks.
    EXPECT_EQ("MARK" + std::string(56, ' '), std::string(h.markerName));
    EXPECT_STREQ("MN01                ", h.markerNumber);
    EXPECT_STREQ("OBSERVER            ", h.observer);
    EXPECT_EQ("AGENCY OBSERVING" + std::string(24, ' '), std::string(h.agency));
    EXPECT_STREQ("RCV123              ", h.receiverNumber);
    EXPECT_STREQ("BRAVONT X5          ", h.receiverType);
    EXPECT_STREQ("1.20      24        ", h.receiverVersion);
    EXPECT_STREQ("ANT77               ", h.antennaNumber);
    EXPECT_STREQ("CHOKE RING          ", h.antennaType);
    EXPECT_DOUBLE_EQ(4027894.006, h.approxPosition[0]);
    EXPECT_DOUBLE_EQ(307045.6, h.approxPosition[1]);
    EXPECT_DOUBLE_EQ(4919474.91, h.approxPosition[2]);
    EXPECT_DOUBLE_EQ(1.5, h.antennaDelta[0]);
    EXPECT_EQ(1, h.wavelengthL1);
    EXPECT_EQ(1, h.wavelengthL2);
    EXPECT_EQ(7, h.typeCount);
    EXPECT_EQ("L1L2C1P1P2D1D2", Types(h));
    EXPECT_DOUBLE_EQ(30.0, h.interval);
    EXPECT_EQ(2026, h.firstObs.year);
    EXPECT_EQ(12, h.firstObs.month);
    EXPECT_EQ(17, h.firstObs.day);
    EXPECT_EQ(3, h.firstObs.hour);
    EXPECT_EQ(20, h.firstObs.minute);
    EXPECT_DOUBLE_EQ(0.0, h.firstObs.seconds);
    EXPECT_EQ(kTimeSystemGps, h.firstTimeSystem);
    // Here -1 marks a missing line, because 0 is a valid entry for this field.
    EXPECT_EQ(-1, h.clockOffsetApplied) << "not given";
    const int expectedBits[] = {kObsVersionType, kObsProgramRunByDate, kObsComment, kObsMarkerName,
                                kObsMarkerNumber, kObsObserverAgency, kObsReceiver, kObsAntenna,
                                kObsApproxPosition, kObsAntennaDelta, kObsWavelengthFactors,
                                kObsTypes, kObsInterval, kObsFirstObs, kObsEndOfHeader};
    // Each label sets the bit of its own number. Comparing the whole mask also fails when a label
    // is reported that the file does not hold.
    uint32_t bits = 0;
    for (int b : expectedBits) bits |= 1u << b;
    EXPECT_EQ(bits, h.labelsSeen);
    // Comparing the bytes covers each field at once, so a field added to ObsHeader is included
    // without a change here.
    EXPECT_EQ(0, std::memcmp(&h, &reader.Current(), sizeof h)) << "the header in force starts as saved";
}

// Missing coordinates and antenna offsets read as DBL_MAX, since 0 could be a real value. The
// clock line is present with 0 and must give 0, not the -1 that stands for a missing line.
TEST_F(ObsReaderTest, HeaderWithoutOptionalLinesKeepsNotGivenMarks) {
    RinexTextBuilder b;
    b.HeaderLine("     2.10           OBSERVATION DATA    G", "RINEX VERSION / TYPE");
    b.HeaderLine("     1    L1", "# / TYPES OF OBSERV");
    b.HeaderLine("     0", "RCV CLOCK OFFS APPL");
    b.HeaderLine("    13", "LEAP SECONDS");
    b.HeaderLine("    24", "# OF SATELLITES");
    b.HeaderLine("", "END OF HEADER");
    ObsHeader h = SavedHeader(OpenWithHeader(b.Text()));
    EXPECT_EQ(DBL_MAX, h.approxPosition[0]);
    EXPECT_EQ(DBL_MAX, h.antennaDelta[2]);
    EXPECT_EQ(0, h.clockOffsetApplied);
    EXPECT_EQ(13, h.leapSeconds);
    EXPECT_EQ(24, h.satelliteCount);
    EXPECT_EQ("L1", Types(h));
}

TEST_F(ObsReaderTest, TypeListsContinueOnFurtherLines) {
    std::vector<std::string> types = {"L1", "L2", "C1", "P1", "P2", "D1", "D2", "S1", "S2",
                                      "C2", "L5", "C5"};
    ObsHeader h = SavedHeader(OpenWithHeader(ObsFixture(types).Text()));
    EXPECT_EQ(12, h.typeCount);
    EXPECT_EQ("L1L2C1P1P2D1D2S1S2C2L5C5", Types(h));

    std::vector<std::string> twenty;
    // Twenty types is the largest count accepted; 21 is refused in MalformedHeadersGiveTheirCodes.
    // At nine codes a line they take lines of 9, 9 and 2, so the list continues twice.
    for (int i = 0; i < 20; ++i) twenty.push_back(std::string(1, static_cast<char>('A' + i)) + "1");
    h = SavedHeader(OpenWithHeader(ObsFixture(twenty).Text()));
    EXPECT_EQ(20, h.typeCount);
    // The twentieth code starts at offset 19 * 2 = 38, and nothing may follow it before the
    // terminator.
    EXPECT_EQ("T1", std::string(h.types + 38));
}

TEST_F(ObsReaderTest, MalformedHeadersGiveTheirCodes) {
    const std::string version = RinexHeaderLine("     2.10           OBSERVATION DATA    G", "RINEX VERSION / TYPE");
    const std::string end = RinexHeaderLine("", "END OF HEADER");
    // A first line of the wrong type gives the file code, while a header that is incomplete or has
    // a bad type count gives the header code. An empty file belongs to the second group.
    struct Case { const char* what; std::string text; int code; } cases[] = {
        {"navigation type letter",
         RinexHeaderLine("     2.10           NAVIGATION DATA", "RINEX VERSION / TYPE") + "\n" + end + "\n",
         kMsgInvalidObsFile},
        {"no END OF HEADER", version + "\n" + RinexHeaderLine("X", "MARKER NAME") + "\n",
         kMsgInvalidObsHeader},
        {"empty file", "", kMsgInvalidObsHeader},
        {"21 types", version + "\n" + RinexHeaderLine("    21    L1", "# / TYPES OF OBSERV") + "\n" + end,
         kMsgInvalidObsHeader},
        {"negative type count",
         version + "\n" + RinexHeaderLine("    -1", "# / TYPES OF OBSERV") + "\n" + end, kMsgInvalidObsHeader},
        {"file ends inside the type list",
         version + "\n" + RinexHeaderLine("    12    L1    L2    C1    P1    P2    D1    D2    S1    S2",
                                          "# / TYPES OF OBSERV"),
         kMsgInvalidObsHeader},
    };
    // Open is used here and not OpenWithHeader, which would itself report the wanted failure as an
    // error.
    for (const Case& c : cases) EXPECT_EQ(c.code, Open(c.text).ReadHeader(-1)) << c.what;
}

TEST_F(ObsReaderTest, LabelsMatchByPrefixAndCase) {
    RinexTextBuilder b;
    b.HeaderLine("     2.10           OBSERVATION DATA    G", "RINEX VERSION / TYPE");
    // The longer label still counts as MARKER NAME because it begins with it. The lower-case label
    // on the next line must not match, otherwise LOWER would replace this name. In the same way
    // COMMENTARY is taken as a comment.
    b.HeaderLine("NEW NAME", "MARKER NAME IS LONG");
    b.HeaderLine("LOWER", "marker name");
    b.HeaderLine("note", "COMMENTARY");
    b.Line("a line of 60 characters or fewer has no label: MARKER NAME");
    // A type count of zero is a valid header for this reader.
    b.HeaderLine("     0", "# / TYPES OF OBSERV");
    b.HeaderLine("", "END OF HEADER");
    ObsHeader h = SavedHeader(OpenWithHeader(b.Text()));
    EXPECT_EQ("NEW NAME", std::string(h.markerName, 8));
    EXPECT_TRUE(h.labelsSeen & (1u << kObsComment));
}

TEST_F(ObsReaderTest, TimeSystemFromColumnsOrTheFileSystem) {
    // Columns that name a system win over the letter of the file, so GLO in a G file gives
    // GLONASS. With blank columns the letter decides, where a blank letter means GPS and M stays
    // unknown. A name that is not recognised, such as UTC, gives unknown and does not fall back to
    // the letter.
    struct Case { char system; const char* columns; int expected; } cases[] = {
        {'G', "GPS", kTimeSystemGps}, {'G', "GLO", kTimeSystemGlonass}, {'R', "   ", kTimeSystemGlonass},
        {'G', "   ", kTimeSystemGps}, {' ', "   ", kTimeSystemGps}, {'M', "   ", kTimeSystemUnknown},
        {'G', "UTC", kTimeSystemUnknown}};
    for (const Case& c : cases) {
        RinexTextBuilder b;
        b.HeaderLine(std::string("     2.10           OBSERVATION DATA    ") + c.system, "RINEX VERSION / TYPE");
        b.HeaderLine(std::string("  2026    12    17     3    20    0.0000000     ") + c.columns, "TIME OF FIRST OBS");
        // The last time differs from the first in hour and seconds, so a reader that copied one
        // into the other would fail.
        b.HeaderLine(std::string("  2026    12    17     4    20   30.0000000     ") + c.columns, "TIME OF LAST OBS");
        b.HeaderLine("", "END OF HEADER");
        ObsHeader h = SavedHeader(OpenWithHeader(b.Text()));
        EXPECT_EQ(c.expected, h.firstTimeSystem) << c.system << " '" << c.columns << "'";
        EXPECT_EQ(c.expected, h.lastTimeSystem);
        EXPECT_EQ(4, h.lastObs.hour);
        EXPECT_DOUBLE_EQ(30.0, h.lastObs.seconds);
    }
}

TEST_F(ObsReaderTest, WavelengthFactorsDefaultsAndSatelliteTable) {
    ObsFixture file({"L1"});
    std::vector<std::string>& lines = file.Header().Lines();
    // The insertion below invalidates this iterator, so it is used once. Placing the lines after
    // the defaults lets the test show that lines naming satellites leave wavelengthL1 and
    // wavelengthL2 at 1.
    auto at = lines.end() - 4;  // after the default factors, before the type list
    std::vector<std::string> extra = {
        RinexHeaderLine("     2     0     4   G01   G33   E05   R24", "WAVELENGTH FACT L1/2"),
        // A count of 9 on one line: only its 7 fields are read.
        RinexHeaderLine("     1     2     9   G02   R01   G01   S20   C05   J01   G03   G04",
                        "WAVELENGTH FACT L1/2"),
    };
    lines.insert(at, extra.begin(), extra.end());
    ObsHeader h = SavedHeader(OpenWithHeader(file.Text()));
    EXPECT_EQ(1, h.wavelengthL1);
    EXPECT_EQ(1, h.wavelengthL2);
    ASSERT_EQ(5, h.wavelengthCount);
    // The first line enters G01 and R24 with 2/0 and drops G33 and E05; R24 becomes 32 + 24 = 56.
    // The second line appends G02, R01 and G03 with 1/2 and changes G01 in place, so satellite 1
    // keeps its first position with the new factors. G04 is the eighth field and is not read.
    struct Entry { int sat, l1, l2; } expected[] = {{1, 1, 2}, {56, 2, 0}, {2, 1, 2}, {33, 1, 2}, {3, 1, 2}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i].sat, h.wavelengthTable[i].satellite) << i;
        EXPECT_EQ(expected[i].l1, h.wavelengthTable[i].l1Factor) << i;
        EXPECT_EQ(expected[i].l2, h.wavelengthTable[i].l2Factor) << i;
    }
}

TEST_F(ObsReaderTest, ObservationEpochsReadBackTheValuesWritten) {
    ObsFixture file({"L1", "L2", "C1", "P1", "P2", "D1", "D2"});
    FixtureSatellite g5 = Sat("G05", 110000000.125, 7);
    g5.obs[0].lli = '1';
    g5.obs[0].strength = '7';
    g5.obs[6].strength = '5';
    // The first epoch carries a receiver clock offset and the second does not. The second must
    // then read 0.0 and not repeat the earlier value.
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, {g5, Sat("R12", -2000.5, 7)}, -0.000123456, true);
    file.Epoch(26, 12, 17, 3, 20, 30.5, 1, {Sat("G32", 7.0, 7)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(26, epoch_.year);
    EXPECT_EQ(12, epoch_.month);
    EXPECT_EQ(17, epoch_.day);
    EXPECT_EQ(3, epoch_.hour);
    EXPECT_EQ(20, epoch_.minute);
    EXPECT_EQ(0, epoch_.flag);
    ASSERT_EQ(2, epoch_.count);
    EXPECT_EQ(5, epoch_.prn[0]);
    // GLONASS numbers follow the 32 GPS ones, so R12 becomes 32 + 12 = 44.
    EXPECT_EQ(44, epoch_.prn[1]);
    EXPECT_DOUBLE_EQ(-0.000123456, epoch_.clockOffset);
    for (int t = 0; t < 7; ++t) {
        // The written values have three decimals, so this tolerance only absorbs floating-point
        // rounding at magnitudes near 1.1e8.
        EXPECT_NEAR(110000000.125 + t * 1.001, epoch_.obs[0][t], 1e-6) << t;
        EXPECT_NEAR(-2000.5 + t * 1.001, epoch_.obs[1][t], 1e-6) << t;
    }
    EXPECT_EQ('1', epoch_.lli[0][0]);
    EXPECT_EQ('7', epoch_.strength[0][0]);
    EXPECT_EQ('5', epoch_.strength[0][6]);
    EXPECT_EQ(' ', epoch_.lli[0][6]);
    EXPECT_EQ(0, epoch_.header.labelsSeen) << "no header for observation epochs";
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_DOUBLE_EQ(30.5, epoch_.seconds);
    EXPECT_EQ(1, epoch_.flag);
    EXPECT_EQ(32, epoch_.prn[0]);
    EXPECT_DOUBLE_EQ(0.0, epoch_.clockOffset);
    EXPECT_EQ(kEndOfData, reader.ReadEpoch(epoch_));
    // At the end of the data the flag is set to -1, so an epoch structure inspected later does not
    // look like the last one read.
    EXPECT_EQ(-1, epoch_.flag);
    EXPECT_DOUBLE_EQ(100.0, reader.GetReadPercent());
}

TEST_F(ObsReaderTest, OtherSystemsAndSatellitesOutOfRangeAreReadAndDropped) {
    ObsFixture file({"L1", "C1"});
    std::vector<FixtureSatellite> sats;
    // Fourteen satellites need a second line for the list, which puts R24 and G32 on the
    // continuation. Dropped are E11, S20, J01 and C05 for their system and G33, R25 and G00 for
    // their number.
    const char* ids[] = {"G01", "E11", "G02", "G03", "S20", "G04", "J01", "C05", "G33", "R25",
                         "G00", "R01", "R24", "G32"};
    // The base value comes from the character code of the last digit, so G02 starts at 50 * 10 =
    // 500 and G01 at 490.
    for (const char* id : ids) sats.push_back(Sat(id, id[2] * 10.0, 2));
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, sats);
    file.Epoch(26, 12, 17, 3, 20, 30.0, 0, {Sat("G07", 1.0, 2)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    // R01 and R24 map to 33 and 56, and the order of the file is kept, so 32 for G32 comes last.
    const int kept[] = {1, 2, 3, 4, 33, 56, 32};
    ASSERT_EQ(7, epoch_.count);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(kept[i], epoch_.prn[i]);
    EXPECT_DOUBLE_EQ('2' * 10.0, epoch_.obs[1][0]) << "G02's values follow G01's despite E11 between";
    ASSERT_EQ(0, reader.ReadEpoch(epoch_)) << "the dropped satellites' lines were consumed";
    EXPECT_EQ(7, epoch_.prn[0]);
}

TEST_F(ObsReaderTest, FourteenSatellitesWithTwoGalileoKeepTwelve) {
    // Six types take two lines per satellite, so each dropped Galileo satellite has two lines that
    // must be skipped.
    ObsFixture file({"L1", "L2", "C1", "P1", "P2", "D1"});
    std::vector<FixtureSatellite> sats;
    for (int i = 1; i <= 14; ++i) {
        char id[4];
        // Satellite 3 is on the first line of the list and 13 opens the continuation line, so both
        // lines lose one.
        std::snprintf(id, sizeof id, "%c%02d", (i == 3 || i == 13) ? 'E' : 'G', i);
        sats.push_back(Sat(id, i * 100.0, 6));
    }
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, sats, 0.5, true);
    file.Epoch(26, 12, 17, 3, 21, 0.0, 0, {Sat("G09", 1.0, 6)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(12, epoch_.count);
    EXPECT_EQ(14, epoch_.prn[11]) << "from the continuation line of the satellite list";
    // G14 is the last satellite in the file and, after two drops, sits at index 11. Its sixth
    // value is 1400 + 5.005 = 1405.005.
    EXPECT_DOUBLE_EQ(1400.0 + 5 * 1.001, epoch_.obs[11][5]);
    // The clock offset stands at the end of the first epoch line and must survive the reading of
    // the continuation line.
    EXPECT_DOUBLE_EQ(0.5, epoch_.clockOffset);
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(9, epoch_.prn[0]);
}

TEST_F(ObsReaderTest, EpochsAboveCapacityKeepFiftySixAndStayInStep) {
    ObsFixture file({"L1"});
    std::vector<FixtureSatellite> sats;
    for (int i = 0; i < 70; ++i) {
        char id[4];
        // The first 56 entries are G01 to G32 and R01 to R24, one for each number the reader
        // keeps. The remaining 14 repeat G01 to G14: they are valid in themselves, so only the
        // limit on the number of satellites can drop them.
        if (i < 32) std::snprintf(id, sizeof id, "G%02d", i + 1);
        else if (i < 56) std::snprintf(id, sizeof id, "R%02d", i - 31);
        else std::snprintf(id, sizeof id, "G%02d", i - 55);
        sats.push_back(Sat(id, i, 1));
    }
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, sats);
    file.Epoch(26, 12, 17, 3, 20, 30.0, 0, {Sat("R03", 3.0, 1)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(kObsMaxSatellites, epoch_.count);
    // Index 55 holds R24, which is 32 + 24 = 56, with the value 55 it was given.
    EXPECT_EQ(56, epoch_.prn[55]);
    EXPECT_DOUBLE_EQ(55.0, epoch_.obs[55][0]);
    // The lines of the 14 satellites over the limit must still be consumed, or this read would
    // take an observation line for an epoch line.
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(35, epoch_.prn[0]);
}

TEST_F(ObsReaderTest, ShortLinesReadAsBlanks) {
    ObsFixture file({"L1", "L2", "C1", "P1", "P2"});
    file.Body().Line(" 26 12 17  3 20  0.0000000  0  1G05");
    // An observation takes 16 columns, made of the value and two flag characters, so 32 columns
    // hold two of the five types. The other three read as 0.0 with blank flags.
    file.Body().Line("  21000000.123 6  22000000.456 7");  // cut after 32 columns
    // The line ends after the flag, so the satellite count is missing and counts as zero. The
    // epoch is still valid and keeps its time.
    file.Body().Line(" 26 12 17  3 20 30.0000000  0");     // 29 characters: no satellites
    file.Body().Line(" 26 12 17  3 21  0.0000000  0  1G06");
    // An empty line still stands for the observations of G06 and gives zeros.
    file.Body().Line("");
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    ASSERT_EQ(1, epoch_.count);
    EXPECT_DOUBLE_EQ(21000000.123, epoch_.obs[0][0]);
    EXPECT_EQ('6', epoch_.strength[0][0]);
    EXPECT_DOUBLE_EQ(22000000.456, epoch_.obs[0][1]);
    for (int t = 2; t < 5; ++t) {
        EXPECT_DOUBLE_EQ(0.0, epoch_.obs[0][t]);
        EXPECT_EQ(' ', epoch_.lli[0][t]);
        EXPECT_EQ(' ', epoch_.strength[0][t]);
    }
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(0, epoch_.count);
    EXPECT_DOUBLE_EQ(30.0, epoch_.seconds);
    ASSERT_EQ(0, reader.ReadEpoch(epoch_)) << "the next line is the next epoch line";
    EXPECT_EQ(21, epoch_.minute);
    EXPECT_EQ(6, epoch_.prn[0]);
    EXPECT_DOUBLE_EQ(0.0, epoch_.obs[0][0]) << "an empty observation line";
}

TEST_F(ObsReaderTest, MalformedEpochsGiveTheirCodes) {
    // Running out of lines is the normal end only before an epoch starts. Inside the satellite
    // list or the observations it gives the file code, and inside an event it gives the header
    // code, since the lines of an event are header lines.
    struct Case { const char* what; std::vector<std::string> body; int code; } cases[] = {
        {"no epoch", {}, kEndOfData},
        {"flag 7", {" 26 12 17  3 20  0.0000000  7  0"}, kMsgInvalidObsFile},
        {"negative flag", {" 26 12 17  3 20  0.0000000 -1  0"}, kMsgInvalidObsFile},
        {"26 characters", {" 26 12 17  3 20  0.0000000"}, kMsgInvalidObsFile},
        {"file ends in the satellite list",
         {" 26 12 17  3 20  0.0000000  0 13G01G02G03G04G05G06G07G08G09G10G11G12"}, kMsgInvalidObsFile},
        {"file ends in the observations", {" 26 12 17  3 20  0.0000000  0  2G01G02", "  1.000"},
         kMsgInvalidObsFile},
        {"file ends in an event", {" 26 12 17  3 20  0.0000000  3  2", RinexHeaderLine("X", "COMMENT")},
         kMsgInvalidObsHeader},
    };
    for (const Case& c : cases) {
        // The type list has one entry, so each satellite takes one line. In the observation case
        // the short line serves G01, and the line for G02 is missing.
        ObsFixture file({"L1"});
        for (const std::string& line : c.body) file.Body().Line(line);
        PlainObsReader& reader = OpenWithHeader(file.Text());
        EXPECT_EQ(c.code, reader.ReadEpoch(epoch_)) << c.what;
    }
}

TEST_F(ObsReaderTest, LineEndsOfAnyKindReadAlike) {
    ObsFixture file({"L1", "C1"});
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, {Sat("G01", 5.0, 2), Sat("R02", 6.0, 2)});
    file.Epoch(26, 12, 17, 3, 20, 30.0, 0, {Sat("G03", 7.0, 2)});
    // The four combinations include CR LF text whose last line has no terminator. That line holds
    // the observations of G03, so losing an unterminated last line would fail the second epoch.
    for (bool crlf : {false, true}) {
        for (bool finalNewline : {true, false}) {
            PlainObsReader& reader = OpenWithHeader(file.Text(crlf, finalNewline));
            ObsHeader h = SavedHeader(reader);
            EXPECT_EQ("L1C1", Types(h));
            EXPECT_EQ(' ', h.markerName[59]) << "no carriage return kept";
            ASSERT_EQ(0, reader.ReadEpoch(epoch_));
            EXPECT_EQ(34, epoch_.prn[1]);
            EXPECT_EQ(' ', epoch_.strength[1][1]);
            ASSERT_EQ(0, reader.ReadEpoch(epoch_)) << crlf << finalNewline;
            // The second value of G03 is 7 + 1.001 = 8.001.
            EXPECT_DOUBLE_EQ(8.001, epoch_.obs[0][1]);
            EXPECT_EQ(kEndOfData, reader.ReadEpoch(epoch_));
        }
    }
}

TEST_F(ObsReaderTest, LongLinesAreCutAndTheRestDropped) {
    ObsFixture file({"L1"});
    std::vector<std::string>& header = file.Header().Lines();
    // The label text sits behind 3000 other characters, so it must be dropped with the rest of the
    // line and not turn up as the start of another one.
    header.insert(header.begin() + 2, std::string(3000, 'C') + "COMMENT");
    // This needs a fresh end(), since the insertion above invalidates earlier iterators. The line
    // lands just before END OF HEADER, after the fixture's own marker name, so LONG is the name
    // that stays.
    header.insert(header.end() - 1, RinexHeaderLine("LONG", "MARKER NAME") + std::string(600, 'x'));
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, {Sat("G01", 5.0, 1)});
    file.Body().Lines()[1] += std::string(1000, '9');
    file.Epoch(26, 12, 17, 3, 20, 30.0, 0, {Sat("G02", 6.0, 1)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    EXPECT_EQ("LONG", std::string(SavedHeader(reader).markerName, 4));
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_DOUBLE_EQ(5.0, epoch_.obs[0][0]);
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(2, epoch_.prn[0]);
}

TEST_F(ObsReaderTest, EventRecordChangesTheHeaderInForceOnly) {
    ObsFixture file({"L1", "C1"});
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, {Sat("G01", 5.0, 2)});
    // The event carries four header lines between two ordinary epochs. The checks below look at
    // three headers: the one in the epoch, which marks just these labels as seen; the one in
    // force, which takes the changes over; and the saved one, which stays as the file began.
    file.Event(3, {RinexHeaderLine("NEWSITE", "MARKER NAME"), RinexHeaderLine("N2", "MARKER NUMBER"),
                   RinexHeaderLine("new occupation", "COMMENT"),
                   RinexHeaderLine("        2.0000        0.1000        0.2000", "ANTENNA: DELTA H/E/N")},
               26, 12, 17, 3, 20, 15.0);
    file.Epoch(26, 12, 17, 3, 20, 30.0, 0, {Sat("G01", 6.0, 2)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(3, epoch_.flag);
    // For an event the count is the number of header lines that follow, not a number of
    // satellites.
    EXPECT_EQ(4, epoch_.count);
    EXPECT_EQ((1u << kObsMarkerName) | (1u << kObsMarkerNumber) | (1u << kObsComment) |
                  (1u << kObsAntennaDelta),
              epoch_.header.labelsSeen);
    EXPECT_EQ("NEWSITE", std::string(epoch_.header.markerName, 7));
    EXPECT_EQ("NEWSITE", std::string(reader.Current().markerName, 7));
    EXPECT_DOUBLE_EQ(2.0, reader.Current().antennaDelta[0]);
    EXPECT_EQ("N2", std::string(reader.Current().markerNumber, 2));
    EXPECT_EQ("SITE", std::string(SavedHeader(reader).markerName, 4));
    EXPECT_EQ("L1C1", Types(reader.Current())) << "fields the event did not carry stay";
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_DOUBLE_EQ(6.0, epoch_.obs[0][0]);
}

TEST_F(ObsReaderTest, EventWavelengthsMergeBySatellite) {
    ObsFixture file({"L1"});
    std::vector<std::string>& header = file.Header().Lines();
    header.insert(header.end() - 1,
                  RinexHeaderLine("     1     2     2   G01   G02", "WAVELENGTH FACT L1/2"));
    // G02 is already in the table from the header and R03 is new. After the event the table holds
    // G01 with 1/2, G02 changed in place to 2/2 and R03 appended as 32 + 3 = 35.
    file.Event(4, {RinexHeaderLine("     2     2     2   G02   R03", "WAVELENGTH FACT L1/2"),
                   RinexHeaderLine("    -3", "# OF SATELLITES")});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(4, epoch_.flag);
    const ObsHeader& c = reader.Current();
    EXPECT_EQ(1, c.wavelengthL1) << "a satellite-only line keeps the default factors";
    EXPECT_EQ(1, c.wavelengthL2);
    ASSERT_EQ(3, c.wavelengthCount);
    EXPECT_EQ(2, c.wavelengthTable[1].satellite);
    EXPECT_EQ(2, c.wavelengthTable[1].l1Factor);
    EXPECT_EQ(35, c.wavelengthTable[2].satellite);
    EXPECT_EQ(0, c.labelsSeen & (1u << kObsSatelliteCount)) << "# OF SATELLITES is not applied";
    EXPECT_EQ(0, c.satelliteCount);
}

TEST_F(ObsReaderTest, EventWithNegativeLineCountCarriesNoLines) {
    ObsFixture file({"L1"});
    // The date columns are blank, the flag is 3 and the line count is -1. The count is taken as
    // zero, so the next line must be read as an epoch line.
    file.Body().Line("                            3 -1");
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, {Sat("G01", 5.0, 1)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(0, epoch_.count);
    ASSERT_EQ(0, reader.ReadEpoch(epoch_)) << "the header is not read again";
    EXPECT_EQ(1, epoch_.prn[0]);
    EXPECT_EQ("SITE", std::string(SavedHeader(reader).markerName, 4));
}

TEST_F(ObsReaderTest, RewindReturnsTheFirstEpochAgain) {
    ObsFixture file({"L1"});
    file.Epoch(26, 12, 17, 3, 20, 0.0, 0, {Sat("G01", 5.0, 1)});
    file.Epoch(26, 12, 17, 3, 20, 30.0, 0, {Sat("G02", 6.0, 1)});
    PlainObsReader& reader = OpenWithHeader(file.Text());
    // Reading to the end first makes sure Rewind also works after the end of the data has been
    // reported.
    while (reader.ReadEpoch(epoch_) == 0) {}
    EXPECT_EQ(0, reader.Rewind());
    // The epoch is read without another ReadHeader call, so Rewind has to return to the line after
    // the header and not to the start of the file.
    ASSERT_EQ(0, reader.ReadEpoch(epoch_));
    EXPECT_EQ(1, epoch_.prn[0]);
    // One of two epochs has been read, so the position lies strictly between the start and the
    // end.
    EXPECT_LT(reader.GetReadPercent(), 100.0);
    EXPECT_GT(reader.GetReadPercent(), 0.0);
}

TEST_F(ObsReaderTest, ChecksTheFirstLineAndKeepsThePosition) {
    const std::string rest = "\n" + RinexHeaderLine("", "END OF HEADER") + "\n";
    // Version 1.00 is accepted and 0.90 is not, and the type letter may be in lower case. The last
    // two cases have acceptable content but the wrong label or none, and are refused.
    struct Case { std::string first; int expected; } cases[] = {
        {RinexHeaderLine("     2.10           OBSERVATION DATA    G", "RINEX VERSION / TYPE"), 1},
        {RinexHeaderLine("     2.10           observation data    G", "RINEX VERSION / TYPE"), 1},
        {RinexHeaderLine("     1.00           O", "RINEX VERSION / TYPE"), 1},
        {RinexHeaderLine("     0.90           O", "RINEX VERSION / TYPE"), 0},
        {RinexHeaderLine("     2.10           NAVIGATION DATA", "RINEX VERSION / TYPE"), 0},
        {RinexHeaderLine("     2.10           O", "PGM / RUN BY / DATE"), 0},
        {"     2.10           O", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Open(c.first + rest).CheckFormat()) << c.first;
    }
    PlainObsReader& reader = Open(cases[0].first + rest);
    EXPECT_EQ(0, reader.ReadHeader(-1));
    double before = reader.GetReadPercent();
    // CheckFormat looks at the first line although the reader already stands behind the header. It
    // must return to that position; left near the top, the next ReadEpoch would meet header lines
    // and not the end of the data.
    EXPECT_EQ(1, reader.CheckFormat());
    EXPECT_DOUBLE_EQ(before, reader.GetReadPercent());
    EXPECT_EQ(kEndOfData, reader.ReadEpoch(epoch_));
}

TEST_F(ObsReaderTest, MissingAndEmptyFilesFailWithoutACrash) {
    // This reader is built directly because Open would create the file first.
    PlainObsReader missing(dir_.Path("absent.obs").c_str());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(0, missing.CheckFormat());
    EXPECT_EQ(kMsgInvalidObsHeader, missing.ReadHeader(-1));
    EXPECT_EQ(kEndOfData, missing.ReadEpoch(epoch_));
    // Rewind reports success even with no file open, so its result does not tell whether there is
    // anything to read.
    EXPECT_EQ(0, missing.Rewind());
    EXPECT_DOUBLE_EQ(0.0, missing.GetReadPercent());
    PlainObsReader& empty = Open("");
    // An empty file has no length to measure progress against, and the expected answer is 0, the
    // same as for a missing file.
    EXPECT_DOUBLE_EQ(0.0, empty.GetReadPercent());
    EXPECT_EQ(kEndOfData, empty.ReadEpoch(epoch_));
}
