/*
 * Writes small plain and Compact RINEX observation files to a scratch directory, opens them as
 * ObsInput and compares the decoded epochs with known values. The header is read first, then
 * ReadEpoch decodes one epoch per call from the text and numeric state left by the epochs before
 * it, so the order of the body lines matters. One test writes the same epochs in both formats and
 * demands identical results. The others take single coding rules, malformed bodies, the
 * classification of files and the date of the first observation.
 */
#include "compact_parse_rinex_file.h"
#include "rinex_fixture.h"
#include "rinex_labels.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine_message_id.h"

namespace {
// Returned by ReadEpoch when the file ends before an epoch's data lines. A file that ends within
// them gives kMsgInvalidObsFile instead.
constexpr int kEndOfData = 751;

class CompactReaderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        // The counter gives every file a name of its own, so that a test can keep several inputs
        // open at once.
        std::string path = dir_.Path("file" + std::to_string(files_++) + ".26d");
        WriteText(path, text);
        return path;
    }
    ObsInput& Open(const std::string& text) {
        // Held by pointer so that a growing vector moves the pointers and not the inputs;
        // references returned earlier stay valid until the test ends.
        inputs_.push_back(std::make_unique<ObsInput>(Write(text).c_str()));
        return *inputs_.back();
    }
    ObsInput& OpenWithHeader(const std::string& text) {
        ObsInput& input = Open(text);
        // EXPECT and not ASSERT, which would need a function returning void.
        EXPECT_EQ(0, input.openStatus);
        EXPECT_EQ(0, input.ReadHeader(-1));
        return input;
    }

    // Declared before inputs_, so the inputs are destroyed before the directory that holds their
    // files.
    ScratchDir dir_;
    int files_ = 0;
    std::vector<std::unique_ptr<ObsInput>> inputs_;
    ObsEpoch epoch_;
};

// A Compact file with one type (L1) and these body lines after the header.
std::string CompactText(const std::vector<std::string>& body, int types = 1) {
    std::vector<std::string> names = {"L1", "L2", "C1", "P1", "P2"};
    // Takes the first `types` names. More than five would add empty ones.
    names.resize(types);
    CompactObsFixture file(names);
    for (const std::string& line : body) file.Body().Line(line);
    return file.Text();
}

// The flags hold two characters per value, loss-of-lock first and strength second; what a short
// string does not reach is blank. "1 2 " gives the first value '1' and a blank, the second '2' and
// a blank.
FixtureSatellite Sat(const std::string& id, std::vector<double> values, const std::string& flags = "") {
    FixtureSatellite s{id, {}};
    for (size_t t = 0; t < values.size(); ++t) {
        char lli = 2 * t < flags.size() ? flags[2 * t] : ' ';
        char strength = 2 * t + 1 < flags.size() ? flags[2 * t + 1] : ' ';
        s.obs.push_back(FixtureObs{values[t], lli, strength});
    }
    return s;
}

void ExpectSameEpoch(const ObsEpoch& a, const ObsEpoch& b, int typeCount, int index) {
    SCOPED_TRACE("epoch " + std::to_string(index));
    EXPECT_EQ(a.year, b.year);
    EXPECT_EQ(a.month, b.month);
    EXPECT_EQ(a.day, b.day);
    EXPECT_EQ(a.hour, b.hour);
    EXPECT_EQ(a.minute, b.minute);
    // Exact equality of doubles is meant here: both formats carry the same decimals, so both paths
    // must arrive at the same double.
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.flag, b.flag);
    // The count bounds the loops below, so a difference must end the comparison.
    ASSERT_EQ(a.count, b.count);
    EXPECT_EQ(a.clockOffset, b.clockOffset);
    EXPECT_EQ(a.header.labelsSeen, b.header.labelsSeen);
    // With these flags the count is a number of header lines and not of satellites, so the
    // observation arrays have nothing to compare.
    if (a.flag >= 2 && a.flag <= 5) return;
    for (int s = 0; s < a.count; ++s) {
        EXPECT_EQ(a.prn[s], b.prn[s]) << s;
        for (int t = 0; t < typeCount; ++t) {
            EXPECT_EQ(a.obs[s][t], b.obs[s][t]) << "satellite " << a.prn[s] << " type " << t;
            EXPECT_EQ(a.lli[s][t], b.lli[s][t]) << "satellite " << a.prn[s] << " type " << t;
            EXPECT_EQ(a.strength[s][t], b.strength[s][t]) << "satellite " << a.prn[s] << " type " << t;
        }
    }
}
}  // namespace

