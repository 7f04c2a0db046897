// The conversion job's slots, called through the interface the converter
// program holds. Runs that Start sets off are the tests' own, so that only
// the job object is under test here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "header_records.h"
#include "rinex_data_conver.h"
#include "test_files.h"

namespace {
// Stands in for the conversion run and reports 1 at once, so progress, results and status change
// only through the calls a test makes itself.
int RunNothing(RinexDataConverA&) { return 1; }

// A job whose Start only prepares; `api` is what the converter program sees.
struct JobUnderTest {
    // The reference is bound to the job declared before it, so tests can call the interface slots
    // through `api` and reach members such as MarkProduced or MetData through `job` on the same
    // object.
    RinexDataConverA job{RunNothing};
    RinexBaseA& api = job;
};

// The text a group holds for a file name that was not given. It is an ordinary string in the slot,
// so it differs from an empty name, which the tests below tell apart.
const std::string kPlaceholder = "<GenerationNameFile>";
}  // namespace

TEST(RinexJob, NewJobHasTheDefaults) {
    JobUnderTest t;
    RinexBaseA& api = t.api;
    EXPECT_TRUE(t.job.LocksReady());
    // -1 is the status before there is a result. Since 0 is a status that can be set, a new job
    // must not start with it.
    EXPECT_EQ(-1, api.GetStatus());
    EXPECT_STREQ("", api.GetStatusText());
    EXPECT_EQ(0, api.GetAbort());
    // The out-variables start with values that differ from the expected ones, so a getter that
    // writes nothing fails the test.
    int group = -5;
    float percent = -5.0f;
    api.GetGroupProgress(&group, &percent);
    EXPECT_EQ(0, group);
    EXPECT_EQ(0.0f, percent);
    EXPECT_EQ(0.0f, api.GetTotalProgress());
    EXPECT_EQ(1, api.GetUseGps());
    EXPECT_EQ(1, api.GetUseGlonass());
    EXPECT_EQ(kRinexToRaw, api.GetDirection());
    EXPECT_EQ(0, api.GetGroupCount());

    // Each flag starts as the opposite of what is expected, which proves that all three are
    // written, the zeros included.
    int always = 0, ask = 9, never = 9;
    api.GetOverwriteMode(&always, &ask, &never);
    EXPECT_EQ(1, always);
    EXPECT_EQ(0, ask);
    EXPECT_EQ(0, never);

    int raw[3] = {};
    api.GetMakeRaw(&raw[0], &raw[1], &raw[2]);
    EXPECT_THAT(raw, testing::Each(1));
    int rinex[4] = {};
    api.GetMakeRinex(&rinex[0], &rinex[1], &rinex[2], &rinex[3]);
    EXPECT_THAT(rinex, testing::Each(1));

    // An empty queue returns 0 and leaves the caller's buffer alone, so the return value has to be
    // checked before the line is used.
    char line[8] = "x";
    EXPECT_EQ(0, api.PopMessage(line, sizeof line));
    EXPECT_STREQ("x", line);
}

TEST(RinexJob, NewJobHoldsTheDefaultHeaderData) {
    // The clock is read before the job is built and again in the check below. The default sample
    // time must lie between the two readings, which holds even if a second passes in between.
    int32_t before = CurrentUnixTime32();
    RinexDataConverA job(RunNothing);
    // The wet delay starts at -1 because its default is 0; a start value of 0 would hide a getter
    // that skips it.
    float pressure = 0, dry = 0, humidity = 0, wetDelay = -1;
    int32_t time = 0;
    char station[8] = "x", comments[8] = "x", agency[8] = "x";
    job.GetMetAdditionalData(&pressure, &dry, &humidity, &wetDelay, &time, station, comments,
                             agency, 8);
    EXPECT_EQ(1010.0f, pressure);
    EXPECT_EQ(20.0f, dry);
    EXPECT_EQ(50.0f, humidity);
    EXPECT_EQ(0.0f, wetDelay);
    EXPECT_LE(before, time);
    EXPECT_LE(time, CurrentUnixTime32());
    EXPECT_STREQ("", station);
    EXPECT_STREQ("", comments);
    EXPECT_STREQ("", agency);
    // One default sample exists from the beginning. The meteorological getter and setter work on
    // this first sample, so the list must not start empty.
    EXPECT_EQ(1u, job.MetData().samples.size());
    EXPECT_EQ("", job.ObsData().stationName);
    EXPECT_EQ(0, job.ObsData().allOptionalHeaders);
    EXPECT_EQ("", job.NavData().comments);
}

