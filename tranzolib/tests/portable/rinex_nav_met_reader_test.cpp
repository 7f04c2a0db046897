/*
 * Tests the GPS navigation, GLONASS navigation and meteorological readers by writing generated
 * RINEX text to a scratch directory and comparing what comes back with what went in. A reader
 * opens its file in the constructor, which sets the open status; ReadHeader must then succeed
 * before GetHeader has anything to give, and ReadRecord is called until it reports the end of the
 * file. The later tests damage the text, by cutting records, mislabelling lines or making them far
 * too long, and check which status results and whether the reader stays in step.
 */
#include "nav_met_rinex_file.h"
#include "rinex_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {
class NavMetReaderTest : public ::testing::Test {
protected:
    // The counter gives each file of a test its own name, so one test can hold several files at
    // once. The path is returned by value: where a caller writes Write(...).c_str(), the pointer
    // lasts only until the end of that full expression, which covers the reader's constructor and
    // no more.
    std::string Write(const std::string& text) {
        std::string path = dir_.Path("file" + std::to_string(files_++) + ".rnx");
        WriteText(path, text);
        return path;
    }

    ScratchDir dir_;
    int files_ = 0;
};

FixtureGpsRecord GpsRecord(int prn, double seed) {
    FixtureGpsRecord r{prn, 26, 12, 17, 2, 0, 0.0, {}};
    // Signs alternate and magnitudes cycle through 10^-3 to 10^3, so a field read from a
    // neighbouring slot or with a lost exponent shows up. With seed 2 and i = 26 the sign is plus,
    // 26 % 7 - 3 is 2, and the value is 2 * 100 * 27 = 5400.
    for (int i = 0; i < 29; ++i) r.values[i] = (i % 2 ? -1 : 1) * seed * std::pow(10.0, i % 7 - 3) * (i + 1);
    return r;
}

FixtureGlonassRecord GlonassRecord(int slot, double seed) {
    FixtureGlonassRecord r{slot, 26, 12, 17, 22, 30, 0.0, {}};
    // The offset mixes the signs for a positive seed: 1.5 gives -5.75 at i = 0 and 0.25 at i = 4,
    // whereas -0.25 gives negative values throughout.
    for (int i = 0; i < 15; ++i) r.values[i] = seed * (i + 1) - 7.25;
    return r;
}

// Relative closeness for D19.12 values (12 digits after the point).
void ExpectNear12(double expected, double actual, const char* what) {
    // Rounding at twelve decimals costs at most 5e-13. Against the smallest mantissa of 0.1 that
    // is a relative error of 5e-12, within the 1e-11 allowed here. The tiny second term keeps the
    // tolerance above zero when the expected value is 0.
    EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-11 + 1e-300) << what;
}
}  // namespace