TEST_F(CompactReaderTest, PlainFileAndCompactTwinDecodeToIdenticalEpochs) {
    const std::vector<std::string> types = {"L1", "L2", "C1", "P2", "D1", "D2", "S1"};
    ObsFixture plain(types, 'M');
    CompactObsFixture compact(types, 'M');
    // Passes every epoch and event to both fixtures, so the two files cannot drift apart in
    // content.
    auto both = [&](auto add) { add(plain); add(compact); };
    std::vector<FixtureSatellite> sats;
    // Fourteen satellites are more than the twelve that fit on one RINEX 2 epoch line, so the
    // plain file needs a continuation line. Systems other than GPS and GLONASS are mixed in to be
    // dropped by both paths.
    const char* ids[] = {"G01", "R02", "E03", "G04", "S25", "G06", "R07", "G08", "C09", "G10", "J11", "G12", "R13", "G14"};
    for (int i = 0; i < 14; ++i)
        sats.push_back(Sat(ids[i], {110000000.125 + i, -21000.5 - i, 22000000.001 * (i + 1), 22000001.5, -1234.567, 8.0, 45.25},
                           "1 2 3 4 5 6 7 "));
    for (int e = 0; e < 8; ++e) {
        // A fresh copy, so each change below lasts for one epoch and its return in the next is one
        // more difference to decode.
        std::vector<FixtureSatellite> now = sats;
        // The growth is quadratic, so second differences stay constant: type 0 gains 1000.5 at e =
        // 1 and 2002 at e = 2, steps of 1000.5 and 1001.5.
        for (int i = 0; i < 14; ++i)
            for (size_t t = 0; t < types.size(); ++t) now[i].obs[t].value += e * (1000.0 + 37.123 * t) + e * e * 0.5;
        if (e == 2) now[3].obs[2].value = NAN;            // a missing value: the arc restarts
        if (e == 3) now.erase(now.begin() + 5);           // G06 leaves for one epoch
        if (e == 4) now[1].obs[0].lli = ' ';              // flag changes
        if (e == 5) now[2].obs[6].strength = '9';
        if (e == 6) now.resize(3);                        // a short epoch line
        int flag = e == 7 ? 1 : 0;
        both([&](auto& f) { f.Epoch(26, 12, 17, 3, 20 + e / 2, (e % 2) * 30.0, flag, now, 0.000123 * e - 0.0004, e % 3 != 2); });
        // The event at 3:22:10 falls between epoch 4 at 3:22:00 and epoch 5 at 3:22:30, so
        // decoding has to go on across it.
        if (e == 4)
            both([&](auto& f) {
                f.Event(3, {RinexHeaderLine("MOVED", "MARKER NAME"), RinexHeaderLine("after event", "COMMENT")},
                        26, 12, 17, 3, 22, 10.0);
            });
    }
    both([&](auto& f) { f.Epoch(26, 12, 17, 3, 25, 0.0, 6, {sats[0]}); });

    ObsInput& a = OpenWithHeader(plain.Text());
    ObsInput& b = OpenWithHeader(compact.Text(true));
    EXPECT_EQ(kObsPlain, a.Kind());
    EXPECT_EQ(kObsCompact, b.Kind());
    ObsHeader ha, hb;
    a.GetSavedHeader(ha);
    b.GetSavedHeader(hb);
    // Compares padding bytes too, so it holds only as long as GetSavedHeader fills the complete
    // struct.
    EXPECT_EQ(0, std::memcmp(&ha, &hb, sizeof ha)) << "same header";
    EXPECT_STREQ("1.0                 ", b.CrinexVersion());
    EXPECT_STREQ("COMPACT RINEX FORMAT", b.CrinexType());
    EXPECT_EQ("RNX2CRX ver.4.0", std::string(b.CrinexProgram(), 15));
    EXPECT_STREQ("17-Dec-26 03:20     ", b.CrinexDate());
    // The second pass shows that Rewind also resets the difference state; leftovers of the first
    // pass would change the values.
    for (int pass = 0; pass < 2; ++pass) {
        ObsEpoch other;
        int count = 0;
        for (;; ++count) {
            int codeA = a.ReadEpoch(epoch_);
            int codeB = b.ReadEpoch(other);
            ASSERT_EQ(codeA, codeB) << "epoch " << count;
            if (codeA != 0) break;
            ExpectSameEpoch(epoch_, other, static_cast<int>(types.size()), count);
        }
        // Eight epochs, the event and the flag 6 epoch. The check also catches both readers
        // stopping early with the same code.
        EXPECT_EQ(10, count);
        a.Rewind();
        b.Rewind();
    }
}

