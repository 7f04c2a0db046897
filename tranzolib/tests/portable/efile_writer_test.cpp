/*
 * Checks the conversion of RINEX navigation records to E file records and the jobs that write
 * them. The first tests call the conversion functions on single records and cover times, units,
 * signs and damaged values. The fixture tests then write navigation text to scratch files, run a
 * writer or ConvertNavToEFile, and read the result back with EFileReader. When both systems take
 * part, the GPS part creates the E file and the GLONASS part appends to it. That order decides who
 * asks about overwriting and what is left after a failure.
 */
#include "efile_reader.h"
#include "efile_writer.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "rinex_base.h"
#include "rinex_fixture.h"
#include "rinex_to_raw_jobs.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cmath>
#include <random>
#include <vector>

namespace {

// RINEX angles are in radians and E file angles in half circles, so the expected values are
// divided by pi.
constexpr double kPi = 3.141592653589793;
// GPS week 2449 runs from Sunday 2026-12-13 to Saturday 2026-12-19.
constexpr int kWeek = 2449;

// Fields not set here are zero. The year has two digits, and the day is a day of December 2026, so
// 13 is the Sunday that starts kWeek.
NavGPSRecord GpsRecordAt(int day, int hour, int minute, double transmissionTime) {
    NavGPSRecord r{};
    r.prn = 5;
    r.year = 26;
    r.month = 12;
    r.day = day;
    r.hour = hour;
    r.minute = minute;
    r.second = 0;
    r.transmissionTime = transmissionTime;
    return r;
}

NavGLORecord GlonassRecordAt(int day, int hour, int minute, int second) {
    NavGLORecord r{};
    r.slot = 3;
    r.year = 26;
    r.month = 12;
    r.day = day;
    r.hour = hour;
    r.minute = minute;
    r.second = second;
    return r;
}

// The week belongs to the transmission time, not to the clock epoch, so it can differ by one from
// the week of toc. Without a usable transmission time, tow is taken from toc.
TEST(GpsEphemerisFromRinex, TransmissionTimeAndWeek) {
    struct Case {
        int day, hour;
        double transmissionTime;
        int tow, week;
    } cases[] = {
        // toc 7200 early in the week: -3600 is the end of the week before.
        {13, 2, -3600, 601200, kWeek - 1},
        // No transmission time: toc, in the clock epoch's week.
        {13, 2, DBL_MAX, 7200, kWeek},
        {13, 2, 3600, 3600, kWeek},
        // toc late on Saturday, sent just after the week turned.
        {19, 22, 600, 600, kWeek + 1},
        // Beyond a week either way: replaced by toc.
        {17, 2, 604801, 352800, kWeek},
        {17, 2, -604801, 352800, kWeek},
        {17, 2, NAN, 352800, kWeek},
    };
    for (const Case& c : cases) {
        EFileGpsRecord e = GpsEphemerisFromRinex(GpsRecordAt(c.day, c.hour, 0, c.transmissionTime));
        EXPECT_EQ(c.tow, +e.tow) << c.transmissionTime;
        EXPECT_EQ(c.week, +e.week) << c.transmissionTime;
    }
    // toc comes from the clock epoch alone, so a transmission time of 0 leaves it at 7200.
    EXPECT_EQ(7200, +GpsEphemerisFromRinex(GpsRecordAt(13, 2, 0, 0)).toc);
}

TEST(GpsEphemerisFromRinex, UnitsAndIntegerFields) {
    NavGPSRecord r = GpsRecordAt(17, 2, 0, 345600);
    r.clockBias = 1.5e-4;
    // The fraction is cut off, not rounded: 301.9 becomes 301 = 256 + 45, and 45 remains. Rounding
    // up to 302 would leave 46.
    r.iode = 301.9;  // low 8 bits of 301
    r.deltaN = 4.5e-9;
    r.m0 = 1.25;
    r.omegaDot = -8.1e-9;
    // 70000 - 65536 = 4464 is what remains.
    r.svAccuracy = 70000;  // 16 bits kept
    r.svHealth = 63;
    r.iodc = 301;
    r.toe = 352800.7;
    r.e = 0.0123;
    r.sqrtA = 5153.6;
    EFileGpsRecord e = GpsEphemerisFromRinex(r);
    EXPECT_FLOAT_EQ(1.5e-4f, +e.af0);
    EXPECT_EQ(45, +e.iode);
    // The angle is divided as a double and then narrowed to float, as deltaN is a float field. m0
    // is a double field and gets the stricter comparison.
    EXPECT_FLOAT_EQ(float(4.5e-9 / kPi), +e.deltaN);
    EXPECT_DOUBLE_EQ(1.25 / kPi, +e.m0);
    EXPECT_FLOAT_EQ(float(-8.1e-9 / kPi), +e.omegaDot);
    EXPECT_EQ(70000 % 65536, +e.accuracy);
    EXPECT_EQ(63, +e.health);
    // Unlike iode, iodc keeps its value above 255.
    EXPECT_EQ(301, +e.iodc);
    EXPECT_EQ(352800, +e.toe);
    EXPECT_EQ(0.0123, +e.e);
    EXPECT_EQ(5153.6, +e.sqrtA);
}

// GLONASS times are in Moscow time, three hours ahead of UTC. The shift can change the day, the
// week and the day of the period, so they must all be derived after it.
TEST(GlonassEphemerisFromRinex, MoscowTimes) {
    struct Case {
        int day, hour, minute, second;
        uint32_t tow;
        int week;
        uint32_t frameTime;
        double tb;
        int dayOfPeriod;  // 2026 is the third year of its period: 731 + day of year
    } cases[] = {
        // Thursday 22:30 UTC is Friday 01:30 in Moscow.
        {17, 22, 30, 0, 5 * 86400 + 5400, kWeek, 5400, 5400.0, 731 + 352},
        {17, 12, 0, 0, 4 * 86400 + 54000, kWeek, 54000, 54000.0, 731 + 351},
        // Saturday 21:00:01 UTC: the next week has begun in Moscow.
        {19, 21, 0, 1, 1, kWeek + 1, 1, 1.0, 731 + 354},
        // 21:00:00 exactly stays at the end of its own week.
        {19, 21, 0, 0, 604800, kWeek, 0, 0.0, 731 + 354},
    };
    for (const Case& c : cases) {
        EFileGlonassRecord g = GlonassEphemerisFromRinex(GlonassRecordAt(c.day, c.hour, c.minute, c.second), 2.01, 0);
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(c.tow, +g.tow);
        EXPECT_EQ(c.week, +g.week);
        EXPECT_EQ(c.frameTime, +g.frameTime);
        EXPECT_NEAR(c.tb, +g.tb, 1e-6);
        EXPECT_EQ(c.dayOfPeriod, +g.dayOfPeriod);
    }
}

// The four-year period starts with the leap year. 31 December 2024 is day 366, and 1 January 2025
// goes on with 366 + 1 = 367. Noon UTC is 15:00 in Moscow, so the shift does not change the date.
TEST(GlonassEphemerisFromRinex, DayOfPeriodInLeapAndFirstCommonYear) {
    NavGLORecord leap = GlonassRecordAt(31, 12, 0, 0);
    leap.year = 24;
    EXPECT_EQ(366, +GlonassEphemerisFromRinex(leap, 2.01, 0).dayOfPeriod);
    NavGLORecord common = GlonassRecordAt(1, 12, 0, 0);
    common.year = 25;
    common.month = 1;
    EXPECT_EQ(367, +GlonassEphemerisFromRinex(common, 2.01, 0).dayOfPeriod);
}

// tauN has its sign turned at every version, because the RINEX field holds minus tauN. The other
// two depend on the version: up to 2.0 gammaN is negated and the time correction kept, and from
// 2.01 on it is the other way round.
TEST(GlonassEphemerisFromRinex, SignsByVersion) {
    NavGLORecord r = GlonassRecordAt(17, 12, 0, 0);
    r.minusTauN = 2.5e-5;
    r.gammaN = 1.8e-12;
    struct Case {
        double version;
        float gammaN;
        double timeCorrection;
    } cases[] = {{2.0, -1.8e-12f, 3e-8}, {1.0, -1.8e-12f, 3e-8}, {2.01, 1.8e-12f, -3e-8}, {2.11, 1.8e-12f, -3e-8}};
    for (const Case& c : cases) {
        EFileGlonassRecord g = GlonassEphemerisFromRinex(r, c.version, 3e-8);
        EXPECT_FLOAT_EQ(-2.5e-5f, +g.tauN) << c.version;
        EXPECT_FLOAT_EQ(c.gammaN, +g.gammaN) << c.version;
        EXPECT_DOUBLE_EQ(c.timeCorrection, +g.timeCorrection) << c.version;
    }
}

TEST(GlonassEphemerisFromRinex, FrequencyFromChannelAndMetres) {
    NavGLORecord r = GlonassRecordAt(17, 12, 0, 0);
    r.x = 12345.678;
    r.vy = -2.5;
    r.az = 1e-9;
    r.health = 1;
    r.ageOfOperation = 3;
    struct Case {
        double channel;
        int k;
        double l1;
    } cases[] = {{1, 1, 1602562500.0}, {-7, -7, 1598062500.0}, {13, 13, 1609312500.0}, {0, 0, 1602000000.0}};
    for (const Case& c : cases) {
        r.frequencyNumber = c.channel;
        EFileGlonassRecord g = GlonassEphemerisFromRinex(r, 2.01, 0);
        EXPECT_EQ(c.k, +g.k);
        EXPECT_EQ(c.l1, +g.l1Frequency);
    }
    EFileGlonassRecord g = GlonassEphemerisFromRinex(r, 2.01, 0);
    // RINEX gives kilometres and the E file metres, so position, velocity and acceleration are all
    // multiplied by 1000.
    EXPECT_DOUBLE_EQ(12345678.0, +g.x);
    EXPECT_DOUBLE_EQ(-2500.0, +g.vy);
    EXPECT_DOUBLE_EQ(1e-6, +g.az);
    EXPECT_EQ(1, +g.health);
    EXPECT_EQ(3, +g.age);
    // The test sets nothing in r for source or receiverSpecific, so the conversion supplies 2 and
    // 0 itself.
    EXPECT_EQ(2, +g.source);
    EXPECT_EQ(0, +g.receiverSpecific);
}

// Converting a double that is out of range to an integer, or overflowing a signed integer, is
// undefined in C++. The conversion must therefore check such values first. Most of the results are
// left open here, and only a few are compared.
TEST(EphemerisFromRinex, DamagedValuesStayDefined) {
    NavGPSRecord gps = GpsRecordAt(17, 2, 0, 1e300);
    gps.year = INT32_MAX;
    gps.hour = INT32_MIN;
    gps.second = 1e300;
    gps.iode = -1e300;
    gps.svAccuracy = NAN;
    gps.clockBias = 1e300;
    EFileGpsRecord e = GpsEphemerisFromRinex(gps);
    EXPECT_TRUE(std::isinf(+e.af0));
    // NaN has no integer value and becomes 0.
    EXPECT_EQ(0, +e.accuracy);
    NavGLORecord glo = GlonassRecordAt(INT32_MAX, INT32_MAX, INT32_MIN, 0);
    glo.second = -1e300;
    glo.frequencyNumber = 1e20;
    glo.gammaN = -1e300;
    EFileGlonassRecord g = GlonassEphemerisFromRinex(glo, 2.0, 0);
    // Version 2.0 also negates gammaN, so the sign of the infinity is not tested.
    EXPECT_TRUE(std::isinf(+g.gammaN));
}

// Two GPS records with all 29 values set; PRN 40 and 0 are not GPS.
std::vector<FixtureGpsRecord> GpsFixtureRecords() {
    FixtureGpsRecord a{5, 26, 12, 17, 2, 0, 0.0, {}};
    // The values stand in the order of the RINEX record, starting with the three clock terms. The
    // last one listed, 345600, is the transmission time, two hours before the epoch at 02:00.
    double values[29] = {1.5e-4,  2.3e-12, 0,       45,        -45.25,   4.5e-9,   1.25,     -2.1e-6,
                         0.0123,  7.9e-6,  5153.6,  352800,    1.1e-7,   -0.62,    -2.2e-7,  0.96,
                         250.5,   0.57,    -8.1e-9, 3.2e-10,   1,        2449,     0,        2,
                         0,       -1.1e-8, 301,     345600};
    std::copy(values, values + 29, a.values);
    FixtureGpsRecord b = a;
    b.prn = 32;
    b.hour = 4;
    b.blankTransmissionTime = true;
    FixtureGpsRecord other = a;
    other.prn = 40;
    FixtureGpsRecord zero = a;
    zero.prn = 0;
    // PRN 40 stands between the two good records, so skipping it must not end the reading before
    // PRN 32.
    return {a, other, b, zero};
}

std::vector<FixtureGlonassRecord> GlonassFixtureRecords() {
    // After the two clock terms and the frame time come x, y and z, each with its velocity and
    // acceleration. Health, channel and age close the three groups.
    FixtureGlonassRecord a{3, 26, 12, 17, 22, 30, 0.0,
                           {-2.5e-5, 1.8e-12, 81000, 12345.678, -1.25, 1e-9, 0, -20000.5, 2.5, -2e-9, -7, 9000.25,
                            0.5, 3e-9, 2}};
    FixtureGlonassRecord b = a;
    b.slot = 24;
    FixtureGlonassRecord beyond = a;
    // E file PRNs for GLONASS are 32 + slot. Slot 25 would become 57, one past the last known PRN.
    beyond.slot = 25;
    return {a, beyond, b};
}

// A file counts as existing only if it can be opened for reading.
bool FileExists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

class EFileWriterTest : public ::testing::Test {
protected:
    std::string GpsNav() { return files_.Write(GpsNavFixture(GpsFixtureRecords()).Text()); }
    std::string GlonassNav() { return files_.Write(GlonassNavFixture(GlonassFixtureRecords()).Text()); }

