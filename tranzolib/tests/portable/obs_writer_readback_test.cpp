// Files written by the observation writer read back through our own RINEX
// observation reader, and (natively, where it is installed) through an
// independent RINEX reader, the rtklib command-line converter.
#include "obs_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "parse_rinex_file.h"
#include "sfile_builder.h"
#include "test_files.h"

namespace {

// Speed of light in m/s. Raw block ranges are travel times in seconds and RINEX ranges are metres,
// so 0.07 s is expected as 20985472.060 m.
constexpr double kC = 299792458.0;

BFileBlockValues Block(double range, double phase, int32_t doppler, uint8_t snr, uint8_t warning) {
    BFileBlockValues b;
    b.range = range, b.phase = phase, b.doppler = doppler, b.snr = snr, b.warning = warning;
    return b;
}

// A kind-3 GPS+GLONASS set of a receiver in GPS time (GLONASS 13 s off),
// 14 satellites per epoch, a site change in the middle.
struct MixedSet {
    BFileHeaderValues header;
    std::vector<BFileEpochValues> epochs;

    MixedSet() {
        header.obsKind = 3;
        header.blockCount = 3;
        header.receiverType = "J-XXII";
        // The epochs lie 30 s apart from second 345600 of the week to 345750, which puts the last
        // one at 00:02:30.
        for (int n = 0; n < 6; ++n) {
            std::vector<BFileSatelliteValues> sats;
            for (int i = 0; i < 14; ++i) {
                const bool glonass = i >= 10;
                BFileSatelliteValues s;
                // Indexes 0 to 9 become prn 1 to 10, and 10 to 13 become prn 43 to 46. GLONASS
                // numbers start at 33, so the last satellite is R14, the name the rtklib test
                // looks for.
                s.prn = static_cast<uint8_t>(glonass ? 33 + i : 1 + i);
                // The small steps, about 30 km per satellite and 3 km per epoch, make the ranges
                // distinct, so a value from the wrong satellite or epoch fails the comparison.
                const double range = (glonass ? 13.0 : 0.0) + 0.07 + 0.0001 * i + 0.00001 * n;
                // Only epoch 2 sets 0x80 here, so the loss-of-lock digit has to be 1 in that epoch
                // and blank in the others.
                s.blocks[0] = Block(range, 1.0e8 + 1000.25 * i + n, -10000 * (i + 1), 45, n == 2 ? 0x80 : 0);
                // 1e-9 s is about 0.3 m, far above the comparison tolerance, so C1, P1 and P2
                // taken from the wrong block are noticed.
                s.blocks[1] = Block(range + 1e-9, 0, 0, 30, 0x20);
                s.blocks[2] = Block(range + 2e-9, 7.5e7 + 777.125 * i, 5000 * (i + 1), 50, 0xA0);
                sats.push_back(s);
            }
            BFileEpochValues e = BFileEpochAt(345600.0 + 30 * n, sats);
            e.siteName = n < 3 ? "ABCD" : "EFGH";
            e.x = 4000000, e.y = 1000000, e.z = 4800000, e.pdop = 180;
            // The raw clock offset is a length in metres; divided by c it must come back as
            // 0.00012 s.
            e.clockOffset = 0.00012 * kC;
            epochs.push_back(e);
        }
    }
};

class ObsWriterReadBackTest : public ::testing::Test {
protected:
    std::string Write(const MixedSet& set) {
        WriteBFile(dir_.Path("B.dat"), set.header, set.epochs);
        EFileBuilder e;
        // Epochs hold only the second of the week. The week, 1200, has to come from this
        // ephemeris, sent 600 s before the first epoch.
        e.AddGps(1, SampleGpsEphemeris(1200, 345000));
        e.Write(dir_.Path("E.dat"));
        WriteSFile(dir_.Path("S.dat"), SFileValues());
        ObsAdditionalData data;
        data.allOptionalHeaders = 1;
        data.stationNumber = "NUM1";
        // The writer is a local object, so it is destroyed before a reader opens the returned
        // path. The two 1s let both GPS and GLONASS satellites through.
        ObsWriter writer(data, dir_.Path("OUT.03O").c_str(), dir_.Path("B.dat").c_str(), 1, 1, 0, job_,
                         dir_.Path("E.dat").c_str(), dir_.Path("S.dat").c_str(), host_);
        // EXPECT instead of ASSERT, because gtest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_EQ(kMsgOk, writer.Status());
        EXPECT_EQ(kMsgOk, writer.Run());
        return dir_.Path("OUT.03O");
    }