TEST_F(CompactReaderTest, NumericDifferencesOfOrderThree) {
    // "3&" starts an arc of order three, and the order in use grows by one per epoch up to that.
    // In thousandths: 1234567, then first difference 5 gives 1234572. Second difference -2 makes
    // the first 3, giving 1234575. Third difference 1 makes the second -1 and the first 2, giving
    // 1234577. Third difference 4 makes them 3 and 5, giving 1234582.
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  1G05", "", "3&1234567",
        "                3", "", "5",
        "              1 &", "", "-2",
        "                3", "", "1",
        "              2 &", "", "4"}));
    const double expected[] = {1234.567, 1234.572, 1234.575, 1234.577, 1234.582};
    for (double value : expected) {
        ASSERT_EQ(0, input.ReadEpoch(epoch_));
        ASSERT_EQ(1, epoch_.count);
        EXPECT_EQ(5, epoch_.prn[0]);
        EXPECT_DOUBLE_EQ(value, epoch_.obs[0][0]);
    }
    EXPECT_EQ(22, epoch_.minute);
    EXPECT_DOUBLE_EQ(0.0, epoch_.seconds);
    EXPECT_EQ(kEndOfData, input.ReadEpoch(epoch_));
}

TEST_F(CompactReaderTest, EpochLineTextDifferences) {
    // In an epoch line after the first, a character replaces the one in its column, a blank keeps
    // it and '&' turns it into a blank. The 3 in column 17 makes the seconds 30, and the R in
    // column 36 replaces the G of G12.
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  2G05G12", "", "1&100", "1&200",
        "                3                  R", "", "1", "1",
        "              1", "", "1", "1",  // shorter line: the tail stays
        "                            &  1", "", "1"}));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(12, epoch_.prn[1]);
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(30.0, epoch_.seconds);
    EXPECT_EQ(5, epoch_.prn[0]);
    EXPECT_EQ(44, epoch_.prn[1]) << "G12 became R12";
    EXPECT_DOUBLE_EQ(0.001, epoch_.obs[1][0]) << "R12 has a difference state of its own";
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(21, epoch_.minute);
    EXPECT_EQ(2, epoch_.count);
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(1, epoch_.count) << "the count became 1 and the flag column blank (0)";
    EXPECT_EQ(0, epoch_.flag);
}

TEST_F(CompactReaderTest, MissingFieldsAndFlags) {
    // One blank separates fields, so a second one stands for an empty field. After the fifth field
    // the flags follow as pairs: '1' and 'a' belong to the first type, '5' and 'e' to the last.
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  1G05", "", "3&1000  3&3000 3&4000 3&5000 1a2b3c4d5e",
        "                3", "", "1 3&2222 1",  // ends after three fields
    }, 5));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_DOUBLE_EQ(1.0, epoch_.obs[0][0]);
    EXPECT_DOUBLE_EQ(0.0, epoch_.obs[0][1]) << "two blanks: the field between is missing";
    EXPECT_DOUBLE_EQ(3.0, epoch_.obs[0][2]);
    EXPECT_DOUBLE_EQ(5.0, epoch_.obs[0][4]);
    EXPECT_EQ('1', epoch_.lli[0][0]);
    EXPECT_EQ('e', epoch_.strength[0][4]);
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_DOUBLE_EQ(1.001, epoch_.obs[0][0]);
    // The field was missing in the epoch before, so it starts a new arc with "3&" while its
    // neighbours go on with plain differences.
    EXPECT_DOUBLE_EQ(2.222, epoch_.obs[0][1]);
    EXPECT_DOUBLE_EQ(3.001, epoch_.obs[0][2]);
    EXPECT_DOUBLE_EQ(0.0, epoch_.obs[0][3]);
    EXPECT_DOUBLE_EQ(0.0, epoch_.obs[0][4]);
    EXPECT_EQ(' ', epoch_.lli[0][3]) << "a missing field blanks its flags";
    EXPECT_EQ(' ', epoch_.strength[0][4]);
    EXPECT_EQ('1', epoch_.lli[0][0]) << "flags kept where nothing changed";
}

