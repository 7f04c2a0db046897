/*
 * Drives a Calculator through loading almanac files and checks what it then reports: load status,
 * one status per satellite, channels, first usable satellites and almanac age. The tests write
 * their files to a scratch directory from builder defaults with single fields changed. Status
 * arrays count satellites from 0, with GLONASS starting at 32, while the calls that set a state or
 * return a first satellite count from 1 and use 0 for none. Several tests load repeatedly into the
 * same object, so values left over from an earlier load would show.
 */
#include "calculator.h"
#include "geodesy.h"
#include "planner_host.h"
#include "time_interval.h"

#include "almanac_file_builder.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vezlo;

namespace {

std::vector<int> Statuses(const Calculator& c, int first, int count) {
    return std::vector<int>(c.satStatus + first, c.satStatus + first + count);
}

// The interval starts at midnight, and the almanac ages expected below are counted from that
// start.
TimeInterval IntervalOn(int day, int month, int year) {
    TimeInterval t;
    t.Set(0, 0, 24, 0, day, month, year);
    return t;
}

// Counts the error-mode switches the engine asks of its host.
class CountingHost : public PlannerHost {
public:
    const TimeInterval* CurrentTimeInterval() override { return nullptr; }
    const char* ResourceText(int) override { return ""; }
    int ShowMessage(const char*, const char*, unsigned) override { return 0; }
    // 77 is an arbitrary mark. The engine has to hand the same value back when it restores the
    // mode, which shows that it kept what it was given.
    unsigned QuietFileErrorMode() override {
        ++quiet;
        return 77;
    }
    void RestoreFileErrorMode(unsigned previous) override {
        ++restored;
        lastRestored = previous;
    }
    int quiet = 0;
    int restored = 0;
    unsigned lastRestored = 0;
};

// The framework builds a new fixture for each test, so each one begins with a freshly constructed
// Calculator and its own directory.
class CalculatorAlmanac : public testing::Test {
protected:
    std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string path = dir.Path(name);
        WriteBytes(path, bytes);
        return path;
    }
    std::string WriteAlmanac(const std::string& name, const AlmanacFileBuilder& builder) {
        return WriteFile(name, builder.Bytes());
    }

    ScratchDir dir;
    Calculator calc;
};

}  // namespace

TEST_F(CalculatorAlmanac, ConstructionState) {
    // The status reads as loaded although no satellite has an almanac yet. SetStep refuses to work
    // in any other state, so this lets the step be changed before the first file.
    EXPECT_EQ(kAlmanacLoaded, calc.loadStatus);
    EXPECT_EQ(std::vector<int>(56, kSatelliteNoAlmanac), Statuses(calc, 0, 56));
    EXPECT_STREQ("", calc.almanacFile);
    EXPECT_EQ(1, calc.recompute);
    EXPECT_EQ(86400, calc.windowLength);
    EXPECT_EQ(0, calc.windowStart);
    EXPECT_EQ(86400, calc.windowEnd);
    EXPECT_EQ(0, calc.mode2D);
    EXPECT_EQ(1, calc.useObstructions);
    EXPECT_EQ(0.0f, calc.cutOff);
    EXPECT_EQ(900, calc.stepSeconds);
    EXPECT_EQ(97, calc.epochCount);
    for (TrackPoint* points : calc.track) {
        ASSERT_NE(nullptr, points);
        // Index 96 is the last of the 97 epochs, so reading it covers the full length of the
        // array.
        EXPECT_EQ(0, points[96].visible);
    }
    for (float* series : {calc.pdop, calc.gdop, calc.hdop, calc.vdop, calc.tdop}) {
        ASSERT_NE(nullptr, series);
        EXPECT_EQ(0.0f, series[96]);
    }
    ASSERT_NE(nullptr, calc.svCount);
    ASSERT_NE(nullptr, calc.dopValid);
    EXPECT_EQ(6378137.0, CurrentEllipsoid().semiMajorAxis);
    EXPECT_EQ(0.0818191913305, CurrentEllipsoid().eccentricity);
}

