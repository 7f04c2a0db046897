// The raw-to-RINEX run's rules without a job: satellite systems, wanted
// outputs, overwrite flags, the progress threshold and the sets converted.
#include "raw_conversion_run.h"

#include <gtest/gtest.h>

#include <vector>

// Starts from default options, where the make flags are set, so each 0 in the table was cleared by
// the rule. Observations need at least one system, each navigation output needs its own, and met
// output depends on neither.
TEST(RawRunRules, SystemRulesClearWhatNoSystemCanMake) {
    struct Case {
        int useGps, useGlonass;
        int obs, nav, glonassNav, met;
    } cases[] = {
        {1, 1, 1, 1, 1, 1},
        {0, 1, 1, 0, 1, 1},
        {1, 0, 1, 1, 0, 1},
        {0, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        RawRunOptions options;
        options.useGps = c.useGps;
        options.useGlonass = c.useGlonass;
        const RawRunOptions ruled = WithSystemRules(options);
        EXPECT_EQ(c.obs, ruled.makeObs) << c.useGps << c.useGlonass;
        EXPECT_EQ(c.nav, ruled.makeNav) << c.useGps << c.useGlonass;
        EXPECT_EQ(c.glonassNav, ruled.makeGlonassNav) << c.useGps << c.useGlonass;
        EXPECT_EQ(c.met, ruled.makeMet) << c.useGps << c.useGlonass;
    }
}

// Each refused output fails for a different reason: the GLONASS navigation file has no name, the
// met flag is off, and later navigation loses its system.
TEST(RawRunRules, AnOutputIsWantedWhenMadeNamedAndItsSystemUsed) {
    RawRunSet set;
    set.obsFile = "O";
    set.navFile = "N";
    set.glonassNavFile = "";
    set.metFile = "M";
    RawRunOptions options;
    options.makeMet = 0;
    RawRunWanted wanted = WantedOutputs(set, options);
    EXPECT_TRUE(wanted.obs);
    EXPECT_TRUE(wanted.nav);
    EXPECT_FALSE(wanted.glonassNav) << "no name";
    EXPECT_FALSE(wanted.met) << "not made";
    options.useGps = 0;  // make flag left set: the system alone decides
    EXPECT_FALSE(WantedOutputs(set, options).nav);
}

// The array starts at -1, so a flag the function did not write cannot pass for a 0. Indexes
// outside 0 to 2 return false, and callers must then not count on the flags.
TEST(RawRunRules, OverwriteIndexGivesOneHotFlagsOrNone) {
    int flags[3] = {-1, -1, -1};
    ASSERT_TRUE(OverwriteFlags(0, flags));
    EXPECT_EQ(std::vector<int>({1, 0, 0}), std::vector<int>(flags, flags + 3));
    ASSERT_TRUE(OverwriteFlags(1, flags));
    EXPECT_EQ(std::vector<int>({0, 1, 0}), std::vector<int>(flags, flags + 3));
    ASSERT_TRUE(OverwriteFlags(2, flags));
    EXPECT_EQ(std::vector<int>({0, 0, 1}), std::vector<int>(flags, flags + 3));
    EXPECT_FALSE(OverwriteFlags(3, flags)) << "the empty fourth entry";
    EXPECT_FALSE(OverwriteFlags(-1, flags)) << "nothing selected";
}

// The change has to exceed one point: 0.5 to 1.4 is too little, 0.5 to 1.6 is enough, and exactly
// 1.0 is not. The distance counts in both directions, so a fall from 50 to 10 is shown as well.
TEST(RawRunRules, ProgressMovesRowOneOnlyByMoreThanOnePoint) {
    EXPECT_FALSE(ProgressMoved(0.5f, 1.4f));
    EXPECT_TRUE(ProgressMoved(0.5f, 1.6f));
    EXPECT_FALSE(ProgressMoved(0.0f, 1.0f));
    EXPECT_TRUE(ProgressMoved(50.0f, 10.0f)) << "a new group starts low again";
}

// The caret line is used only when nothing is selected, which is why caret 0 is missing from the
// first result. A caret of -1 means there is no line, and nothing is converted.
TEST(RawRunRules, SelectedLinesAscendingElseTheCaretLine) {
    EXPECT_EQ(std::vector<int>({1, 3, 4}), SetIndexesToConvert({4, 1, 3}, 0));
    EXPECT_EQ(std::vector<int>({2}), SetIndexesToConvert({}, 2));
    EXPECT_TRUE(SetIndexesToConvert({}, -1).empty());
}
