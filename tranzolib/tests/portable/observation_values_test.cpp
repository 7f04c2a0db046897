/*
 * Checks conversions of observation values against tables of literal inputs and results. Type
 * names become bit codes, signal-to-noise becomes a strength from 0 to 9, ranges move between time
 * systems, and seconds become metres and back. The tests share no state, so they can run in any
 * order. Paired conversions are also run there and back, which catches a change made to one side
 * alone.
 */
#include "observation_codes.h"
#include "range_conversions.h"

#include <gtest/gtest.h>

TEST(ObsTypeCode, FirstTwoCharactersInAnyCase) {
    // PR, td, HR and ZW reuse codes 1 to 4 of the observation types. L1C still gives 1 because the
    // third character is ignored, while the single X is too short and gives 0.
    struct Case { const char* type; int code; } cases[] = {
        {"L1", 1},   {"l2", 2},   {"C1", 4},  {"c2", 8},  {"P1", 16}, {"P2", 32}, {"D1", 64},
        {"d2", 128}, {"S1", 256}, {"s2", 512}, {"PR", 1}, {"td", 2},  {"HR", 3},  {"ZW", 4},
        {"L1C", 1},  {"L5", 0},   {"X", 0},   {"", 0},    {"T1", 0}};
    for (const Case& c : cases) EXPECT_EQ(c.code, ObsTypeCode(c.type)) << "'" << c.type << "'";
    EXPECT_EQ(0, ObsTypeCode(nullptr));
}

TEST(SignalStrength, ScalesBothWays) {
    struct Case { int snr, strength; } cases[] = {
        {-3, 0}, {0, 0}, {15, 0}, {16, 1}, {20, 1}, {21, 2}, {25, 2}, {26, 3}, {30, 3}, {35, 4},
        {40, 5}, {45, 6}, {46, 7}, {50, 7}, {51, 8}, {55, 8}, {56, 9}, {255, 9}};
    for (const Case& c : cases) EXPECT_EQ(c.strength, SnrToStrength(c.snr)) << "snr " << c.snr;
    EXPECT_EQ(15, StrengthToSnr(0));
    EXPECT_EQ(50, StrengthToSnr(7));
    EXPECT_EQ(60, StrengthToSnr(9));
    // Strength s maps to 15 + 5s, the top of its band: 7 gives 50, and 46 to 50 map back to 7.
    for (int strength = 0; strength <= 9; ++strength)
        EXPECT_EQ(strength, SnrToStrength(StrengthToSnr(strength)));
}

TEST(RangeShift, MovesOnlyTheOtherSystemsSatellites) {
    // PRNs 32 and 33 sit on either side of the boundary between the systems. Seconds and metres
    // move in opposite directions: 0.07 s drops to -12.93 s while 2e7 m grows by 13 light-seconds.
    struct Case { int prn, timeSystem, offset; double seconds, metres; } cases[] = {
        {33, kReceiverGpsTime, 13, 0.07 - 13, 2e7 + 13 * kSpeedOfLight},
        {32, kReceiverGpsTime, 13, 0.07, 2e7},
        {32, kReceiverGlonassTime, 13, 0.07 + 13, 2e7 - 13 * kSpeedOfLight},
        {56, kReceiverGlonassTime, 13, 0.07, 2e7},
        {1, kReceiverGlonassTime, 0, 0.07, 2e7},
        {40, kReceiverGpsTime, 0, 0.07, 2e7}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.seconds, ShiftRangeSeconds(0.07, c.prn, c.timeSystem, c.offset)) << c.prn;
        EXPECT_DOUBLE_EQ(c.metres, ShiftRangeMetres(2e7, c.prn, c.timeSystem, c.offset)) << c.prn;
    }
}

TEST(RangeAndCode, ConvertWithClockAndCorrection) {
    EXPECT_EQ(0, CodeFromRange(0.00005, 0, 0)) << "no measurement";
    // Adding the clock would make this range positive, 0.0009 s, yet the result stays 0.
    EXPECT_EQ(0, CodeFromRange(-0.0001, 1e-3, 5));
    // The clock is added in seconds before scaling, and the correction is taken off in metres
    // afterwards.
    EXPECT_DOUBLE_EQ(0.071 * 299792458.0 - 10, CodeFromRange(0.07, 1e-3, 10));
    EXPECT_DOUBLE_EQ(2e7 / 299792458.0, RangeFromCode(2e7, 0));
    EXPECT_DOUBLE_EQ((2e7 - 1e-3 * 299792458.0) / 299792458.0, RangeFromCode(2e7, 1e-3));
    EXPECT_EQ(0, RangeFromCode(0, 1e-3)) << "0 stays 0";
    EXPECT_DOUBLE_EQ(1e-6 / 299792458.0, RangeFromCode(1e-6, 1)) << "no clock on a null code";
    // A round trip with the clock.
    double range = 0.0712345;
    EXPECT_NEAR(range, RangeFromCode(CodeFromRange(range, 2e-4, 0), 2e-4), 1e-15);
}