TEST_F(CompactReaderTest, ClockLines) {
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  1G05", "2&-1500", "1&1",
        "                3", "100", "1",
        "              1 &", "", "1",
        "                3", "250", "1"}));
    // Clock values count in units of 1e-9. The empty third line gives 0.0 and ends the arc, so the
    // 250 after it is a new start value and no difference to -1400.
    const double expected[] = {-1500e-9, -1400e-9, 0.0, 250e-9};
    for (double clock : expected) {
        ASSERT_EQ(0, input.ReadEpoch(epoch_));
        EXPECT_DOUBLE_EQ(clock, epoch_.clockOffset);
    }
}

TEST_F(CompactReaderTest, EventBlanksFlagsAndKeepsNumericState) {
    // The event line leaves the count column alone, so the 1 of the first epoch stays and now
    // means one header line. The last line sets the flag back to 0, and 10 is added to the 1000
    // from before the event.
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  1G05", "", "1&1000 12",
        "                15          3", RinexHeaderLine("NEW", "MARKER NAME"),
        "                30          0", "", "10"}));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ('1', epoch_.lli[0][0]);
    EXPECT_EQ('2', epoch_.strength[0][0]);
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(3, epoch_.flag);
    EXPECT_EQ(1, epoch_.count);
    EXPECT_EQ("NEW", std::string(epoch_.header.markerName, 3));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_DOUBLE_EQ(1.010, epoch_.obs[0][0]) << "the numeric state went on";
    EXPECT_EQ(' ', epoch_.lli[0][0]);
    EXPECT_EQ(' ', epoch_.strength[0][0]);
}

TEST_F(CompactReaderTest, SatelliteLeavingForAnEpochComesBackWithBlankFlags) {
    // The "&&&" blanks the columns of G06 and the third epoch line writes them again. The 10 there
    // is a difference to the 2000 of the first epoch, so an absent satellite keeps its number,
    // unlike an empty field or clock line.
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  2G05G06", "", "1&1000 5", "1&2000 7",
        "                3              1   &&&", "", "1",
        "              1 &              2   G06", "", "1", "10"}));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(1, epoch_.count);
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(6, epoch_.prn[1]);
    EXPECT_EQ(' ', epoch_.lli[1][0]) << "G06's flags start blank again";
    EXPECT_EQ('5', epoch_.lli[0][0]);
    EXPECT_DOUBLE_EQ(2.010, epoch_.obs[1][0]) << "its numeric state was kept";
}

TEST_F(CompactReaderTest, OtherSystemsAndOutOfRangeSatellitesAreDropped) {
    // E05, G33, R25 and S20 are dropped, but each still uses up its data line, so R24 gets the
    // fourth value. The next epoch line turns E05 into G01 and blanks the twelve columns of the
    // other four.
    ObsInput& input = OpenWithHeader(CompactText({
        "&26 12 17  3 20  0.0000000  0  5E05G33R25R24S20", "", "1&1", "1&2", "1&3", "1&4", "1&5",
        "                3              1G 1&&&&&&&&&&&&", "", "1&9"}));
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    ASSERT_EQ(1, epoch_.count);
    EXPECT_EQ(56, epoch_.prn[0]);
    EXPECT_DOUBLE_EQ(0.004, epoch_.obs[0][0]);
    ASSERT_EQ(0, input.ReadEpoch(epoch_));
    EXPECT_EQ(1, epoch_.prn[0]);
}

TEST_F(CompactReaderTest, MalformedEpochsGiveTheirCodes) {
    // The codes depend on where the text fails: an end before the data lines counts as end of
    // data, while an end within them, a bad order, a cut epoch line or an unknown flag makes the
    // file invalid.
    struct Case { const char* what; std::vector<std::string> body; int code; } cases[] = {
        {"no epoch", {}, kEndOfData},
        {"no clock line", {"&26 12 17  3 20  0.0000000  0  1G05"}, kEndOfData},
        {"file ends in the data lines", {"&26 12 17  3 20  0.0000000  0  2G05G06", "", "1&1"}, kMsgInvalidObsFile},
        {"nothing after '&'", {"&26 12 17  3 20  0.0000000  0  1G05", "", "3&"}, kMsgInvalidObsFile},
        {"order not a digit", {"&26 12 17  3 20  0.0000000  0  1G05", "", "x&12"}, kMsgInvalidObsFile},
        {"clock order not a digit", {"&26 12 17  3 20  0.0000000  0  1G05", "-&5", "1&1"}, kMsgInvalidObsFile},
        {"short epoch text", {"&26 12 17  3 20  0.00"}, kMsgInvalidObsFile},
        {"flag 8", {"&26 12 17  3 20  0.0000000  8  1G05"}, kMsgInvalidObsFile},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, OpenWithHeader(CompactText(c.body)).ReadEpoch(epoch_)) << c.what;
}