TEST_F(NavMetReaderTest, GpsNavigationReadsBackTheValuesWritten) {
    FixtureGpsRecord a = GpsRecord(5, 1.2345678901), b = GpsRecord(31, 9.87654321);
    // The second record gets another year and a fractional second, so values left over from the
    // first record cannot pass for it.
    b.year2 = 27;
    b.second = 59.9;
    GpsNavReader reader(Write(GpsNavFixture({a, b}).Text()).c_str());
    ASSERT_EQ(kNavMetOpened, reader.GetOpenStatus());
    NavGPSHeader h;
    EXPECT_FALSE(reader.GetHeader(h)) << "no header before ReadHeader";
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_DOUBLE_EQ(2.10, h.version);
    // Text fields are compared at their full 20 columns, because the reader keeps leading and
    // trailing blanks.
    EXPECT_STREQ("           TRANZOLIB", h.program);
    EXPECT_STREQ("AGENCY              ", h.runBy);
    EXPECT_STREQ("17 - DEC - 26 03:20 ", h.date);
    EXPECT_DOUBLE_EQ(0.1118e-7, h.ionAlpha[0]);
    EXPECT_DOUBLE_EQ(-0.5960e-7, h.ionAlpha[3]);
    EXPECT_DOUBLE_EQ(0.9011e5, h.ionBeta[0]);
    EXPECT_DOUBLE_EQ(-0.6554e5, h.ionBeta[3]);
    EXPECT_DOUBLE_EQ(0.186264514923e-8, h.deltaUtcA0);
    EXPECT_DOUBLE_EQ(0.124344978758e-13, h.deltaUtcA1);
    EXPECT_EQ(503808, h.deltaUtcT);
    EXPECT_EQ(2399, h.deltaUtcW);
    EXPECT_EQ(18, h.leapSeconds);

    // Records must come back in file order, each filled into a fresh structure. The record year
    // stays in two digits, as the comparison with year2 shows.
    for (const FixtureGpsRecord* want : {&a, &b}) {
        NavGPSRecord r;
        ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
        EXPECT_EQ(want->prn, r.prn);
        EXPECT_EQ(want->year2, r.year);
        EXPECT_EQ(12, r.month);
        EXPECT_EQ(17, r.day);
        EXPECT_EQ(2, r.hour);
        EXPECT_DOUBLE_EQ(want->second, r.second);
        // The fields are listed in the order of the fixture's values, so index i names the same
        // quantity on both sides and a failure prints that index. The fixture has 29 slots but the
        // record has 28 fields to compare; the final 0.0 only fills the array, and the loop below
        // stops before it.
        const double got[29] = {r.clockBias, r.clockDrift, r.clockDriftRate, r.iode, r.crs, r.deltaN,
                                r.m0, r.cuc, r.e, r.cus, r.sqrtA, r.toe, r.cic, r.omega0, r.cis, r.i0,
                                r.crc, r.omega, r.omegaDot, r.iDot, r.codesOnL2, r.gpsWeek, r.l2PFlag,
                                r.svAccuracy, r.svHealth, r.tgd, r.iodc, r.transmissionTime, 0.0};
        for (int i = 0; i < 28; ++i) ExpectNear12(want->values[i], got[i], std::to_string(i).c_str());
    }
    NavGPSRecord r;
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));
}

TEST_F(NavMetReaderTest, GpsNavigationEdgeCases) {
    // Without ION lines the header is accepted with zeros.
    FixtureGpsRecord blank = GpsRecord(7, 2.0);
    // A blank field must stay distinguishable from a transmitted zero, so the reader is expected
    // to mark it with DBL_MAX.
    blank.blankTransmissionTime = true;
    // The text has CR LF line ends and no newline after the last line, so this also covers a
    // carriage return directly behind the last value of a line. That value is values[26], which is
    // 5400 for seed 2.
    GpsNavReader reader(Write(GpsNavFixture({blank}, false).Text(true, false)).c_str());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGPSHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_DOUBLE_EQ(0.0, h.ionAlpha[0]);
    NavGPSRecord r;
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    EXPECT_EQ(DBL_MAX, r.transmissionTime) << "blank transmission time";
    ExpectNear12(blank.values[26], r.iodc, "iodc before a CR LF line end");

    // A record cut after three lines is lost; out is left alone.
    RinexTextBuilder cut = GpsNavFixture({GpsRecord(1, 1.0), GpsRecord(2, 2.0)});
    // A GPS record takes eight lines, so dropping five leaves the first record whole and the
    // second with three.
    cut.Lines().resize(cut.Lines().size() - 5);
    GpsNavReader cutReader(Write(cut.Text()).c_str());
    ASSERT_EQ(kNavMetHeaderOk, cutReader.ReadHeader());
    ASSERT_EQ(kNavMetRecordOk, cutReader.ReadRecord(r));
    // The marker shows whether the failed read wrote to its output; the successful read before it
    // had left 1 here.
    r.prn = 99;
    EXPECT_EQ(kNavMetEndOfFile, cutReader.ReadRecord(r));
    EXPECT_EQ(99, r.prn);
    // Asking again after the end gives the same answer.
    EXPECT_EQ(kNavMetEndOfFile, cutReader.ReadRecord(r));
}

