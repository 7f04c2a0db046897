// Navigation files written by the two writers read back through our own
// RINEX navigation readers, a RINEX GLONASS file taken through an E-File and
// back, and (natively, where it is installed) both files read by an
// independent reader, rtklib's post-processor.
#include "glonass_nav_writer.h"
#include "gps_nav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "efile_builder.h"
#include "efile_writer.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "ionfile_builder.h"
#include "nav_met_rinex_file.h"
#include "rinex_fixture.h"
#include "test_files.h"

namespace {

// The E-File's angles and angle rates are multiplied by this to get the radians that RINEX
// carries.
constexpr double kPi = 3.141592653589793;
constexpr int kWeek = 1200;

// Written values carry 12 significant digits.
void ExpectNear12(double expected, double actual, const char* what) {
    // Rounding a mantissa between .1 and 1 to 12 digits moves a value by at most 5e-12 of its
    // size, so 1e-11 leaves a factor of two. The tiny added term keeps the tolerance above zero
    // when the expected value is zero.
    EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-11 + 1e-300) << what;
}

class NavWriterReadBackTest : public ::testing::Test {
protected:
    NavWriterReadBackTest() {
        gps_ = SampleGpsEphemeris(kWeek, 345000);
        // The record is sent on Thursday at 02:00 Moscow time, with tb 5400 s, or 01:30. Three
        // hours are taken off for UTC, which is why the tests expect 22:30 on the 8th.
        glonass_ = SampleGlonassEphemeris(kWeek, 4 * 86400 + 7200, 5400);
        EFileBuilder e;
        // GLONASS satellites are numbered from 33 in the E-File, so 45 comes back as slot 13; a
        // GPS number is the PRN itself. Both systems share one file, so each writer must pass over
        // the other's record.
        e.AddGps(7, gps_).AddGlonass(45, glonass_);
        e.Write(dir_.Path("E.dat"));
        ion_ = SampleIonRecord(kWeek, 345000);
        WriteIonFile(dir_.Path("I.ion"), ion_);
    }

    // Failures are reported with EXPECT because gtest's ASSERT macros need a function that returns
    // void. The writer is a local object, so it is destroyed before the caller opens the file to
    // read it.
    std::string WriteGps() {
        const std::string out = dir_.Path("OUT.03N");
        GpsNavWriter writer(NavAdditionalData(), out.c_str(), dir_.Path("E.dat").c_str(),
                            dir_.Path("I.ion").c_str(), 0, host_);
        EXPECT_EQ(kMsgOk, writer.Status());
        EXPECT_EQ(kMsgOk, writer.Run());
        return out;
    }
    // Takes the E-File's path, so that the round-trip test can pass an E-File it made itself in
    // place of the fixture's.
    std::string WriteGlonass(const std::string& eFile) {
        const std::string out = dir_.Path("OUT.03G");
        GlonassNavWriter writer(NavAdditionalData(), out.c_str(), eFile.c_str(), 0, host_);
        EXPECT_EQ(kMsgOk, writer.Status());
        EXPECT_EQ(kMsgOk, writer.Run());
        return out;
    }

    ScratchDir dir_;
    FakeWriterHost host_;
    EFileGpsRecord gps_;
    EFileGlonassRecord glonass_;
    IonFileRecord ion_;
};

