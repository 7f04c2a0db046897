/*
 * Checks how E files are read back, from the accepted file lengths to the search for the first
 * healthy record. The tests build bytes with EFileBuilder or by hand, store them in a scratch file
 * and give its path to an EFileReader. Status tells whether the file was accepted, and a reader
 * that refused its file returns no records. Reading is sequential, and RecordAt moves the position
 * from which the next read goes on.
 */
#include "efile_builder.h"
#include "efile_reader.h"
#include "engine_message_id.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class EFileReaderTest : public ::testing::Test {
protected:
    std::string Write(const EFileBuilder& builder) { return files_.Write(builder.Bytes()); }
    std::string WriteRaw(const std::vector<unsigned char>& bytes) { return files_.Write(bytes); }

    // GoogleTest creates a new fixture object for each test, so tests do not share their scratch
    // files.
    ScratchFiles files_;
};

// A record takes 129 bytes, one for the PRN and 128 for the body. One record (129) and two (258)
// pass, while lengths one byte off are refused. An empty file is refused as well, although 0 is a
// multiple of 129.
TEST_F(EFileReaderTest, LengthDecidesStatus) {
    std::vector<unsigned char> two = EFileBuilder()
                                         .AddGps(1, SampleGpsEphemeris(1200, 3600))
                                         .AddGlonass(40, SampleGlonassEphemeris(1200, 3600, 900))
                                         .Bytes();
    struct Case {
        std::size_t length;
        int status;
    } cases[] = {{129, 0}, {258, 0}, {128, kMsgInvalidEFile}, {130, kMsgInvalidEFile},
                 {0, kMsgInvalidEFile}, {1, kMsgInvalidEFile}, {257, kMsgInvalidEFile}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(two.begin(), two.begin() + std::min(c.length, two.size()));
        bytes.resize(c.length, 0);
        EXPECT_EQ(c.status, EFileReader(WriteRaw(bytes).c_str()).Status()) << c.length << " bytes";
    }
    EXPECT_EQ(kMsgOpenEFile, EFileReader(files_.Path("none.dat").c_str()).Status());
}

TEST_F(EFileReaderTest, DecodesGpsRecord) {
    EFileGpsRecord sample = SampleGpsEphemeris(2100, 345600, 0);
    sample.accuracy = 0xFFFE;  // read unsigned
    sample.health = 0x8001;
    sample.toc = -16;          // may lie in the week before
    // The path string is a temporary that dies at the end of this declaration, so the reader must
    // not keep the pointer for later calls.
    EFileReader reader(Write(EFileBuilder().AddGps(17, sample)).c_str());
    ASSERT_EQ(0, reader.Status());
    const EFileRecord* record = reader.ReadNextRecord();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(17, record->prn);
    EXPECT_TRUE(IsGps(*record));
    EXPECT_FALSE(IsGlonass(*record));
    const EFileGpsRecord& r = record->gps;
    // The unary plus makes a temporary value. EXPECT_EQ takes its arguments by reference and would
    // otherwise bind to the field inside the record.
    EXPECT_EQ(2100, +r.week);
    EXPECT_EQ(345600, +r.tow);
    EXPECT_EQ(+sample.tgd, +r.tgd);
    EXPECT_EQ(301, +r.iodc);
    EXPECT_EQ(-16, +r.toc);
    EXPECT_EQ(+sample.af2, +r.af2);
    EXPECT_EQ(+sample.af1, +r.af1);
    EXPECT_EQ(+sample.af0, +r.af0);
    EXPECT_EQ(45, +r.iode);
    EXPECT_EQ(+sample.deltaN, +r.deltaN);
    // Doubles are stored and read in binary, so they must come back exactly and need no tolerance.
    EXPECT_EQ(0.31, +r.m0);
    EXPECT_EQ(0.0123, +r.e);
    EXPECT_EQ(5153.6, +r.sqrtA);
    EXPECT_EQ(+sample.toe, +r.toe);
    EXPECT_EQ(+sample.cic, +r.cic);
    EXPECT_EQ(250.5f, +r.crc);
    EXPECT_EQ(+sample.cis, +r.cis);
    EXPECT_EQ(-45.25f, +r.crs);
    EXPECT_EQ(+sample.cuc, +r.cuc);
    EXPECT_EQ(+sample.cus, +r.cus);
    EXPECT_EQ(-0.62, +r.omega0);
    EXPECT_EQ(0.18, +r.omega);
    EXPECT_EQ(0.305, +r.i0);
    EXPECT_EQ(+sample.omegaDot, +r.omegaDot);
    EXPECT_EQ(+sample.iDot, +r.iDot);
    EXPECT_EQ(0xFFFE, +r.accuracy);
    EXPECT_EQ(0x8001, +r.health);
}