TEST_F(NavMetReaderTest, DExponentsReadAsE) {
    RinexTextBuilder text = GpsNavFixture({GpsRecord(3, 1.0)});
    // With a single record in the file, its first line is the eighth from the end.
    std::string& first = text.Lines()[text.Lines().size() - 8];
    // The three values use an upper-case D, a lower-case d and an E. The second one starts right
    // after the first with no blank between them, so the line can only be split by its 19-column
    // fields and not at white space.
    first = " 3 26 12 17  2  0  0.0 1.234567890123D-04-1.500000000000d-12 0.000000000000E+00";
    GpsNavReader reader(Write(text.Text()).c_str());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGPSRecord r;
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    EXPECT_DOUBLE_EQ(1.234567890123e-4, r.clockBias);
    EXPECT_DOUBLE_EQ(-1.5e-12, r.clockDrift);
}

TEST_F(NavMetReaderTest, GlonassNavigationReadsBackTheValuesWritten) {
    FixtureGlonassRecord a = GlonassRecord(3, 1.5), b = GlonassRecord(24, -0.25);
    GlonassNavReader reader(Write(GlonassNavFixture({a, b}).Text()).c_str());
    ASSERT_EQ(kNavMetOpened, reader.GetOpenStatus());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGLOHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_DOUBLE_EQ(2.01, h.version);
    // The correction date in the GLONASS header carries a four-digit year, unlike the two-digit
    // year in the GPS records.
    EXPECT_EQ(2026, h.corrYear);
    EXPECT_EQ(12, h.corrMonth);
    EXPECT_EQ(17, h.corrDay);
    EXPECT_DOUBLE_EQ(0.123456789012e-7, h.corrToSystemTime);
    EXPECT_EQ(18, h.leapSeconds);
    for (const FixtureGlonassRecord* want : {&a, &b}) {
        NavGLORecord r;
        ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
        EXPECT_EQ(want->slot, r.slot);
        EXPECT_EQ(22, r.hour);
        EXPECT_EQ(30, r.minute);
        // The values run in file order, which puts each satellite coordinate with its velocity and
        // acceleration and ends each such group with one unrelated quantity. Comparing by position
        // therefore catches swapped axes.
        const double got[15] = {r.minusTauN, r.gammaN, r.messageFrameTime, r.x, r.vx, r.ax, r.health,
                                r.y, r.vy, r.ay, r.frequencyNumber, r.z, r.vz, r.az, r.ageOfOperation};
        for (int i = 0; i < 15; ++i) ExpectNear12(want->values[i], got[i], std::to_string(i).c_str());
    }
    NavGLORecord r;
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));
}

TEST_F(NavMetReaderTest, MeteorologicalTypesContinueAndRecordsReadBack) {
    // A type line holds nine codes, so the tenth forces one continuation line.
    std::vector<std::string> types = {"PR", "TD", "HR", "ZW", "ZD", "ZT", "WD", "WS", "RI", "HI"};
    FixtureMetRecord one{26, 12, 17, 3, 20, 5, {}};
    for (int i = 0; i < 10; ++i) one.values.push_back(1000.5 + i);
    // The same record is written twice: the second read succeeds only if the first consumed its
    // continuation lines too.
    MetReader reader(Write(MetFixture(types, {one, one}).Text()).c_str());
    ASSERT_EQ(kNavMetOpened, reader.GetOpenStatus());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    MetHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_EQ(10, h.typeCount);
    EXPECT_STREQ("HI", h.sensors[9].code) << "type 10 from the continuation line";
    // The field is padded with blanks, so only the leading characters are compared.
    EXPECT_EQ("STATION", std::string(h.markerName, 7));
    MetRecord r;
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
        EXPECT_EQ(26, r.year);
        EXPECT_EQ(5, r.second);
        for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(1000.5 + i, r.values[i]) << i;
    }
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));

    // Thirty types: three continuation lines in the header, three in records.
    std::vector<std::string> thirty;
    FixtureMetRecord full{26, 1, 2, 3, 4, 5, {}};
    for (int i = 0; i < 30; ++i) {
        // The letter repeats after 26 types and the digit then goes up, which keeps the codes
        // distinct: i = 0 gives A0, i = 26 gives A1 and i = 29 gives D1.
        thirty.push_back(std::string(1, static_cast<char>('A' + i % 26)) + static_cast<char>('0' + i / 26));
        full.values.push_back(i * 1.5);
    }
    // Thirty is the largest count the header tests accept; 31 is refused in
    // MalformedHeadersAreRejected. In the header the codes spread over lines of 9, 9, 9 and 3.
    MetReader fullReader(Write(MetFixture(thirty, {full}).Text()).c_str());
    ASSERT_EQ(kNavMetHeaderOk, fullReader.ReadHeader());
    ASSERT_TRUE(fullReader.GetHeader(h));
    EXPECT_STREQ("D1", h.sensors[29].code);
    ASSERT_EQ(kNavMetRecordOk, fullReader.ReadRecord(r));
    for (int i = 0; i < 30; ++i) EXPECT_DOUBLE_EQ(i * 1.5, r.values[i]) << i;
}