TEST_F(CalculatorAlmanac, SetStepReallocatesEveryEpochArray) {
    // Construction leaves the flag at 1, so it is cleared first to tell a step that changes
    // nothing from one that asks for new positions.
    calc.recompute = 0;
    EXPECT_EQ(1, calc.SetStep(900));
    EXPECT_EQ(0, calc.recompute) << "the same step changes nothing";
    EXPECT_EQ(1, calc.SetStep(300));
    // 86400 / 300 + 1, with both ends of the day included.
    EXPECT_EQ(289, calc.epochCount);
    EXPECT_EQ(1, calc.recompute);
    // Writes to the last epoch of the last satellite and to the last flag. An array still sized
    // for 97 epochs would be overrun here.
    calc.track[55][288].visible = 1;
    calc.dopValid[288] = 1;
    EXPECT_EQ(0, calc.SetStep(0)) << "no grid without a positive step";
    EXPECT_EQ(0, calc.SetStep(-300));
    EXPECT_EQ(300, calc.stepSeconds);
    EXPECT_EQ(kAlmanacLoaded, calc.loadStatus);
    // The failed load changes the load status, which blocks the next step change and leaves 300 in
    // force.
    calc.LoadAlmanac(dir.Path("missing").c_str());
    EXPECT_EQ(0, calc.SetStep(900)) << "nothing while no almanac is loaded";
    EXPECT_EQ(300, calc.stepSeconds);
}

TEST_F(CalculatorAlmanac, FileSizesDecideTheBlocks) {
    AlmanacFileBuilder builder;
    std::vector<unsigned char> both = builder.Bytes();
    // The GPS block is 32 records of 70 bytes, 2240 in all, and the GLONASS block 24 records of
    // 40, or 960, so a full file has 3200. A block that is one byte short is dropped as a whole.
    struct Case { size_t size; int loadStatus; bool gps; bool glonass; } cases[] = {
        {3200, kAlmanacLoaded, true, true},   {3199, kAlmanacLoaded, true, false},
        {2241, kAlmanacLoaded, true, false},  {2240, kAlmanacLoaded, true, false},
        {3300, kAlmanacLoaded, true, true},   // bytes beyond the blocks are not read
        {2239, kAlmanacLoaded, false, true},  // too short for GPS: the start is read as GLONASS
        {960, kAlmanacLoaded, false, true},   {959, kAlmanacTooShort, false, false},
        {500, kAlmanacTooShort, false, false}, {0, kAlmanacTooShort, false, false}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(c.size, 0);
        // Sizes from 960 to 2239 are read as a GLONASS block at the start of the file, so that
        // block is put there and zeros fill the rest. The other sizes take the beginning of a full
        // file.
        if (c.size >= 2240 || c.size < 960) {
            std::copy(both.begin(), both.begin() + std::min(c.size, both.size()), bytes.begin());
        } else {
            std::vector<unsigned char> glonass = builder.GlonassBlock();
            std::copy(glonass.begin(), glonass.end(), bytes.begin());
        }
        std::string path = WriteFile("alm" + std::to_string(c.size), bytes);
        calc.LoadAlmanac(path.c_str());
        SCOPED_TRACE(c.size);
        EXPECT_EQ(c.loadStatus, calc.loadStatus);
        // The 3199-byte file is loaded right after the full one, so GLONASS statuses that were not
        // reset would be caught here.
        EXPECT_EQ(std::vector<int>(32, c.gps ? kSatelliteUsable : kSatelliteNoAlmanac), Statuses(calc, 0, 32));
        EXPECT_EQ(std::vector<int>(24, c.glonass ? kSatelliteUsable : kSatelliteNoAlmanac), Statuses(calc, 32, 24));
    }
}