TEST_F(EFileReaderTest, DecodesGlonassRecord) {
    // 3000000000 is above 2147483647, so a tow read as a signed 32-bit number would come out
    // negative.
    EFileGlonassRecord sample = SampleGlonassEphemeris(2100, 3000000000u, 86399.5, 3);
    sample.receiverSpecific = -2;
    EFileReader reader(Write(EFileBuilder().AddGlonass(56, sample)).c_str());
    const EFileRecord* record = reader.RecordAt(0);
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(IsGlonass(*record));
    EXPECT_FALSE(IsGps(*record));
    const EFileGlonassRecord& r = record->glonass;
    EXPECT_EQ(2100, +r.week);
    EXPECT_EQ(3000000000u, +r.tow);
    EXPECT_EQ(400, +r.dayOfPeriod);
    // frameTime holds whole seconds, so the half second of 86399.5 shows only in tb.
    EXPECT_EQ(86399u, +r.frameTime);
    EXPECT_EQ(86399.5, +r.tb);
    EXPECT_EQ(+sample.tauN, +r.tauN);
    EXPECT_EQ(+sample.gammaN, +r.gammaN);
    EXPECT_EQ(-1.2e-8, +r.timeCorrection);
    EXPECT_EQ(1.2e7, +r.x);
    EXPECT_EQ(-1.5e7, +r.y);
    EXPECT_EQ(1.6e7, +r.z);
    EXPECT_EQ(1200.5, +r.vx);
    EXPECT_EQ(2100.25, +r.vy);
    EXPECT_EQ(-300.125, +r.vz);
    EXPECT_EQ(1.0e-6, +r.ax);
    EXPECT_EQ(-2.0e-6, +r.ay);
    EXPECT_EQ(3.0e-6, +r.az);
    // Channel -3 gives 1602000000 - 1687500 = 1600312500 Hz.
    EXPECT_EQ(1602000000.0 - 3 * 562500.0, +r.l1Frequency);
    EXPECT_EQ(-3, +r.k);
    EXPECT_EQ(1, +r.age);
    EXPECT_EQ(3, +r.health);
    EXPECT_EQ(-2, +r.receiverSpecific);
    EXPECT_EQ(2, +r.source);
}

TEST_F(EFileReaderTest, RecordAtSeeksAndMinusOneReadsNext) {
    EFileBuilder builder;
    for (int prn : {1, 2, 3, 4}) builder.AddGps(prn, SampleGpsEphemeris(1200, 1000 * prn));
    EFileReader reader(Write(builder).c_str());
    const EFileRecord* record = reader.RecordAt(2);  // bytes 258..386
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(3, record->prn);
    EXPECT_EQ(3000, +record->gps.tow);
    // After the seek to index 2 the next record is index 3, which carries PRN 4.
    record = reader.RecordAt(-1);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(4, record->prn);
    EXPECT_EQ(nullptr, reader.RecordAt(-1));
    EXPECT_EQ(nullptr, reader.ReadNextRecord());
    // Valid indexes here are 0 to 3. Of the negative numbers tried, -1 means "next" and -2 is out
    // of range.
    EXPECT_EQ(nullptr, reader.RecordAt(4));
    EXPECT_EQ(nullptr, reader.RecordAt(-2));
    // Neither reaching the end nor a bad index spoils the reader: a later seek still works.
    record = reader.RecordAt(0);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(1, record->prn);
}

// 0 and 57 lie just outside the PRNs in use, as 56 is still GLONASS. Such records are returned,
// not skipped, and the caller must test the PRN.
TEST_F(EFileReaderTest, UnknownPrnKeepsBodyBytes) {
    EFileReader reader(Write(EFileBuilder().AddRaw(0, 0x5A).AddRaw(57, 0xA5)).c_str());
    for (int expected : {0, 57}) {
        const EFileRecord* record = reader.ReadNextRecord();
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(expected, record->prn);
        EXPECT_FALSE(IsGps(*record) || IsGlonass(*record));
        // Index 127 is the last body byte, so this also shows that the whole record was read.
        EXPECT_EQ(expected == 0 ? 0x5A : 0xA5, record->body[127]);
    }
}

TEST_F(EFileReaderTest, FirstHealthyRecordSkipsUnhealthyAndUnknown) {
    EFileGpsRecord healthyGps = SampleGpsEphemeris(1500, 7200);
    healthyGps.health = 0;
    EFileGlonassRecord healthyGlonass = SampleGlonassEphemeris(1501, 90000, 1800);
    struct Case {
        const char* what;
        EFileBuilder file;
        // A flag, not a position: the third case finds its record at index 2 and still expects 1.
        int found;
        int week;
        int tow;
    } cases[] = {
        {"only health 7", EFileBuilder().AddGps(1, SampleGpsEphemeris(1500, 100, 7))
                              .AddGlonass(40, SampleGlonassEphemeris(1500, 100, 900, 7)),
         0, 0, 0},
        {"first record healthy", EFileBuilder().AddGps(3, healthyGps), 1, 1500, 7200},
        {"after an unhealthy GPS and an unknown PRN",
         EFileBuilder().AddGps(1, SampleGpsEphemeris(1400, 100, 1)).AddRaw(60, 0).AddGlonass(40, healthyGlonass),
         1, 1501, 90000},
        {"after an unhealthy GLONASS record",
         EFileBuilder().AddGlonass(33, SampleGlonassEphemeris(1400, 5, 900, 1)).AddGps(9, healthyGps), 1, 1500, 7200},
    };
    for (Case& c : cases) {
        EFileReader reader(Write(c.file).c_str());
        // In the file that holds only PRN 3 this read reaches the end, so a search going on from
        // there would find nothing.
        reader.ReadNextRecord();  // the search starts from the beginning anyway
        int week = 0, tow = 0;
        EXPECT_EQ(c.found, reader.FirstHealthyRecord(week, tow)) << c.what;
        EXPECT_EQ(c.week, week) << c.what;
        EXPECT_EQ(c.tow, tow) << c.what;
    }
}

TEST_F(EFileReaderTest, RefusedFileReadsNothing) {
    // 130 bytes contain one full record with PRN 1, yet nothing may be read once the length is
    // refused.
    EFileReader reader(WriteRaw(std::vector<unsigned char>(130, 1)).c_str());
    ASSERT_EQ(kMsgInvalidEFile, reader.Status());
    EXPECT_EQ(nullptr, reader.ReadNextRecord());
    EXPECT_EQ(nullptr, reader.RecordAt(0));
    int week = 0, tow = 0;
    EXPECT_EQ(0, reader.FirstHealthyRecord(week, tow));
}

}  // namespace