TEST_F(NavMetReaderTest, SensorLinesAttachToTheirTypes) {
    // A sensor line finds its entry by the type code at its end, not by its place in the file.
    // Lines with a blank code or a code missing from the type list must leave the listed sensors
    // alone, and a second line for HR replaces the first.
    std::vector<std::string> sensors = {
        MetSensorPositionLine(4027894.006, 307045.6, 4919474.91, 12.34, "PR"),
        MetSensorModelLine("PAROSCIENTIFIC", "740-16B", 0.2, "TD"),
        MetSensorModelLine("IGNORED MODEL", "NO TYPE", 9.9, "  "),
        MetSensorModelLine("HYGRO", "OLD", 5.0, "HR"),
        MetSensorModelLine("HYGRO", "NEW", 2.0, "HR"),
        MetSensorModelLine("OTHER", "UNLISTED", 1.0, "XX"),
    };
    MetReader reader(Write(MetFixture({"PR", "TD", "HR"}, {}, sensors).Text()).c_str());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    MetHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    const Sensor& pr = h.sensors[0];
    EXPECT_DOUBLE_EQ(4027894.006, pr.x);
    EXPECT_DOUBLE_EQ(4919474.91, pr.z);
    EXPECT_DOUBLE_EQ(12.34, pr.h);
    // PR had a position line but no model line, so its text stays empty; TD below is the opposite
    // case, with a model and zero coordinates.
    EXPECT_STREQ("", pr.model);
    const Sensor& td = h.sensors[1];
    EXPECT_STREQ("PAROSCIENTIFIC      ", td.model);
    EXPECT_STREQ("740-16B             ", td.sensorType);
    EXPECT_DOUBLE_EQ(0.2, td.accuracy);
    EXPECT_DOUBLE_EQ(0.0, td.x);
    EXPECT_EQ("NEW", std::string(h.sensors[2].sensorType, 3)) << "the later line of a type wins";
    MetRecord r;
    // With no records written, the first read after the header must already report the end, which
    // shows that the sensor lines were consumed as part of the header.
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));
}

