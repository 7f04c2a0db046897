// Almanac files are outside data: random and mutated files of every size
// around the block sizes must load without a fault, and every satellite
// must end in a state the rest of the planner understands.
#include "calculator.h"
#include "time_interval.h"

#include "almanac_file_builder.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace vezlo;

namespace {

void ExpectConsistent(const Calculator& calc) {
    ASSERT_TRUE(calc.loadStatus == kAlmanacLoaded || calc.loadStatus == kAlmanacTooShort);
    for (int i = 0; i < kSatelliteCount; ++i) {
        int s = calc.satStatus[i];
        ASSERT_TRUE(s == kSatelliteUsable || s == kSatelliteNoAlmanac || s == kSatelliteUnhealthyDisabled) << s;
        if (s == kSatelliteNoAlmanac) continue;
        // A record the planner accepted is fit to propagate.
        if (i < kGpsSatelliteCount) {
            const GpsAlmanacRecord& r = calc.gpsAlmanac[i];
            ASSERT_TRUE(r.eccentricity >= 0.0f && r.eccentricity <= 0.03f);
            ASSERT_TRUE(std::isfinite(r.rateOfRightAscension));
            ASSERT_TRUE(r.sqrtSemiMajorAxis >= 2000.0 && r.sqrtSemiMajorAxis <= 8000.0);
            ASSERT_GT(r.almanacWeek, 512);
        } else {
            const GlonassAlmanacRecord& r = calc.glonassAlmanac[i - kFirstGlonassIndex];
            ASSERT_TRUE(r.almanacDay >= 1 && r.almanacDay <= 1461);
            ASSERT_TRUE(r.slot >= 1 && r.slot <= 24);
            ASSERT_TRUE(std::isfinite(r.periodCorrection) && std::isfinite(r.argumentOfPerigee));
        }
    }
}

}  // namespace

TEST(AlmanacFuzz, RandomAndMutatedFilesLoadSafely) {
    ScratchDir dir;
    Calculator calc;
    std::mt19937 random(20260);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::vector<unsigned char> valid = AlmanacFileBuilder().Bytes();
    const size_t sizes[] = {0, 1, 959, 960, 961, 2239, 2240, 2241, 3199, 3200, 3201, 5000};
    std::string path = dir.Path("fuzz.alm");
    for (int round = 0; round < 400; ++round) {
        std::vector<unsigned char> bytes;
        if (round % 2 == 0) {
            // Pure noise of a size near the block boundaries.
            bytes.resize(sizes[round / 2 % (sizeof sizes / sizeof sizes[0])]);
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(byte(random));
        } else {
            // A valid file with a few bytes flipped and possibly cut short.
            bytes = valid;
            int flips = 1 + byte(random) % 16;
            for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] ^= static_cast<unsigned char>(1 + byte(random) % 255);
            if (byte(random) < 64) bytes.resize(random() % bytes.size());
        }
        WriteBytes(path, bytes);
        calc.LoadAlmanac(path.c_str());
        SCOPED_TRACE(round);
        ExpectConsistent(calc);
        TimeInterval interval;
        interval.Set(0, 0, 24, 0, 1 + round % 28, 1 + round % 12, 1990 + round % 100);
        int check = calc.CheckAlmanacAge(interval, 60);
        ASSERT_TRUE(check >= -1 && check <= 1);
        ASSERT_TRUE(calc.GlonassAlmanacAgeDays(interval) >= -730 && calc.GlonassAlmanacAgeDays(interval) <= 730);
    }
}