TEST_F(CalculatorAlmanac, GlonassOnlyFileAndChannels) {
    AlmanacFileBuilder builder;
    builder.withGps = false;
    // Record 4 is satellite 36. The 9 must come back unchanged, which shows that the channel is
    // read from the record and not derived from its position.
    builder.glonass[4].slot = 9;  // the channel field as the receiver gave it
    calc.LoadAlmanac(WriteAlmanac("alm98.123", builder).c_str());
    EXPECT_EQ(kAlmanacLoaded, calc.loadStatus);
    EXPECT_EQ(std::vector<int>(32, kSatelliteNoAlmanac), Statuses(calc, 0, 32));
    EXPECT_EQ(1, calc.GetGlonassChannel(32));
    EXPECT_EQ(9, calc.GetGlonassChannel(36));
    EXPECT_EQ(24, calc.GetGlonassChannel(55));
    // GPS indices and indices outside the table give 0 and not an error.
    for (int index : {-1, 0, 31, 56, 1000}) EXPECT_EQ(0, calc.GetGlonassChannel(index)) << index;
    EXPECT_EQ(0, calc.FirstGpsSatellite());
    EXPECT_EQ(1, calc.FirstGlonassSatellite());
    EXPECT_EQ(1, calc.CountSystems());
}

TEST_F(CalculatorAlmanac, RecordsThatFailTheirChecksHaveNoAlmanac) {
    AlmanacFileBuilder builder;
    builder.gps[0].referenceWeek = -1;
    builder.gps[1].eccentricity = 0.5f;
    builder.gps[2].health = 63;
    builder.gps[3].healthWord = 0x20;
    builder.gps[4].sqrtSemiMajorAxis = 0.0;
    builder.glonass[0].almanacDay = 0;
    builder.glonass[1].health = 0;
    builder.glonass[2].slot = 30;
    calc.LoadAlmanac(WriteAlmanac("mixed", builder).c_str());
    EXPECT_EQ(kAlmanacLoaded, calc.loadStatus);
    std::vector<int> gps = Statuses(calc, 0, 6);
    // 2 is no almanac, 5 is unhealthy and disabled, 0 is usable. Values out of range give 2,
    // whereas either health field gives 5.
    EXPECT_EQ((std::vector<int>{2, 2, 5, 5, 2, 0}), gps);
    EXPECT_EQ((std::vector<int>{2, 5, 2, 0}), Statuses(calc, 32, 4));
    // Satellites marked 5 are passed over as well as those marked 2, so index 5 is the first
    // usable one and is reported as number 6.
    EXPECT_EQ(6, calc.FirstGpsSatellite());
    EXPECT_EQ(4, calc.FirstGlonassSatellite());
    EXPECT_EQ(2, calc.CountSystems());
    EXPECT_EQ(1069, calc.gpsAlmanac[5].almanacWeek) << "the week resolved at load time";
}

TEST_F(CalculatorAlmanac, SatelliteStatesKeepTheUnhealthyMark) {
    AlmanacFileBuilder builder;
    builder.gps[6].health = 63;
    calc.LoadAlmanac(WriteAlmanac("states", builder).c_str());
    EXPECT_EQ(kSatelliteUnhealthyDisabled, calc.satStatus[6]);
    EXPECT_FALSE(calc.IsUsable(6));
    // Number 7 is index 6, and 0 means enable. An unhealthy satellite has its own enabled and
    // disabled states, so switching it on and off does not lose the health mark.
    EXPECT_EQ(1, calc.SetSatelliteState(7, 0));
    EXPECT_EQ(kSatelliteUnhealthyEnabled, calc.satStatus[6]);
    EXPECT_TRUE(calc.IsUsable(6));
    EXPECT_EQ(1, calc.SetSatelliteState(7, 1));
    EXPECT_EQ(kSatelliteUnhealthyDisabled, calc.satStatus[6]);

    EXPECT_EQ(1, calc.SetSatelliteState(1, 1));
    EXPECT_EQ(kSatelliteDisabled, calc.satStatus[0]);
    EXPECT_EQ(2, calc.FirstGpsSatellite());
    EXPECT_EQ(1, calc.SetSatelliteState(56, 1));
    EXPECT_EQ(kSatelliteDisabled, calc.satStatus[55]);

    for (int number : {0, 57, -1}) EXPECT_EQ(0, calc.SetSatelliteState(number, 1)) << number;
    EXPECT_EQ(0, calc.SetSatelliteState(2, 2)) << "only 0 and 1 are states";
    EXPECT_EQ(kSatelliteUsable, calc.satStatus[1]);

    builder.withGps = false;
    // The new load replaces the disabled state of satellite 1 with no almanac, and from there it
    // cannot be enabled.
    calc.LoadAlmanac(WriteAlmanac("glonass", builder).c_str());
    EXPECT_EQ(0, calc.SetSatelliteState(1, 0)) << "no almanac";
    EXPECT_EQ(kSatelliteNoAlmanac, calc.satStatus[0]);
}