TEST_F(NavWriterReadBackTest, OurGpsReaderReadsTheSameValues) {
    GpsNavReader reader(WriteGps().c_str());
    ASSERT_EQ(kNavMetOpened, reader.GetOpenStatus());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGPSHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_DOUBLE_EQ(2.0, h.version);
    for (int i = 0; i < 4; ++i) {
        // The ionosphere lines carry only four significant digits. Rounding then costs at most
        // 5e-4 of the value, so ExpectNear12 would be too strict here.
        EXPECT_NEAR(ion_.alpha[i], h.ionAlpha[i], std::fabs(ion_.alpha[i]) * 1e-3);
        EXPECT_NEAR(ion_.beta[i], h.ionBeta[i], std::fabs(ion_.beta[i]) * 1e-3);
    }
    ExpectNear12(ion_.a0, h.deltaUtcA0, "A0");
    ExpectNear12(ion_.a1, h.deltaUtcA1, "A1");
    EXPECT_EQ(ion_.utcReferenceTime, h.deltaUtcT);
    EXPECT_EQ(kWeek, h.deltaUtcW);
    EXPECT_EQ(13, h.leapSeconds);

    NavGPSRecord r;
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    EXPECT_EQ(7, r.prn);
    EXPECT_EQ(3, r.year);
    EXPECT_EQ(8, r.day);
    EXPECT_EQ(23, r.hour);
    // The order is that of the RINEX record: three clock values, six orbit lines of four values,
    // then the transmission time, 28 in all. The zeros on either side of the week are the L2 codes
    // and the L2 P flag, which the writer gives as 0. Keep this array and the next in step, since
    // they are compared by index.
    const double expected[] = {gps_.af0, gps_.af1, gps_.af2, double(gps_.iode), gps_.crs, gps_.deltaN * kPi,
                               gps_.m0 * kPi, gps_.cuc, gps_.e, gps_.cus, gps_.sqrtA, double(gps_.toe),
                               gps_.cic, gps_.omega0 * kPi, gps_.cis, gps_.i0 * kPi, gps_.crc,
                               gps_.omega * kPi, gps_.omegaDot * kPi, gps_.iDot * kPi, 0, kWeek, 0,
                               double(gps_.accuracy), double(gps_.health), gps_.tgd, double(gps_.iodc),
                               double(gps_.tow)};
    const double got[] = {r.clockBias, r.clockDrift, r.clockDriftRate, r.iode, r.crs, r.deltaN, r.m0,
                          r.cuc, r.e, r.cus, r.sqrtA, r.toe, r.cic, r.omega0, r.cis, r.i0, r.crc,
                          r.omega, r.omegaDot, r.iDot, r.codesOnL2, r.gpsWeek, r.l2PFlag, r.svAccuracy,
                          r.svHealth, r.tgd, r.iodc, r.transmissionTime};
    // The index is used as the failure text, so a message with 11 means toe in both arrays.
    for (int i = 0; i < 28; ++i) ExpectNear12(expected[i], got[i], std::to_string(i).c_str());
    // The E-File holds two records, so the end of file after one shows that the GLONASS record was
    // left out.
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));
}

TEST_F(NavWriterReadBackTest, OurGlonassReaderReadsTheSameValues) {
    GlonassNavReader reader(WriteGlonass(dir_.Path("E.dat")).c_str());
    ASSERT_EQ(kNavMetOpened, reader.GetOpenStatus());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGLOHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    EXPECT_DOUBLE_EQ(2.01, h.version);
    // RINEX carries the correction with the opposite sign to the E-File's timeCorrection, just as
    // it carries minus tauN in the record.
    ExpectNear12(-glonass_.timeCorrection, h.corrToSystemTime, "correction");
    NavGLORecord r;
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    EXPECT_EQ(13, r.slot);
    EXPECT_EQ(8, r.day);
    EXPECT_EQ(22, r.hour);
    EXPECT_EQ(30, r.minute);
    const EFileGlonassRecord& g = glonass_;
    // Positions, velocities and accelerations are divided by 1000, from the E-File's metres to the
    // kilometres of RINEX. The frame time 81000 is 22:30 UTC in seconds of the day: 22 * 3600 + 30
    // * 60.
    const double expected[] = {-g.tauN, g.gammaN, 81000, g.x / 1000, g.vx / 1000, g.ax / 1000,
                               double(g.health), g.y / 1000, g.vy / 1000, g.ay / 1000, double(g.k),
                               g.z / 1000, g.vz / 1000, g.az / 1000, double(g.age)};
    const double got[] = {r.minusTauN, r.gammaN, r.messageFrameTime, r.x, r.vx, r.ax, r.health,
                          r.y, r.vy, r.ay, r.frequencyNumber, r.z, r.vz, r.az, r.ageOfOperation};
    for (int i = 0; i < 15; ++i) ExpectNear12(expected[i], got[i], std::to_string(i).c_str());
    EXPECT_EQ(kNavMetEndOfFile, reader.ReadRecord(r));
}