    ScratchDir dir_;
    FakeWriterJob job_;
    FakeWriterHost host_;
};

TEST_F(ObsWriterReadBackTest, OurReaderReadsTheSameValues) {
    const MixedSet set;
    CParseRinexFile reader(Write(set).c_str());
    ASSERT_EQ(1, reader.CheckFormat());
    ASSERT_EQ(0, reader.ReadHeader(-1));
    ObsHeader h;
    ASSERT_EQ(0, reader.GetSavedHeader(h));
    EXPECT_EQ('M', h.satSystem);
    EXPECT_EQ(std::string("ABCD"), std::string(h.markerName, 4));
    EXPECT_EQ(std::string("BRAVONT J-XXII      "), h.receiverType);
    EXPECT_EQ(7, h.typeCount);
    EXPECT_STREQ("L1L2C1P1P2D1D2", h.types);
    EXPECT_DOUBLE_EQ(30.0, h.interval);
    EXPECT_EQ(13, h.leapSeconds);
    EXPECT_EQ(kTimeSystemGps, h.firstTimeSystem);
    EXPECT_EQ(2003, h.lastObs.year);
    // Minute 2 and second 30 give 30 + 60 x 0; another minute shifts the sum by 60 and fails.
    EXPECT_DOUBLE_EQ(30.0, h.lastObs.seconds + 60 * (h.lastObs.minute - 2));
    EXPECT_EQ(14, h.satelliteCount);
    EXPECT_DOUBLE_EQ(4000000.0, h.approxPosition[0]);

    int observationEpochs = 0, events = 0;
    ObsEpoch epoch;
    // Eight calls are enough: six epochs, one event and the end code 751. The bound stops a reader
    // that does not report the end.
    for (int guard = 0; guard < 20; ++guard) {
        const int code = reader.ReadEpoch(epoch);
        if (code == 751) break;
        ASSERT_EQ(0, code);
        if (epoch.flag == 3) {
            ++events;
            EXPECT_EQ(std::string("EFGH"), std::string(epoch.header.markerName, 4));
            continue;
        }
        ASSERT_EQ(0, epoch.flag);
        // The raw index moves only for observation epochs, so the site event in between does not
        // put the two sequences out of step.
        const BFileEpochValues& raw = set.epochs[observationEpochs++];
        EXPECT_NEAR(0.00012, epoch.clockOffset, 1e-12);
        ASSERT_EQ(14, epoch.count);
        for (int s = 0; s < 14; ++s) {
            const BFileSatelliteValues& sat = raw.satellites[s];
            const double shift = sat.prn > 32 ? 13.0 : 0.0;
            ASSERT_EQ(sat.prn, epoch.prn[s]);
            // Same order as the header's types. Phases pass unchanged, ranges lose the GLONASS
            // offset and become metres, and dopplers change sign and are scaled, so -10000 gives
            // 1.0.
            const double expected[7] = {
                sat.blocks[0].phase, sat.blocks[2].phase, (sat.blocks[0].range - shift) * kC,
                (sat.blocks[1].range - shift) * kC, (sat.blocks[2].range - shift) * kC,
                -sat.blocks[0].doppler * 0.0001, -sat.blocks[2].doppler * 0.0001};
            // The file keeps three decimals, so rounding alone can cost 0.0005.
            for (int t = 0; t < 7; ++t) EXPECT_NEAR(expected[t], epoch.obs[s][t], 0.0015) << s << " " << t;
            EXPECT_EQ(sat.blocks[0].warning ? '1' : ' ', epoch.lli[s][0]);
            EXPECT_EQ('6', epoch.strength[s][0]);
            // L2 comes from block 2, whose 0xA0 combines 0x80 (digit 1) and 0x20 (digit 4) into 5.
            EXPECT_EQ('5', epoch.lli[s][1]);
            EXPECT_EQ('7', epoch.strength[s][1]);  // snr 50
            EXPECT_EQ('4', epoch.lli[s][3]);
        }
    }
    EXPECT_EQ(6, observationEpochs);
    EXPECT_EQ(1, events);
}

#ifndef _WIN32
// The independent reader: rtklib's converter reads our file as RINEX and
// writes it again; its output must hold all 6 epochs of 14 satellites.
TEST_F(ObsWriterReadBackTest, RtklibReadsTheFile) {
    // The shell is asked first, so a machine without the converter skips the test instead of
    // failing it.
    if (std::system("command -v convbin >/dev/null 2>&1") != 0) GTEST_SKIP() << "rtklib not installed";
    const std::string in = Write(MixedSet());
    const std::string out = dir_.Path("rtk.obs");
    const std::string command = "convbin -r rinex -v 2.11 -o '" + out + "' '" + in + "' >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    const std::string text = ReadText(out);
    int epochs = 0;
    // Its own epoch lines: " 03 01 09 00 00 00.0000000  0 14G01..."
    for (std::size_t at = text.find("\n 03 01 09"); at != std::string::npos; at = text.find("\n 03 01 09", at + 1)) {
        // The match starts at the line feed, so at + 30 is index 29 of the line: 26 characters of
        // time and 3 of flag come before the count and first satellite.
        EXPECT_EQ(" 14G01", text.substr(at + 30, 6));
        ++epochs;
    }
    EXPECT_EQ(6, epochs) << text.substr(0, 2000);
    EXPECT_NE(std::string::npos, text.find("R14"));
}
#endif

}  // namespace