    // The records are copied, so they outlive the local reader. Do not use this for an empty E
    // file: the reader refuses length 0 and the status check would fail.
    std::vector<EFileRecord> ReadBack(const std::string& path) {
        EFileReader reader(path.c_str());
        // An ASSERT macro returns without a value and does not compile in a function that returns
        // a vector, hence EXPECT.
        EXPECT_EQ(0, reader.Status());
        std::vector<EFileRecord> records;
        while (const EFileRecord* r = reader.ReadNextRecord()) records.push_back(*r);
        return records;
    }

    ScratchFiles files_;
    FakeWriterHost host_;  // answers Yes; mode 1 only asks in the overwrite cases
};

TEST_F(EFileWriterTest, GpsRecordsReadBackWithTheirValues) {
    std::string eFile = files_.Path("E.dat");
    GpsEFileWriter writer(GpsNav().c_str());
    ASSERT_EQ(0, writer.Status());
    ASSERT_EQ(0, writer.Write(eFile.c_str(), kOverwriteAlways, host_));
    std::vector<EFileRecord> records = ReadBack(eFile);
    ASSERT_EQ(2u, records.size());  // PRN 40 and 0 skipped
    EXPECT_EQ(5, records[0].prn);
    EXPECT_EQ(32, records[1].prn);
    const EFileGpsRecord& r = records[0].gps;
    EXPECT_EQ(kWeek, +r.week);
    EXPECT_EQ(345600, +r.tow);
    EXPECT_EQ(352800, +r.toc);
    EXPECT_FLOAT_EQ(1.5e-4f, +r.af0);
    EXPECT_FLOAT_EQ(2.3e-12f, +r.af1);
    EXPECT_EQ(45, +r.iode);
    EXPECT_FLOAT_EQ(-45.25f, +r.crs);
    EXPECT_FLOAT_EQ(float(4.5e-9 / kPi), +r.deltaN);
    // These values have passed through decimal text, so the doubles are compared with a tolerance.
    EXPECT_NEAR(1.25 / kPi, +r.m0, 1e-12);
    EXPECT_NEAR(0.0123, +r.e, 1e-15);
    EXPECT_NEAR(5153.6, +r.sqrtA, 1e-9);
    EXPECT_EQ(352800, +r.toe);
    EXPECT_NEAR(-0.62 / kPi, +r.omega0, 1e-12);
    EXPECT_NEAR(0.96 / kPi, +r.i0, 1e-12);
    EXPECT_FLOAT_EQ(250.5f, +r.crc);
    EXPECT_NEAR(0.57 / kPi, +r.omega, 1e-12);
    EXPECT_FLOAT_EQ(float(-8.1e-9 / kPi), +r.omegaDot);
    EXPECT_FLOAT_EQ(float(3.2e-10 / kPi), +r.iDot);
    EXPECT_EQ(2, +r.accuracy);
    EXPECT_EQ(0, +r.health);
    EXPECT_FLOAT_EQ(-1.1e-8f, +r.tgd);
    EXPECT_EQ(301, +r.iodc);
    // Blank transmission time: toc of 04:00 on Thursday.
    EXPECT_EQ(4 * 86400 + 14400, +records[1].gps.tow);
    EXPECT_EQ(4 * 86400 + 14400, +records[1].gps.toc);
}

TEST_F(EFileWriterTest, GlonassRecordsReadBackWithTheirValues) {
    std::string eFile = files_.Path("E.dat");
    GlonassEFileWriter writer(GlonassNav().c_str());
    // The extra argument, compared with the GPS writer, chooses between appending (true) and
    // starting a new file (false).
    ASSERT_EQ(0, writer.Write(eFile.c_str(), false, kOverwriteAlways, host_));
    std::vector<EFileRecord> records = ReadBack(eFile);
    ASSERT_EQ(2u, records.size());  // slot 25 skipped
    EXPECT_EQ(35, records[0].prn);
    EXPECT_EQ(56, records[1].prn);
    const EFileGlonassRecord& g = records[0].glonass;
    EXPECT_EQ(kWeek, +g.week);
    EXPECT_EQ(5u * 86400 + 5400, +g.tow);
    EXPECT_EQ(5400u, +g.frameTime);
    EXPECT_NEAR(5400.0, +g.tb, 1e-6);
    EXPECT_EQ(731 + 352, +g.dayOfPeriod);
    // The file holds -2.5e-5, which is minus tauN.
    EXPECT_FLOAT_EQ(2.5e-5f, +g.tauN);
    EXPECT_FLOAT_EQ(1.8e-12f, +g.gammaN);  // version 2.01: as written
    // The correction comes from the file header, not from the record, and is negated for version
    // 2.01.
    EXPECT_NEAR(-0.123456789012e-7, +g.timeCorrection, 1e-20);
    EXPECT_NEAR(12345678.0, +g.x, 1e-6);
    EXPECT_NEAR(-1250.0, +g.vx, 1e-9);
    EXPECT_NEAR(-20000500.0, +g.y, 1e-6);
    EXPECT_NEAR(9000250.0, +g.z, 1e-6);
    EXPECT_NEAR(3e-6, +g.az, 1e-18);
    EXPECT_EQ(-7, +g.k);
    EXPECT_EQ(1598062500.0, +g.l1Frequency);
    EXPECT_EQ(2, +g.age);
    EXPECT_EQ(0, +g.health);
    EXPECT_EQ(2, +g.source);
}

TEST_F(EFileWriterTest, GammaNNegatedForVersionTwo) {
    RinexTextBuilder text = GlonassNavFixture(GlonassFixtureRecords());
    // The replacement is exactly nine characters long, so the later columns of the first line stay
    // in place.
    text.Lines()[0].replace(0, 9, "     2.00");
    std::string eFile = files_.Path("E.dat");
    ASSERT_EQ(0, GlonassEFileWriter(files_.Write(text.Text()).c_str()).Write(eFile.c_str(), false, 0, host_));
    std::vector<EFileRecord> records = ReadBack(eFile);
    ASSERT_EQ(2u, records.size());
    EXPECT_FLOAT_EQ(-1.8e-12f, +records[0].glonass.gammaN);
    EXPECT_NEAR(0.123456789012e-7, +records[0].glonass.timeCorrection, 1e-20);
}

// Only the GPS part asks. The GLONASS part appends to the file just written, and a second question
// there would be about the job's own output.
TEST_F(EFileWriterTest, BothFilesGiveGpsFirstAndAskOnce) {
    std::string eFile = files_.Write(std::string("old"));
    FakeWriterHost yes;
    ASSERT_EQ(0, ConvertNavToEFile(GpsNav().c_str(), GlonassNav().c_str(), eFile.c_str(), kOverwriteAsk, 1, 1, yes));
    EXPECT_EQ(std::vector<std::string>{eFile}, yes.questions);
    EXPECT_EQ(std::vector<ReplaceQuestion>{ReplaceQuestion::kRawWriter}, yes.askedAs);
    std::vector<EFileRecord> records = ReadBack(eFile);
    ASSERT_EQ(4u, records.size());
    EXPECT_EQ(5, records[0].prn);
    EXPECT_EQ(32, records[1].prn);
    EXPECT_EQ(35, records[2].prn);
    EXPECT_EQ(56, records[3].prn);
}

// A system takes part only if its file is given and it is switched on. Each fixture yields two
// records. If no system remains, the job ends before an E file is created.
TEST_F(EFileWriterTest, SystemsInUseDecide) {
    struct Case {
        bool gpsGiven, glonassGiven;
        int useGps, useGlonass;
        int result;
        std::size_t records;
    } cases[] = {
        {true, true, 1, 0, 0, 2},   {true, true, 0, 1, 0, 2},
        {false, true, 1, 1, 0, 2},  {true, false, 1, 1, 0, 2},
        {true, true, 0, 0, kMsgNavNotFound, 0}, {false, false, 1, 1, kMsgNavNotFound, 0},
        {true, false, 0, 1, kMsgNavNotFound, 0},
    };
    std::string gps = GpsNav(), glonass = GlonassNav();
    for (const Case& c : cases) {
        std::string eFile = files_.NewPath();
        int result = ConvertNavToEFile(c.gpsGiven ? gps.c_str() : "", c.glonassGiven ? glonass.c_str() : "",
                                       eFile.c_str(), kOverwriteAlways, c.useGps, c.useGlonass, host_);
        EXPECT_EQ(c.result, result);
        if (c.result == 0) {
            EXPECT_EQ(c.records, ReadBack(eFile).size());
        } else {
            EXPECT_FALSE(FileExists(eFile.c_str()));
        }
    }
}

TEST_F(EFileWriterTest, ExistingFileKeptWhenNotToBeReplaced) {
    struct Case {
        int mode;
        bool answer;
        std::size_t questions;
    } cases[] = {{kOverwriteNever, true, 0}, {kOverwriteAsk, false, 1}};
    for (const Case& c : cases) {
        std::string eFile = files_.Write(std::string("old"));
        FakeWriterHost question;
        question.answerYes = c.answer;
        EXPECT_EQ(kMsgFileExists,
                  ConvertNavToEFile(GpsNav().c_str(), GlonassNav().c_str(), eFile.c_str(), c.mode, 1, 1, question));
        // Counted before the next job, which uses the same host and would add its own question in
        // the asking mode.
        EXPECT_EQ(c.questions, question.questions.size());
        EXPECT_EQ("old", ReadText(eFile));
        std::string glonassOnly = files_.Write(std::string("old"));
        // Without a GPS part the GLONASS writer starts the file, so it has to apply the overwrite
        // rule itself.
        EXPECT_EQ(kMsgFileExists, ConvertNavToEFile("", GlonassNav().c_str(), glonassOnly.c_str(), c.mode, 1, 1, question));
        EXPECT_EQ("old", ReadText(glonassOnly));
    }
    std::string eFile = files_.Write(std::string("old"));
    // Mode 0 replaces silently.
    FakeWriterHost never;
    // A No is prepared, so a question put by mistake would also make the job fail.
    never.answerYes = false;
    EXPECT_EQ(0, ConvertNavToEFile(GpsNav().c_str(), "", eFile.c_str(), kOverwriteAlways, 1, 1, never));
    EXPECT_TRUE(never.questions.empty());
    EXPECT_EQ(2u, ReadBack(eFile).size());
}

// A navigation file that is missing or of the wrong type is refused before its part touches the E
// file. For GPS nothing has been written by then. For GLONASS the GPS part is already complete,
// and its records stay.
TEST_F(EFileWriterTest, ReaderFailuresEndTheJob) {
    std::string observation = files_.Write(ObsFixture({"C1"}).Text());
    std::string missing = files_.Path("missing.nav");
    struct Case {
        std::string gps, glonass;
        int result;
        bool eFileStays;  // with the GPS records
    } cases[] = {
        {missing, GlonassNav(), kMsgOpenNavFile, false},
        {observation, GlonassNav(), kMsgInvalidNavFile, false},
        {GpsNav(), missing, kMsgOpenGlonassNavFile, true},
        {GpsNav(), observation, kMsgInvalidGlonassNavFile, true},
        {"", GpsNav(), kMsgInvalidGlonassNavFile, false},
    };
    for (const Case& c : cases) {
        std::string eFile = files_.NewPath();
        EXPECT_EQ(c.result, ConvertNavToEFile(c.gps.c_str(), c.glonass.c_str(), eFile.c_str(), 0, 1, 1, host_));
        if (c.eFileStays) {
            EXPECT_EQ(2u, ReadBack(eFile).size());
        } else {
            EXPECT_FALSE(FileExists(eFile.c_str()));
        }
    }
}

TEST_F(EFileWriterTest, UnreadableHeaderDeletesTheEFile) {
    // The right first line, but the header never ends.
    RinexTextBuilder gps = GpsNavFixture({});
    // The fixture has no records, so its last line is the one that ends the header.
    gps.Lines().pop_back();
    RinexTextBuilder glonass = GlonassNavFixture({});
    glonass.Lines().pop_back();
    std::string eFile = files_.NewPath();
    EXPECT_EQ(kMsgInvalidNavFile,
              ConvertNavToEFile(files_.Write(gps.Text()).c_str(), GlonassNav().c_str(), eFile.c_str(), 0, 1, 1, host_));
    EXPECT_FALSE(FileExists(eFile.c_str()));
    // The GLONASS part's failure takes the GPS records with it.
    EXPECT_EQ(kMsgInvalidGlonassNavFile,
              ConvertNavToEFile(GpsNav().c_str(), files_.Write(glonass.Text()).c_str(), eFile.c_str(), 0, 1, 1, host_));
    EXPECT_FALSE(FileExists(eFile.c_str()));
}

TEST_F(EFileWriterTest, OutputThatCannotBeOpened) {
    // The folder is never created, so opening a file in it for writing fails.
    std::string noFolder = files_.Path("none") + "/E.dat";
    EXPECT_EQ(kMsgOpenEFile, ConvertNavToEFile(GpsNav().c_str(), "", noFolder.c_str(), 0, 1, 1, host_));
    EXPECT_EQ(kMsgOpenEFile, ConvertNavToEFile("", GlonassNav().c_str(), noFolder.c_str(), 0, 1, 1, host_));
    // Appending needs the file that the GPS part wrote.
    EXPECT_EQ(kMsgOpenEFile,
              GlonassEFileWriter(GlonassNav().c_str()).Write(files_.Path("absent.dat").c_str(), true, 0, host_));
    // A failed append must not leave a new file behind.
    EXPECT_FALSE(FileExists(files_.Path("absent.dat").c_str()));
}

TEST_F(EFileWriterTest, NavigationFileWithoutRecordsGivesAnEmptyEFile) {
    std::string eFile = files_.NewPath();
    EXPECT_EQ(0, ConvertNavToEFile(files_.Write(GpsNavFixture({}).Text()).c_str(), "", eFile.c_str(), 0, 1, 1, host_));
    // The raw bytes are checked, because EFileReader reports an empty file as invalid.
    EXPECT_TRUE(ReadBytes(eFile).empty());
}

// Navigation files changed at random characters: whatever they hold, the
// job ends with a code and every record it writes carries a known PRN.
TEST_F(EFileWriterTest, DamagedNavigationFilesGiveOnlyKnownRecords) {
    // The fixed seed repeats the same sequence of random numbers in each run.
    std::mt19937 random(20261217);
    std::string gpsText = GpsNavFixture(GpsFixtureRecords()).Text();
    std::string glonassText = GlonassNavFixture(GlonassFixtureRecords()).Text();
    const char alphabet[] = " -+.0123456789DdEe\t";
    // The text is taken by value, so each round starts from the undamaged fixture. One to 16
    // positions are drawn. About three in four get a character that is plausible in a number, the
    // rest an arbitrary byte, which may be a new line break.
    auto mutate = [&](std::string text) {
        int changes = 1 + int(random() % 16);
        for (int i = 0; i < changes; ++i) {
            std::size_t at = random() % text.size();
            // Existing line breaks are kept, so lines are not joined. The - 1 leaves out the
            // terminating zero of the alphabet.
            if (text[at] != '\n') text[at] = random() % 4 ? alphabet[random() % (sizeof alphabet - 1)] : char(random() % 256);
        }
        return text;
    };
    for (int i = 0; i < 300; ++i) {
        std::string eFile = files_.NewPath();
        // The compiler chooses which of the two mutate calls runs first, so the same seed may
        // damage the files differently with another compiler.
        int result = ConvertNavToEFile(files_.Write(mutate(gpsText)).c_str(), files_.Write(mutate(glonassText)).c_str(),
                                       eFile.c_str(), kOverwriteAlways, 1, 1, host_);
        // Any error code is a valid end, for example when the damage hit a header.
        if (result != 0) continue;
        std::vector<unsigned char> bytes = ReadBytes(eFile);
        ASSERT_EQ(0u, bytes.size() % kEFileRecordSize);
        // The PRN is the first byte of each record. An E file without records passes too, as the
        // loop does not run.
        for (std::size_t at = 0; at < bytes.size(); at += kEFileRecordSize) ASSERT_TRUE(IsKnownPrn(bytes[at]));
    }
}

}  // namespace