// RINEX 2.01 GLONASS navigation -> E-File -> RINEX: the correction to system
// time, the clock bias, the frequency bias and the epoch come back.
TEST_F(NavWriterReadBackTest, GlonassFileThroughAnEFileGetsItsOwnValuesBack) {
    FixtureGlonassRecord record{4, 26, 12, 17, 22, 30, 0.0, {}};
    // Same order as in a RINEX record: minus tauN, gammaN and frame time, then x, y and z, each
    // with its velocity and acceleration, followed by health, frequency number and age in turn.
    // Frame time 81000 agrees with the 22:30 epoch.
    const double values[15] = {-0.123456789e-4, 0.25e-11, 81000, 12000.5, 1.25, 1e-9, 0,
                               -15000.25, 2.5, -2e-9, -3, 16000.125, -0.5, 3e-9, 1};
    for (int i = 0; i < 15; ++i) record.values[i] = values[i];
    WriteText(dir_.Path("IN.26G"), GlonassNavFixture({record}).Text());
    const std::string eFile = dir_.Path("E2.dat");
    ASSERT_EQ(0, GlonassEFileWriter(dir_.Path("IN.26G").c_str()).Write(eFile.c_str(), false, 0, host_));

    GlonassNavReader reader(WriteGlonass(eFile).c_str());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGLOHeader h;
    ASSERT_TRUE(reader.GetHeader(h));
    // This number is not among the record's values above; it comes from the header text that
    // GlonassNavFixture produces, and it must keep its sign through both conversions.
    ExpectNear12(0.123456789012e-7, h.corrToSystemTime, "correction");
    NavGLORecord r;
    ASSERT_EQ(kNavMetRecordOk, reader.ReadRecord(r));
    EXPECT_EQ(4, r.slot);
    EXPECT_EQ(26, r.year);
    EXPECT_EQ(12, r.month);
    EXPECT_EQ(17, r.day);
    EXPECT_EQ(22, r.hour);
    EXPECT_EQ(30, r.minute);
    EXPECT_EQ(0.0, r.second);
    // The E-File keeps tauN and gammaN in single precision.
    EXPECT_NEAR(values[0], r.minusTauN, 1e-12);
    EXPECT_NEAR(values[1], r.gammaN, 1e-19);
    // x goes from kilometres to metres and back, and unlike tauN it must survive to all 12 written
    // digits.
    ExpectNear12(values[3], r.x, "x");
    ExpectNear12(values[9], r.ay, "ay");
    EXPECT_EQ(-3.0, r.frequencyNumber);
}

#ifndef _WIN32
// rtklib's post-processor reads the two navigation files beside a one-epoch
// observation file; its trace counts the ephemerides it took in.
TEST_F(NavWriterReadBackTest, RtklibReadsBothFiles) {
    // The shell's command -v fails when the program is not on the path, and the test is then
    // skipped instead of failing.
    if (std::system("command -v rnx2rtkp >/dev/null 2>&1") != 0) GTEST_SKIP() << "rtklib not installed";
    const std::string gps = WriteGps(), glonass = WriteGlonass(dir_.Path("E.dat"));
    const std::string obs = dir_.Path("OBS.03O");
    // The epoch, 23:55 on the 8th, is about five minutes after the GPS clock epoch and 25 minutes
    // after the GLONASS one. G07 and R13 are the two satellites in the E-File, each with one C1
    // pseudorange.
    WriteText(obs,
              "     2.11           OBSERVATION DATA    M (MIXED)           RINEX VERSION / TYPE\n"
              "     1    C1                                                # / TYPES OF OBSERV\n"
              "                                                            END OF HEADER\n"
              " 03  1  8 23 55  0.0000000  0  2G07R13\n"
              "  20000000.000\n"
              "  20000000.000\n");
    const std::string pos = dir_.Path("out.pos");
    // Option -x 3 turns on the trace, which rtklib writes next to the output file with .trace
    // added to its name. The quotes keep paths with spaces in one piece.
    const std::string command = "cd '" + dir_.Dir() + "' && rnx2rtkp -x 3 -o '" + pos + "' '" + obs + "' '" +
                                gps + "' '" + glonass + "' >/dev/null 2>&1";
    std::system(command.c_str());  // no position from one code: only the trace counts
    const std::string trace = ReadText(pos + ".trace");
    // Both counts must be 1: a navigation file that rtklib could not parse would leave its count
    // at 0.
    EXPECT_NE(std::string::npos, trace.find("uniqnav: neph=1 ngeph=1")) << trace;
}
#endif

}  // namespace