TEST_F(CompactReaderTest, OpeningAndClassification) {
    const std::string compact = CompactText({"&26 12 17  3 20  0.0000000  0  1G05", "", "1&1"});
    ObsFixture plainFile({"L1"});
    const std::string plain = plainFile.Text();
    std::string version3 = compact;
    // Overwrites the Compact version "1.0" at the very start of the file; this alone makes it no
    // observation file.
    version3.replace(0, 3, "3.0");
    std::string lowerType = compact;
    lowerType[20] = 'c';
    const std::string nav = RinexHeaderLine("     2.10           N", "RINEX VERSION / TYPE") + "\n";

    // The last three numbers are the expected results of opening as either format, as plain only
    // and as Compact only. A good file of the other format gets the code of the check that refused
    // it.
    struct Case { std::string text; int kind, open, plainCheck, compactCheck; } cases[] = {
        {compact, kObsCompact, 0, kMsgInvalidObsFile, 0},
        {plain, kObsPlain, 0, 0, kMsgInvalidCompactObsFile},
        {version3, kObsNotObsFile, kMsgInvalidObsFile, kMsgInvalidObsFile, kMsgInvalidObsFile},
        {nav, kObsNotObsFile, kMsgInvalidObsFile, kMsgInvalidObsFile, kMsgInvalidObsFile},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.text);
        ObsInput input(path.c_str());
        EXPECT_EQ(c.kind, input.Kind()) << c.text.substr(0, 80);
        EXPECT_EQ(c.open, input.openStatus);
        EXPECT_EQ(c.open, ObsFileStatus(path.c_str()));
        EXPECT_EQ(c.plainCheck, PlainObsFileStatus(path.c_str()));
        EXPECT_EQ(c.compactCheck, CompactObsFileStatus(path.c_str()));
    }
    // After a failed opening, the read calls must keep returning the opening's code and not touch
    // a parser.
    ObsInput& v3 = Open(version3);
    EXPECT_EQ(kMsgInvalidObsFile, v3.ReadHeader(-1));
    EXPECT_EQ(kMsgInvalidObsFile, v3.ReadEpoch(epoch_));
    ObsHeader h;
    EXPECT_EQ(kMsgInvalidObsFile, v3.GetSavedHeader(h));
    EXPECT_EQ(kMsgInvalidObsFile, ObsFileStatus(dir_.Path("absent.obs").c_str()));
    // The code differs from that of a refused file, since here the header reading finds the fault
    // in column 21.
    EXPECT_EQ(kMsgInvalidObsHeader, Open(lowerType).ReadHeader(-1)) << "type not beginning with 'C'";
}

TEST_F(CompactReaderTest, FirstObservationDate) {
    ObsFixture plainFile({"L1"});
    // December 17 is day 334 + 17 = 351 of 2026, and March 1 is day 31 + 29 + 1 = 61 of the leap
    // year 2004.
    struct Case { std::string text; int result, dayOfYear, year; } cases[] = {
        {plainFile.Text(), 1, 351, 2026},
        {CompactText({}), 1, 351, 2026},
        {RinexHeaderLine("     2.10           O", "RINEX VERSION / TYPE") + "\n" +
             RinexHeaderLine("  2004     3     1     0     0    0.0000000", "TIME OF FIRST OBS") + "\n" +
             RinexHeaderLine("", "END OF HEADER"),
         1, 61, 2004},
        {RinexHeaderLine("     2.10           O", "RINEX VERSION / TYPE") + "\n", 0, -1, -1},
        {"not RINEX", 0, -1, -1},
    };
    for (const Case& c : cases) {
        // Stays at -1 where the result is 0: without a date the function must leave both outputs
        // alone.
        int dayOfYear = -1, year = -1;
        EXPECT_EQ(c.result, FirstObsDate(Write(c.text).c_str(), &dayOfYear, &year)) << c.text.substr(0, 60);
        EXPECT_EQ(c.dayOfYear, dayOfYear);
        EXPECT_EQ(c.year, year);
    }
}