// Opening has three outcomes, and a file that exists but holds another kind must be told apart
// from one that is missing. The readers here are temporaries that live just long enough to be
// asked.
TEST_F(NavMetReaderTest, OpeningStatesByKind) {
    std::string gps = Write(GpsNavFixture({}).Text());
    std::string glonass = Write(GlonassNavFixture({}).Text());
    std::string met = Write(MetFixture({"PR"}, {}).Text());
    std::string missing = dir_.Path("absent.rnx");
    EXPECT_EQ(kNavMetOpened, GpsNavReader(gps.c_str()).GetOpenStatus());
    EXPECT_EQ(kNavMetWrongKind, GpsNavReader(glonass.c_str()).GetOpenStatus());
    EXPECT_EQ(kNavMetNotOpened, GpsNavReader(missing.c_str()).GetOpenStatus());
    EXPECT_EQ(kNavMetOpened, GlonassNavReader(glonass.c_str()).GetOpenStatus());
    EXPECT_EQ(kNavMetWrongKind, GlonassNavReader(met.c_str()).GetOpenStatus());
    EXPECT_EQ(kNavMetOpened, MetReader(met.c_str()).GetOpenStatus());
    EXPECT_EQ(kNavMetWrongKind, MetReader(gps.c_str()).GetOpenStatus()) << "navigation file, met reader";

    // Version 1.00 is refused for GPS navigation but accepted for met files, and the type letter
    // may be in lower case. The label matters as well: the same content under another label, or
    // with no label, is refused by both readers.
    struct Case { std::string first; bool gps, met; } firstLines[] = {
        {RinexHeaderLine("     1.00           NAVIGATION DATA", "RINEX VERSION / TYPE"), false, false},
        {RinexHeaderLine("     2.00           navigation data", "RINEX VERSION / TYPE"), true, false},
        {RinexHeaderLine("     1.00           METEOROLOGICAL", "RINEX VERSION / TYPE"), false, true},
        {RinexHeaderLine("     2.10           N", "COMMENT"), false, false},
        {"     2.10           N", false, false},
    };
    for (const Case& c : firstLines) {
        // The file holds nothing but its first line, so CheckType has to decide from that line
        // alone.
        std::string path = Write(c.first + "\n");
        EXPECT_EQ(c.gps, GpsNavReader(path.c_str()).CheckType()) << c.first;
        EXPECT_EQ(c.met, MetReader(path.c_str()).CheckType()) << c.first;
    }

    // On a file that never opened, ReadRecord must answer with a failure and not with the end of
    // the file, or a caller would take a missing file for an empty one.
    GpsNavReader absent(missing.c_str());
    NavGPSRecord r;
    EXPECT_EQ(kNavMetHeaderInvalid, absent.ReadHeader());
    EXPECT_EQ(kNavMetReadFailed, absent.ReadRecord(r));
}

TEST_F(NavMetReaderTest, MalformedHeadersAreRejected) {
    const std::string end = RinexHeaderLine("", "END OF HEADER") + "\n";
    const std::string metVersion = RinexHeaderLine("     2.10           M", "RINEX VERSION / TYPE") + "\n";
    EXPECT_EQ(kNavMetHeaderInvalid, GpsNavReader(Write(end).c_str()).ReadHeader()) << "no version line";
    EXPECT_EQ(kNavMetHeaderInvalid,
              GpsNavReader(Write(RinexHeaderLine("     2.10           G", "RINEX VERSION / TYPE") + "\n" + end).c_str())
                  .ReadHeader())
        << "wrong letter";
    // The fixture has no records, so its last line is END OF HEADER and removing it leaves a
    // header that never closes.
    RinexTextBuilder noEnd = GpsNavFixture({});
    noEnd.Lines().pop_back();
    EXPECT_EQ(kNavMetHeaderInvalid, GpsNavReader(Write(noEnd.Text()).c_str()).ReadHeader());
    // Counts below 1 and above 30 are refused. The observation reader differs here: it accepts a
    // header that announces zero types.
    const char* counts[] = {"     0    PR", "    31    PR", "    -2"};
    for (const char* count : counts) {
        std::string text = metVersion + RinexHeaderLine(count, "# / TYPES OF OBSERV") + "\n" + end;
        EXPECT_EQ(kNavMetHeaderInvalid, MetReader(Write(text).c_str()).ReadHeader()) << count;
    }
    // Ten types are announced but nine fit on the line, and the file stops where the continuation
    // line should follow.
    std::string cutList = metVersion + RinexHeaderLine("    10    PR    TD    HR    ZW    ZD    ZT    WD    WS    RI",
                                                       "# / TYPES OF OBSERV");
    EXPECT_EQ(kNavMetHeaderInvalid, MetReader(Write(cutList).c_str()).ReadHeader()) << "ends in the type list";
}

TEST_F(NavMetReaderTest, LongLinesAreCut) {
    RinexTextBuilder text = GlonassNavFixture({GlonassRecord(1, 2.0), GlonassRecord(2, 3.0)});
    // The extra digits follow the label, so the fields in front must read as before. If the
    // dropped tail came back as further lines, the header or the second record would be read out
    // of step, which the corrYear and slot checks below would reveal.
    text.Lines()[2] += std::string(2000, '7');
    text.Lines()[6] += std::string(700, '1');
    GlonassNavReader reader(Write(text.Text()).c_str());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGLOHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_EQ(2026, h.corrYear);
    NavGLORecord r;
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    EXPECT_EQ(2, r.slot);
}