TEST(RinexJob, StatusTextIsCutAt519Characters) {
    JobUnderTest t;
    std::string text(600, 'a');
    // Marks the edge of the cut: index 518 is the last character kept and index 519 the first one
    // dropped. With 'a' everywhere, the comparison could not tell which end was cut.
    text[518] = 'b';
    text[519] = 'c';
    t.api.SetStatus(717, text.c_str());
    EXPECT_EQ(717, t.api.GetStatus());
    std::string got = t.api.GetStatusText();
    EXPECT_EQ(519u, got.size());
    EXPECT_EQ(text.substr(0, 519), got);

    // A null text is stored as an empty one, and the long text from before must not show through.
    t.api.SetStatus(0, nullptr);
    EXPECT_EQ(0, t.api.GetStatus());
    EXPECT_STREQ("", t.api.GetStatusText());
}

TEST(RinexJob, StatusTextCopyStaysUntilTheNextCall) {
    JobUnderTest t;
    t.api.SetStatus(1, "first");
    const char* text = t.api.GetStatusText();
    // GetStatusText hands out a copy, so a later SetStatus does not change the text behind a
    // pointer the caller already holds. The next GetStatusText call may replace that copy, so the
    // old pointer is not used after it.
    t.api.SetStatus(2, "second");
    EXPECT_STREQ("first", text);
    EXPECT_STREQ("second", t.api.GetStatusText());
}