TEST_F(CalculatorAlmanac, FailedLoadsKeepThePreviousPath) {
    AlmanacFileBuilder builder;
    std::string good = WriteAlmanac("alm03.195", builder);
    calc.LoadAlmanac(good.c_str());
    EXPECT_EQ(good, calc.almanacFile);
    // A failed load clears the satellites but not the path, which goes on naming the last file
    // that loaded.
    calc.LoadAlmanac(WriteFile("short", std::vector<unsigned char>(500, 0)).c_str());
    EXPECT_EQ(kAlmanacTooShort, calc.loadStatus);
    EXPECT_EQ(good, calc.almanacFile);
    EXPECT_EQ(std::vector<int>(56, kSatelliteNoAlmanac), Statuses(calc, 0, 56));
    calc.LoadAlmanac(dir.Path("no such file").c_str());
    EXPECT_EQ(kAlmanacOpenFailed, calc.loadStatus);
    calc.LoadAlmanac(nullptr);
    EXPECT_EQ(kAlmanacOpenFailed, calc.loadStatus);
    // Whether a directory fails on opening or on reading depends on the platform, so only the
    // absence of success is required.
    calc.LoadAlmanac(dir.Dir().c_str());
    EXPECT_NE(kAlmanacLoaded, calc.loadStatus) << "a directory is no almanac";
    EXPECT_EQ(good, calc.almanacFile);
}

TEST_F(CalculatorAlmanac, LongPathsAreCutTo260Characters) {
    AlmanacFileBuilder builder;
    std::string path = WriteAlmanac("alm03.195", builder);
    std::string padded = path;
    // The same file through a path of more than 260 characters ("./"
    // segments), where the platform allows it.
    size_t slash = padded.find_last_of("/\\");
    std::string separator(1, padded[slash]);
    std::string segments;
    while (segments.size() < 300) segments += "." + separator;
    // Segments that stay in the same directory lengthen the path without changing the file it
    // leads to.
    padded.insert(slash + 1, segments);
    calc.LoadAlmanac(padded.c_str());
    // A platform that refuses such a long path makes the load fail, and then there is nothing to
    // compare.
    if (calc.loadStatus == kAlmanacLoaded) {
        EXPECT_EQ(260u, std::string(calc.almanacFile).size());
        EXPECT_EQ(padded.substr(0, 260), calc.almanacFile);
    }
}

TEST_F(CalculatorAlmanac, LoadingRunsUnderTheQuietErrorMode) {
    CountingHost host;
    SetPlannerHost(&host);
    AlmanacFileBuilder builder;
    calc.LoadAlmanac(WriteAlmanac("quiet", builder).c_str());
    calc.LoadAlmanac(dir.Path("missing").c_str());
    // The host is a local object, so it is unregistered before it goes out of scope.
    SetPlannerHost(nullptr);
    // One load succeeds and one fails, and both must switch the mode and restore it.
    EXPECT_EQ(2, host.quiet);
    EXPECT_EQ(2, host.restored);
    EXPECT_EQ(77u, host.lastRestored);
}

