/*
 * Pins down the byte layout, default values and copy behaviour of the header records, so that a
 * changed field or constructor shows up here.
 */
#include "header_records.h"

#include <gtest/gtest.h>

#include <cstddef>

// Five fields of four bytes without padding. Reordering them or widening time would break any code
// that treats the record as raw bytes.
TEST(DataMetCurrent, LayoutIsTwentyBytesInFieldOrder) {
    EXPECT_EQ(20u, sizeof(dataMetCurrent));
    EXPECT_EQ(0u, offsetof(dataMetCurrent, pressure));
    EXPECT_EQ(4u, offsetof(dataMetCurrent, dryTemperature));
    EXPECT_EQ(8u, offsetof(dataMetCurrent, humidity));
    EXPECT_EQ(12u, offsetof(dataMetCurrent, zenithWetDelay));
    EXPECT_EQ(16u, offsetof(dataMetCurrent, time));
}

TEST(MetAdditionalData, DefaultHoldsOneDefaultSampleStampedNow) {
    // The clock may tick while the record is built, so the stamp is checked against readings taken
    // on both sides rather than one value.
    int32_t before = CurrentUnixTime32();
    MetAdditionalData met;
    int32_t after = CurrentUnixTime32();
    // Stops the test if the list is empty, because samples[0] would then be out of bounds.
    ASSERT_EQ(1u, met.samples.size());
    const dataMetCurrent& s = met.samples[0];
    EXPECT_FLOAT_EQ(1010.0f, s.pressure);
    EXPECT_FLOAT_EQ(20.0f, s.dryTemperature);
    EXPECT_FLOAT_EQ(50.0f, s.humidity);
    EXPECT_FLOAT_EQ(0.0f, s.zenithWetDelay);
    EXPECT_GE(s.time, before);
    EXPECT_LE(s.time, after);
    EXPECT_TRUE(met.stationName.empty() && met.comments.empty() && met.agency.empty());
}

TEST(MetAdditionalData, AssignmentReplacesSamplesInOrder) {
    MetAdditionalData three;
    three.stationName = "ST";
    three.samples = {dataMetCurrent(1, 2, 3, 4, 5), dataMetCurrent(6, 7, 8, 9, 10),
                     dataMetCurrent(11, 12, 13, 14, 15)};
    MetAdditionalData one;
    // The target already holds its default sample, so a count of 3 rather than 4 shows that
    // assignment replaces and does not append.
    one = three;
    ASSERT_EQ(3u, one.samples.size());
    EXPECT_EQ(5, one.samples[0].time);
    EXPECT_EQ(10, one.samples[1].time);
    EXPECT_EQ(15, one.samples[2].time);
    EXPECT_EQ("ST", one.stationName);
    const MetAdditionalData& alias = one;
    one = alias;  // assignment to itself leaves the record as it was
    EXPECT_EQ(3u, one.samples.size());
}

TEST(ObsAdditionalData, DefaultsAndCopyKeepReceiverTypeEmpty) {
    ObsAdditionalData obs;
    EXPECT_EQ(0, obs.allOptionalHeaders);
    EXPECT_FLOAT_EQ(0.0f, obs.slantDistance);
    obs.stationName = "MARK";
    obs.radius = 0.12f;
    ObsAdditionalData copy = obs;
    EXPECT_EQ("MARK", copy.stationName);
    EXPECT_FLOAT_EQ(0.12f, copy.radius);
    EXPECT_TRUE(copy.receiverType.empty());
}

TEST(CString4, DefaultEmptyAndCopiesFourNames) {
    CString4 group;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(group[i].empty());
    // Filling the first and last slots shows that a copy covers the whole group.
    group[0] = "a.obs";
    group[3] = "a.met";
    CString4 copy = group;
    EXPECT_EQ("a.obs", copy[0]);
    EXPECT_EQ("a.met", copy[3]);
}