TEST(RinexJob, OverwriteModeFromOneHotFlags) {
    // The flags are tested in the order always, ask, never, and the first that equals 1 decides.
    // In {0, 0, 2, 1, 2} ask is 2 and does not count, so never is taken; in {0, 0, 1, 1, 1} ask
    // comes before never.
    struct Case {
        int before;  // mode set first, as one-hot flags below
        int always, ask, never;
        int mode;    // expected: 0 always, 1 ask, 2 never
    } cases[] = {
        {2, 0, 0, 0, 2},  // nothing set: unchanged
        {1, 0, 0, 0, 1},
        {2, 1, 1, 1, 0},  // always wins
        {0, 0, 2, 1, 2},  // only exactly 1 counts
        {0, 0, 1, 0, 1},
        {0, 0, 1, 1, 1},
        {1, -1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        JobUnderTest t;
        // Brings the job to a known mode first. Exactly one comparison is true, so before = 2
        // passes 0, 0, 1 and selects never.
        t.api.SetOverwriteMode(c.before == 0, c.before == 1, c.before == 2);
        t.api.SetOverwriteMode(c.always, c.ask, c.never);
        // The value 7 is neither 0 nor 1, so a flag the getter leaves out is noticed.
        int flags[3] = {7, 7, 7};
        t.api.GetOverwriteMode(&flags[0], &flags[1], &flags[2]);
        // Exactly the flag at index c.mode must read 1 and the other two 0, so the getter reports
        // one mode even when several flags were passed in.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == c.mode ? 1 : 0, flags[i])
                << "set " << c.always << c.ask << c.never << " after mode " << c.before;
    }
}

TEST(RinexJob, OptionsReadBackAsSet) {
    JobUnderTest t;
    RinexBaseA& api = t.api;
    api.SetDirection(kRawToRinex);
    api.SetUseGps(0);
    // 5 here and 3 below come back as given: these options are stored as plain integers and not
    // reduced to 0 or 1, unlike the overwrite flags.
    api.SetUseGlonass(5);
    api.SetMakeRaw(0, 1, 0);
    api.SetMakeRinex(1, 0, 3, 0);
    api.SetAbort(1);
    EXPECT_EQ(kRawToRinex, api.GetDirection());
    EXPECT_EQ(0, api.GetUseGps());
    EXPECT_EQ(5, api.GetUseGlonass());
    EXPECT_EQ(1, api.GetAbort());
    int b, e, s;
    api.GetMakeRaw(&b, &e, &s);
    EXPECT_EQ(0, b);
    EXPECT_EQ(1, e);
    EXPECT_EQ(0, s);
    int obs, nav, glonassNav, met;
    api.GetMakeRinex(&obs, &nav, &glonassNav, &met);
    EXPECT_EQ(1, obs);
    EXPECT_EQ(0, nav);
    EXPECT_EQ(3, glonassNav);
    EXPECT_EQ(0, met);
    // Null out-parameters are skipped.
    api.GetMakeRaw(nullptr, nullptr, nullptr);
    api.GetMakeRinex(nullptr, nullptr, nullptr, nullptr);
    api.GetOverwriteMode(nullptr, nullptr, nullptr);
    api.GetGroupProgress(nullptr, nullptr);
    api.GetProgress(nullptr);
}

// ---- File groups ----

TEST(RinexJobGroups, AddGroupFillsTheOtherNamesWithPlaceholders) {
    JobUnderTest t;
    // The empty output name leaves the placeholder in the first output slot, while a name that is
    // given replaces it, as the second group shows.
    ASSERT_EQ(1, t.api.AddGroup("C:\\D\\SITE1230.obs", ""));
    ASSERT_EQ(1, t.api.AddGroup("C:\\D\\SITE1240.obs", "C:\\OUT\\BSITEA05.124"));
    EXPECT_EQ(2, t.api.GetGroupCount());

    char in[4][64], out[4][64];
    // The group slots take arrays of four pointers, one per file, and a single length that applies
    // to all eight buffers.
    char* ins[4] = {in[0], in[1], in[2], in[3]};
    char* outs[4] = {out[0], out[1], out[2], out[3]};
    ASSERT_EQ(1, t.api.GetGroupFiles(0, ins, outs, 64));
    EXPECT_STREQ("C:\\D\\SITE1230.obs", in[0]);
    // AddGroup sets just the first input name, so inputs 1 to 3 hold the placeholder. For outputs
    // the check starts at 0 in this group and at 1 in the next, which has a first output name.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(kPlaceholder, in[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kPlaceholder, out[i]) << "empty output keeps the placeholder";

    ASSERT_EQ(1, t.api.GetGroupFiles(1, ins, outs, 64));
    EXPECT_STREQ("C:\\D\\SITE1240.obs", in[0]);
    EXPECT_STREQ("C:\\OUT\\BSITEA05.124", out[0]);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(kPlaceholder, out[i]);
}

TEST(RinexJobGroups, SetGroupReplacesOnlyTheFirstNames) {
    JobUnderTest t;
    const char* ins[4] = {"b", "e", "s", "ion"};
    const char* outs[4] = {"o", "n", "g", "m"};
    ASSERT_EQ(1, t.api.AddGroupFiles(ins, outs));
    // SetGroup changes the first input and first output; the six other names set through
    // AddGroupFiles must survive it.
    ASSERT_EQ(1, t.api.SetGroup(0, "b2", "o2"));

    char in[4][8], out[4][8];
    char* inBuffers[4] = {in[0], in[1], in[2], in[3]};
    char* outBuffers[4] = {out[0], out[1], out[2], out[3]};
    ASSERT_EQ(1, t.api.GetGroupFiles(0, inBuffers, outBuffers, 8));
    const char* wantIn[4] = {"b2", "e", "s", "ion"};
    const char* wantOut[4] = {"o2", "n", "g", "m"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(wantIn[i], in[i]);
        EXPECT_STREQ(wantOut[i], out[i]);
    }
    char first[8], firstOut[8];
    ASSERT_EQ(1, t.api.GetGroup(0, first, firstOut, 8));
    EXPECT_STREQ("b2", first);
    EXPECT_STREQ("o2", firstOut);
}

TEST(RinexJobGroups, SetGroupFilesReplacesAllEightAndTakesNullAsEmpty) {
    JobUnderTest t;
    ASSERT_EQ(1, t.api.AddGroup("x", "y"));
    const char* ins[4] = {"1", nullptr, "3", "4"};
    // A null entry and a null array both count as empty names. The old "y" and the placeholders
    // are overwritten, not kept.
    ASSERT_EQ(1, t.api.SetGroupFiles(0, ins, nullptr));
    char in[4][32], out[4][32];
    char* inBuffers[4] = {in[0], in[1], in[2], in[3]};
    char* outBuffers[4] = {out[0], out[1], out[2], out[3]};
    ASSERT_EQ(1, t.api.GetGroupFiles(0, inBuffers, outBuffers, 32));
    EXPECT_STREQ("1", in[0]);
    EXPECT_STREQ("", in[1]);
    EXPECT_STREQ("4", in[3]);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ("", out[i]);

    // The two ways to add differ for null: AddGroupFiles stores eight empty names, while AddGroup
    // with null stores an empty first input but keeps the placeholder as first output.
    ASSERT_EQ(1, t.api.AddGroupFiles(nullptr, nullptr));
    ASSERT_EQ(1, t.api.AddGroup(nullptr, nullptr));
    ASSERT_EQ(1, t.api.GetGroupFiles(1, inBuffers, outBuffers, 32));
    for (int i = 0; i < 4; ++i) EXPECT_STREQ("", in[i]);
    ASSERT_EQ(1, t.api.GetGroupFiles(2, inBuffers, outBuffers, 32));
    EXPECT_STREQ("", in[0]);
    EXPECT_EQ(kPlaceholder, out[0]);
}

TEST(RinexJobGroups, BadIndexIsRejectedByEveryGroupSlot) {
    JobUnderTest t;
    t.api.AddGroup("a", "b");
    t.api.AddGroup("c", "d");
    const char* names[4] = {"1", "2", "3", "4"};
    char buffer[8] = "keep";
    // All the pointers share one buffer, so a write by any rejected getter would destroy "keep",
    // which is checked after the loop.
    char* buffers[4] = {buffer, buffer, buffer, buffer};
    // With two groups the valid indices are 0 and 1. Index 2 is the first one past the end, and -1
    // has no special meaning here, unlike in the result getters.
    for (int index : {-1, 2, 3, -100}) {
        EXPECT_EQ(0, t.api.GetGroup(index, buffer, buffer, 8)) << index;
        EXPECT_EQ(0, t.api.SetGroup(index, "z", "z")) << index;
        EXPECT_EQ(0, t.api.GetGroupFiles(index, buffers, buffers, 8)) << index;
        EXPECT_EQ(0, t.api.SetGroupFiles(index, names, names)) << index;
        EXPECT_EQ(0, t.api.RemoveGroup(index)) << index;
    }
    EXPECT_STREQ("keep", buffer);
    EXPECT_EQ(2, t.api.GetGroupCount());
}

TEST(RinexJobGroups, RemoveGroupTakesItFromBothArrays) {
    JobUnderTest t;
    t.api.AddGroup("in0", "out0");
    t.api.AddGroup("in1", "out1");
    t.api.AddGroup("in2", "out2");
    // Removes the middle group so that the last one moves down: index 1 must then give "in2"
    // together with "out2". If one array were left alone, inputs and outputs would no longer
    // belong together.
    ASSERT_EQ(1, t.api.RemoveGroup(1));
    ASSERT_EQ(2, t.api.GetGroupCount());
    char in[8], out[8];
    ASSERT_EQ(1, t.api.GetGroup(1, in, out, 8));
    EXPECT_STREQ("in2", in);
    EXPECT_STREQ("out2", out);
    t.api.RemoveAllGroups();
    EXPECT_EQ(0, t.api.GetGroupCount());
    EXPECT_EQ(0, t.api.GetGroup(0, in, out, 8));
}

TEST(RinexJobGroups, CopiesAreCutToTheBufferLength) {
    JobUnderTest t;
    t.api.AddGroup("ABCDEFGH", "12345678");  // 8 characters each
    // n counts the terminator. Eight characters need n = 9; with n = 8 seven remain, and n = 1
    // leaves room for the terminator alone.
    struct Case {
        int n;
        const char* input;   // expected contents
        const char* output;
    } cases[] = {
        {9, "ABCDEFGH", "12345678"},  // exactly fits
        {8, "ABCDEFG", "1234567"},    // n-1 characters
        {2, "A", "1"},
        {1, "", ""},
    };
    for (const Case& c : cases) {
        char in[16], out[16];
        // Filling with '#' makes writes visible: in[c.n] is the first byte outside the permitted
        // length and must still hold the filler.
        std::memset(in, '#', sizeof in);
        std::memset(out, '#', sizeof out);
        ASSERT_EQ(1, t.api.GetGroup(0, in, out, c.n));
        EXPECT_STREQ(c.input, in) << c.n;
        EXPECT_STREQ(c.output, out) << c.n;
        EXPECT_EQ('#', in[c.n]) << "nothing written beyond n bytes, n = " << c.n;
    }
    // n = 0 writes nothing at all.
    char in[5] = "keep";
    // A length of 0 still returns 1, since the result reports whether the index is valid. The null
    // output pointer is skipped.
    EXPECT_EQ(1, t.api.GetGroup(0, in, nullptr, 0));
    EXPECT_EQ('k', in[0]);
}

// ---- Progress ----

TEST(RinexJobProgress, SetGroupProgressKeepsTheGroupForMinusOne) {
    JobUnderTest t;
    t.api.SetGroupProgress(3, 10.0f);
    // A group of -1 changes the percentage but leaves the current group at 3. It means "keep"
    // here, not "group -1".
    t.api.SetGroupProgress(-1, 40.0f);
    int group = 0;
    float percent = 0.0f;
    t.api.GetGroupProgress(&group, &percent);
    EXPECT_EQ(3, group);
    EXPECT_EQ(40.0f, percent);
    t.api.SetProgress(75.5f);
    t.api.GetProgress(&percent);
    EXPECT_EQ(75.5f, percent);
    // The out-parameters are independent: the group is still delivered when the percentage pointer
    // is null.
    t.api.GetGroupProgress(&group, nullptr);
    EXPECT_EQ(3, group);
}

TEST(RinexJobProgress, TotalProgressWeighsGroupsByInputSize) {
    ScratchDir dir;
    // Sizes 100 and 300 give the groups a quarter and three quarters of the total. With equal
    // sizes, weighing by size and by count would look the same.
    WriteBytes(dir.Path("BSITEA05.001"), std::vector<unsigned char>(100, 1));
    WriteBytes(dir.Path("BSITEA05.002"), std::vector<unsigned char>(300, 1));
    JobUnderTest t;
    t.api.AddGroup(dir.Path("BSITEA05.001").c_str(), "");
    t.api.AddGroup(dir.Path("BSITEA05.002").c_str(), "");
    // A stored total outside 0 to 100 makes GetTotalProgress compute the value from the groups; a
    // stored value inside that range would be returned instead.
    t.api.SetTotalProgress(-1.0f);
    EXPECT_EQ(0.0f, t.api.GetTotalProgress()) << "no weights before Start";

    // The weights come into being with Start, so the groups and their input files must be in place
    // before it.
    ASSERT_EQ(1, t.api.Start(0));
    struct Case {
        int group;
        float percent;
        float total;
    } cases[] = {
        {0, 0.0f, 0.0f},
        {0, 50.0f, 12.5f},     // 50 x 100 / 400
        {1, 50.0f, 62.5f},     // (100 x 100 + 50 x 300) / 400
        {1, 100.0f, 100.0f},
        {2, 0.0f, 100.0f},     // past the last group: all weights done
    };
    for (const Case& c : cases) {
        t.api.SetGroupProgress(c.group, c.percent);
        EXPECT_FLOAT_EQ(c.total, t.api.GetTotalProgress()) << c.group << " " << c.percent;
    }
}

TEST(RinexJobProgress, StoredTotalWithin0To100IsReturnedAsIs) {
    JobUnderTest t;
    t.api.AddGroup("Z:\\no\\such\\file", "");
    ASSERT_EQ(1, t.api.Start(0));
    // Progress of 30 % is set so that a computed total could be told from the stored ones if the
    // unreadable input did carry weight.
    t.api.SetGroupProgress(0, 30.0f);
    // Both ends of the range count as stored values, so 0 and 100 are returned and not recomputed.
    for (float stored : {0.0f, 12.25f, 100.0f}) {
        t.api.SetTotalProgress(stored);
        EXPECT_EQ(stored, t.api.GetTotalProgress());
    }
    // Computed: a group whose input cannot be measured weighs 0, so 30 x 0 / 1.
    for (float computed : {-1.0f, 100.5f, -0.01f}) {
        t.api.SetTotalProgress(computed);
        EXPECT_EQ(0.0f, t.api.GetTotalProgress()) << computed;
    }
}

TEST(RinexJobProgress, GroupsAddedAfterStartHaveNoWeight) {
    ScratchDir dir;
    WriteBytes(dir.Path("B1"), std::vector<unsigned char>(200, 1));
    JobUnderTest t;
    t.api.AddGroup(dir.Path("B1").c_str(), "");
    ASSERT_EQ(1, t.api.Start(0));
    t.api.AddGroup(dir.Path("B1").c_str(), "");
    t.api.AddGroup(dir.Path("B1").c_str(), "");
    t.api.SetTotalProgress(-1.0f);
    // Index 2 is a group added after Start. The 200 bytes of group 0 lie before it and count as
    // done, and the group itself adds nothing: 100 x 200 / 200 = 100.
    t.api.SetGroupProgress(2, 50.0f);
    EXPECT_FLOAT_EQ(100.0f, t.api.GetTotalProgress());
    // Back in the one weighted group the total is 50 x 200 / 200 = 50, so the two late groups do
    // not enlarge the divisor.
    t.api.SetGroupProgress(0, 50.0f);
    EXPECT_FLOAT_EQ(50.0f, t.api.GetTotalProgress());
}

// ---- Results ----

TEST(RinexJobResults, NoResultsBeforeStart) {
    JobUnderTest t;
    t.api.AddGroup("a", "b");
    int raw[3] = {7, 7, 7};
    EXPECT_EQ(0, t.api.GetRawResults(&raw[0], &raw[1], &raw[2], 0));
    // -1 selects the current group, which is 0 in a new job. That group exists, but it has no
    // result word until Start, so this is refused as well.
    EXPECT_EQ(0, t.api.GetRawResults(&raw[0], &raw[1], &raw[2], -1));
    int rinex[4] = {7, 7, 7, 7};
    EXPECT_EQ(0, t.api.GetRinexResults(&rinex[0], &rinex[1], &rinex[2], &rinex[3], 0));
    EXPECT_THAT(raw, testing::Each(7)) << "nothing written";
    EXPECT_THAT(rinex, testing::Each(7)) << "nothing written";
}

TEST(RinexJobResults, StartAllocatesZeroWordsAndGettersMaskTheBits) {
    JobUnderTest t;
    t.api.AddGroup("a", "b");
    t.api.AddGroup("c", "d");
    ASSERT_EQ(1, t.api.Start(0));
    int obs = 7, nav = 7, glonassNav = 7, met = 7;
    ASSERT_EQ(1, t.api.GetRinexResults(&obs, &nav, &glonassNav, &met, 1));
    // OR-ing the four values gives 0 only if each one is 0, and the start value 7 shows that all
    // were written.
    EXPECT_EQ(0, obs | nav | glonassNav | met);

    // Two calls on the same group must add up: both the observation and the meteo bit are expected
    // afterwards, so a later mark does not replace an earlier one.
    t.job.MarkProduced(1, kProducedObservation);
    t.job.MarkProduced(1, kProducedMeteo);
    t.job.MarkProduced(0, kProducedBFile | kProducedSFile);
    t.job.MarkProduced(2, kProducedBFile);  // no such group: ignored
    ASSERT_EQ(1, t.api.GetRinexResults(&obs, &nav, &glonassNav, &met, 1));
    // The getters return the masked bit itself and not 1. Callers have to test for nonzero, as a
    // comparison with 1 would work for the B-file bit alone.
    EXPECT_EQ(0x08, obs);
    EXPECT_EQ(0, nav);
    EXPECT_EQ(0, glonassNav);
    EXPECT_EQ(0x40, met);
    int b = 7, e = 7, s = 7;
    ASSERT_EQ(1, t.api.GetRawResults(&b, &e, &s, 1));
    EXPECT_EQ(0, b | e | s) << "the other direction's bits are 0";
    ASSERT_EQ(1, t.api.GetRawResults(&b, &e, &s, 0));
    EXPECT_EQ(0x01, b);
    EXPECT_EQ(0, e);
    EXPECT_EQ(0x04, s);
}

TEST(RinexJobResults, MinusOneMeansTheCurrentGroup) {
    JobUnderTest t;
    t.api.AddGroup("a", "b");
    t.api.AddGroup("c", "d");
    ASSERT_EQ(1, t.api.Start(0));
    // Just group 1 gets the bit, so reading 0x02 through -1 proves that the group last set by
    // SetGroupProgress is used and not group 0.
    t.job.MarkProduced(1, kProducedEFile);
    t.api.SetGroupProgress(1, 100.0f);
    int b, e = 0, s;
    ASSERT_EQ(1, t.api.GetRawResults(&b, &e, &s, -1));
    EXPECT_EQ(0x02, e);
    t.api.SetGroupProgress(2, 0.0f);  // the current group past the last one
    // The current group may run past the last one, as when a run has ended. -1 then names no group
    // and the getter returns 0.
    EXPECT_EQ(0, t.api.GetRawResults(&b, &e, &s, -1));
}

TEST(RinexJobResults, BadGroupsWriteNothing) {
    JobUnderTest t;
    t.api.AddGroup("a", "b");
    t.api.AddGroup("c", "d");
    ASSERT_EQ(1, t.api.Start(0));
    t.api.AddGroup("added", "after Start");  // has no result word
    // Index 2 is in the group list but was added after Start, so it has no result word; 3 and 100
    // are outside both. -2 shows that -1 is the one negative number with a meaning.
    for (int group : {2, 3, -2, 100}) {
        int raw[3] = {7, 7, 7};
        int rinex[4] = {7, 7, 7, 7};
        EXPECT_EQ(0, t.api.GetRinexResults(&rinex[0], &rinex[1], &rinex[2], &rinex[3], group))
            << group;
        EXPECT_EQ(0, t.api.GetRawResults(&raw[0], &raw[1], &raw[2], group)) << group;
        EXPECT_THAT(raw, testing::Each(7)) << group;
        EXPECT_THAT(rinex, testing::Each(7)) << group;
    }
    t.api.RemoveAllGroups();
    // Group 0 had a result word from Start, so the getter must check the group list too and not
    // just the stored words.
    EXPECT_EQ(0, t.api.GetRawResults(nullptr, nullptr, nullptr, 0))
        << "a group no longer in the job has no results";
}

TEST(RinexJobResults, JobWithoutGroupsHasNoResultForAnyGroup) {
    JobUnderTest t;
    // Start accepts a job without groups. The current group is then 0 with nothing behind it, so
    // -1 fails just as 0 does.
    ASSERT_EQ(1, t.api.Start(0));
    int b, e, s, obs, nav, glonassNav, met;
    for (int group : {-1, 0, 1}) {
        EXPECT_EQ(0, t.api.GetRawResults(&b, &e, &s, group));
        EXPECT_EQ(0, t.api.GetRinexResults(&obs, &nav, &glonassNav, &met, group));
    }
}

// ---- Message queue ----

TEST(RinexJobMessages, PopTakesTheOldestLineFirst) {
    JobUnderTest t;
    EXPECT_EQ(1, t.api.AddMessage("first"));
    // A null message is queued as an empty line and not dropped, so it comes out between the other
    // two and PopMessage returns 1 for it.
    EXPECT_EQ(1, t.api.AddMessage(nullptr));
    EXPECT_EQ(1, t.api.AddMessage("third"));
    char line[520];
    ASSERT_EQ(1, t.api.PopMessage(line, sizeof line));
    EXPECT_STREQ("first", line);
    ASSERT_EQ(1, t.api.PopMessage(line, sizeof line));
    EXPECT_STREQ("", line);
    ASSERT_EQ(1, t.api.PopMessage(line, sizeof line));
    EXPECT_STREQ("third", line);
    EXPECT_EQ(0, t.api.PopMessage(line, sizeof line));
}

TEST(RinexJobMessages, PopWithSmallBuffers) {
    JobUnderTest t;
    t.api.AddMessage("Warning: antenna height has been updated.");
    char line[8] = "keep";
    // With no room for even a terminator, or no buffer at all, the call returns 0 and the line
    // stays queued; the pop with n = 1 below still finds it.
    EXPECT_EQ(0, t.api.PopMessage(line, 0)) << "n = 0 takes nothing";
    EXPECT_EQ(0, t.api.PopMessage(nullptr, 8));
    EXPECT_STREQ("keep", line);
    // One byte holds just the terminator. The line still leaves the queue, so its text is lost to
    // a caller whose buffer is too small.
    ASSERT_EQ(1, t.api.PopMessage(line, 1)) << "n = 1 takes the line";
    EXPECT_STREQ("", line);
    EXPECT_EQ(0, t.api.PopMessage(line, sizeof line)) << "the line is gone";

    t.api.AddMessage("0123456789");
    ASSERT_EQ(1, t.api.PopMessage(line, sizeof line));
    // Eight bytes take seven characters and the terminator; the rest "789" is not kept for a later
    // call.
    EXPECT_STREQ("0123456", line);
}

TEST(RinexJobMessages, ClearEmptiesTheQueue) {
    JobUnderTest t;
    t.api.AddMessage("a");
    t.api.AddMessage("b");
    t.api.ClearMessages();
    char line[4];
    EXPECT_EQ(0, t.api.PopMessage(line, sizeof line));
    // A line added after the clear must come out first, which shows that the queue stays usable
    // and that "a" and "b" are gone.
    t.api.AddMessage("c");
    ASSERT_EQ(1, t.api.PopMessage(line, sizeof line));
    EXPECT_STREQ("c", line);
}

// ---- Header data ----

TEST(RinexJobHeaderData, NavigationDataInAndOut) {
    JobUnderTest t;
    t.api.SetNavAdditionalData("a comment line", "AGENCY");
    char comments[64], agency[5];
    // The length applies to both buffers although `comments` has 64 bytes, so it must be the size
    // of the smaller one. With 5, each text keeps four characters.
    t.api.GetNavAdditionalData(comments, agency, 5);
    EXPECT_STREQ("a co", comments);
    EXPECT_STREQ("AGEN", agency);
    // Null clears the comment and does not keep the old one; the setter replaces both texts on
    // each call.
    t.api.SetNavAdditionalData(nullptr, "X");
    t.api.GetNavAdditionalData(comments, agency, 5);
    EXPECT_STREQ("", comments);
    EXPECT_STREQ("X", agency);
    EXPECT_EQ("X", t.job.NavData().agency);
}

TEST(RinexJobHeaderData, MeteoDataReplacesOnlyTheFirstSample) {
    JobUnderTest t;
    t.api.SetMetAdditionalData(990.5f, -3.25f, 80.0f, 12.0f, 1000000000, "STATION", "comment",
                               "agency");
    // The second call differs in every field and passes an empty comment, so anything left over
    // from the first would show. The sample count must stay at 1, because the setter overwrites
    // and does not append.
    t.api.SetMetAdditionalData(1001.0f, 21.5f, 40.0f, 1.5f, 1100000000, "SITE", "", "AG");
    EXPECT_EQ(1u, t.job.MetData().samples.size());
    float pressure, dry, humidity, wetDelay;
    int32_t time;
    char station[16], comments[16], agency[16];
    t.api.GetMetAdditionalData(&pressure, &dry, &humidity, &wetDelay, &time, station, comments,
                               agency, 16);
    EXPECT_EQ(1001.0f, pressure);
    EXPECT_EQ(21.5f, dry);
    EXPECT_EQ(40.0f, humidity);
    EXPECT_EQ(1.5f, wetDelay);
    EXPECT_EQ(1100000000, time);
    EXPECT_STREQ("SITE", station);
    EXPECT_STREQ("", comments);
    EXPECT_STREQ("AG", agency);
}

TEST(RinexJobHeaderData, MeteoTimeMinusOneIsNow) {
    JobUnderTest t;
    int32_t before = CurrentUnixTime32();
    // A time of -1 is replaced by the current time when the data is set. The clock is read on both
    // sides of the call, and the stored time must lie between the readings.
    t.api.SetMetAdditionalData(1000.0f, 10.0f, 20.0f, 0.0f, -1, "", "", "");
    int32_t after = CurrentUnixTime32();
    int32_t time = 0;
    // Just the time is asked for. The null pointers are skipped, and the length 0 is harmless
    // because no text is copied.
    t.api.GetMetAdditionalData(nullptr, nullptr, nullptr, nullptr, &time, nullptr, nullptr,
                               nullptr, 0);
    EXPECT_LE(before, time);
    EXPECT_LE(time, after);
}

TEST(RinexJobHeaderData, ObservationAndAntennaDataKeepEachOther) {
    JobUnderTest t;
    t.api.SetAntennaData("ANT123", "CHOKE RING", 0.125f, 0.5f, -0.25f, 0.1f, 1.5f);
    t.api.SetObsAdditionalData("CREATOR", "OBSERVING AGENCY", "comment", "MARKER", "12345",
                               "OBSERVER", "RCV9", 1);
    // Antenna and observation data live in one header record but have separate setters. Setting
    // the antenna again after the observation data must change its own fields and leave names such
    // as "CREATOR" as they were.
    t.api.SetAntennaData("ANT124", "DOME", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f);

    char serial[16], type[16];
    float deltaVertical, offsetEast, offsetNorth, radius, slant;
    t.api.GetAntennaData(serial, type, &deltaVertical, &offsetEast, &offsetNorth, &radius, &slant,
                         16);
    EXPECT_STREQ("ANT124", serial);
    EXPECT_STREQ("DOME", type);
    // Five different numbers are used, so two fields swapped between setter and getter would be
    // noticed.
    EXPECT_EQ(1.0f, deltaVertical);
    EXPECT_EQ(2.0f, offsetEast);
    EXPECT_EQ(3.0f, offsetNorth);
    EXPECT_EQ(4.0f, radius);
    EXPECT_EQ(5.0f, slant);

    char creating[16], observing[16], comments[16], name[16], number[16], observer[16],
        receiver[16];
    int all = 0;
    t.api.GetObsAdditionalData(creating, observing, comments, name, number, observer, receiver,
                               &all, 16);
    EXPECT_STREQ("CREATOR", creating);
    EXPECT_STREQ("OBSERVING AGENC", observing) << "cut to n-1 = 15 characters";
    EXPECT_STREQ("comment", comments);
    EXPECT_STREQ("MARKER", name);
    EXPECT_STREQ("12345", number);
    EXPECT_STREQ("OBSERVER", observer);
    EXPECT_STREQ("RCV9", receiver);
    EXPECT_EQ(1, all);
    // Checked on the record itself, since the interface getter does not return this field either;
    // the receiver text set above must not end up in it.
    EXPECT_EQ("", t.job.ObsData().receiverType) << "no slot writes the receiver type";
    EXPECT_EQ("ANT124", t.job.ObsData().antennaSerial);
}