TEST_F(CalculatorAlmanac, GpsAlmanacAge) {
    // Almanac of week 1069 (almanac week 45 resolved) at toa 61440 s.
    AlmanacFileBuilder builder;
    builder.withGlonass = false;
    calc.LoadAlmanac(WriteAlmanac("age", builder).c_str());
    // Week 1069 begins on Sunday 2 July 2000; toa 61440 s = 17:04:00.
    struct Case { int day, month, year, age; } cases[] = {
        {2, 7, 2000, 0},    // -61440 s truncates toward zero
        {3, 7, 2000, 0},    // 24960 s
        {4, 7, 2000, 1},
        {1, 7, 2000, -1},   // -147840 s
        {31, 8, 2000, 59},
        {1, 9, 2000, 60},
        {2, 9, 2000, 61},
        {4, 5, 2000, -59},
        {2, 5, 2000, -61}};
    // Whole days from toa to the start of the interval, cut toward zero. 1 September is 61 days
    // after the start of the week, less 61440 s, which is 60.29 and so 60. 2 May is -61.71 and so
    // -61.
    for (const Case& c : cases) {
        EXPECT_EQ(c.age, calc.GpsAlmanacAgeDays(IntervalOn(c.day, c.month, c.year)))
            << c.day << "." << c.month << "." << c.year;
    }
    EXPECT_EQ(0, calc.GlonassAlmanacAgeDays(IntervalOn(1, 9, 2000))) << "no GLONASS almanac";
    // The limit itself still counts as current: 60 days gives 0, 61 gives 1 and -61 gives -1.
    EXPECT_EQ(0, calc.CheckAlmanacAge(IntervalOn(1, 9, 2000), 60));
    EXPECT_EQ(1, calc.CheckAlmanacAge(IntervalOn(2, 9, 2000), 60));
    EXPECT_EQ(-1, calc.CheckAlmanacAge(IntervalOn(2, 5, 2000), 60));

    // The first usable satellite decides.
    for (int prn = 1; prn <= 32; ++prn) calc.SetSatelliteState(prn, 1);
    // The same date gave 61 before. With no usable satellite left there is nothing to measure
    // from, and the age is 0.
    EXPECT_EQ(0, calc.GpsAlmanacAgeDays(IntervalOn(2, 9, 2000)));
}

TEST_F(CalculatorAlmanac, GlonassAlmanacAgeWrapsAroundThePeriod) {
    AlmanacFileBuilder builder;
    builder.withGps = false;
    builder.glonass[0].almanacDay = 1460;
    calc.LoadAlmanac(WriteAlmanac("glo", builder).c_str());
    // 2 January 2000 is day 1 of the period counted from 0.
    EXPECT_EQ(3, calc.GlonassAlmanacAgeDays(IntervalOn(2, 1, 2000)));
    EXPECT_EQ(0, calc.GlonassAlmanacAgeDays(IntervalOn(30, 12, 1999)));
    EXPECT_EQ(-10, calc.GlonassAlmanacAgeDays(IntervalOn(20, 12, 1999)));
    calc.SetSatelliteState(33, 1);  // slot 2 (day 100) decides now
    EXPECT_EQ(-39, calc.GlonassAlmanacAgeDays(IntervalOn(1, 3, 2000))) << "day 60 of 2000, plus 1, minus 100";
    // 1 February is day 32, and 32 - 100 = -68 is beyond the limit on the early side. 1 July is
    // day 183, and 83 is beyond it on the late side.
    EXPECT_EQ(-1, calc.CheckAlmanacAge(IntervalOn(1, 2, 2000), 60));
    EXPECT_EQ(1, calc.CheckAlmanacAge(IntervalOn(1, 7, 2000), 60));
}
