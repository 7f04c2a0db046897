// The receiver pane's rules: the listing's percentages, a memory dump's
// share per session, and the setup answers and values.
#include "receiver_pane_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Runs tables of cases through the functions behind the pane's progress figures and its receiver
// settings. A listing first gets the number of entries that count, then a percentage for each of
// them; a dump gets the percentage reached at the end of each session. A setup answer is read by
// receiver type within its length. The interval's text, its carried check and its step have to
// agree with one another, since all depend on the precision a receiver type takes.
TEST(ReceiverPaneRules, ListingPercentagesLeaveThePseudoEntriesOut) {
    struct Case {
        int count;
        int type;
        std::vector<int> percents;  // after each entry while it is counted
    };
    const Case cases[] = {
        // Memory-read receiver: almanac and ionosphere end the list.
        {12, 5, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        // The file-system receivers count every entry; the J22 all but one.
        {4, 12, {25, 50, 75, 100}},
        {4, 18, {33, 66, 100}},
        // Nothing to count: 100 at once.
        {2, 5, {}},
    };
    for (const Case& c : cases) {
        const int base = ListingProgressBase(c.count, c.type);
        std::vector<int> shown;
        for (int i = 0; i < c.count; ++i) {
            // Twelve entries of type 5 have a base of 10, so the last two add no figure. Four
            // entries of type 18 have a base of 3, and the second gives 66: the listing cuts
            // fractions off.
            if (i < base) shown.push_back(ListingPercent(i, base));
        }
        EXPECT_EQ(shown, c.percents) << c.count << " entries, type " << c.type;
    }
    // A base of zero or less answers 100 instead of being divided by.
    EXPECT_EQ(ListingPercent(0, 0), 100);
    EXPECT_EQ(ListingPercent(1, -1), 100);
}

TEST(ReceiverPaneRules, DumpSharesFollowTheSessionSizes) {
    // Sessions of 100, 100 and 200 KB: 0-25 %, 25-50 %, 50-100 %.
    const long kb = 1024;
    // The arguments are this session's size, the bytes before it and the whole: (100 + 100) / 400
    // gives 50 for the second session.
    EXPECT_EQ(DumpScale(100 * kb, 0, 400 * kb), 25);
    EXPECT_EQ(DumpScale(100 * kb, 100 * kb, 400 * kb), 50);
    EXPECT_EQ(DumpScale(200 * kb, 200 * kb, 400 * kb), 100);
    // Rounded to the nearest percent, never past the whole.
    EXPECT_EQ(DumpScale(1, 0, 3), 33);
    EXPECT_EQ(DumpScale(2, 0, 3), 67);
    // 300 + 200 of 400 would be 125 percent and is held at 100; a whole of 0 also counts as
    // finished.
    EXPECT_EQ(DumpScale(300, 200, 400), 100);
    EXPECT_EQ(DumpScale(10, 0, 0), 100);
}

TEST(ReceiverPaneRules, SetupAnswersAreReadWithinTheirLength) {
    struct Case {
        const char* what;
        int type;
        const char* answer;
        int length;  // -1: the whole text
        bool read;
        double interval;
        const char* warning;
    };
    // The interval is the eleventh field after the sentence name, and the warning follows three
    // fields later. Taking 7 from the length removes "ON*3C" and the line end, so the answer stops
    // just before the warning.
    const char ihh[] = "$PBVNR,IHH,a,b,c,d,e,f,g,h,i,j,2.5,N,0,0,ON*3C\r\n";
    const Case cases[] = {
        {"handheld, warning on", 15, ihh, -1, true, 2.5, "ON"},
        {"handheld, warning off", 15, "$PBVNR,IHH,a,b,c,d,e,f,g,h,i,j,10,N,0,0,OFF\r\n", -1, true, 10, "OFF"},
        {"handheld, eleven fields", 15, "$PBVNR,IHH,a,b,c,d,e,f,g,h,i,2.5\r\n", -1, false, 0, ""},
        {"handheld, no warning after the fields", 15, "$PBVNR,IHH,a,b,c,d,e,f,g,h,i,j,2.5,N,0,0,O", -1, false, 0,
         ""},
        {"handheld, the warning past the answer's length", 15, ihh, static_cast<int>(std::strlen(ihh)) - 7, false, 0,
         ""},
        {"J16", 7, "$PBVNR,INF,2.5,10\r\n", -1, true, 2.5, ""},
        {"J16, nothing after the prefix", 7, "$PBVNR,INF,", -1, false, 0, ""},
        {"J16, the number past the answer's length", 7, "$PBVNR,INF,5", 11, false, 0, ""},
        {"memory read", 5, "RCI:1.0s ELM:10 REC:Y\r\n", -1, true, 1.0, ""},
        {"memory read, the prefix alone", 5, "RCI:", -1, false, 0, ""},
    };
    for (const Case& c : cases) {
        // A new record for each case, so that no value from an earlier answer can pass for one
        // just read.
        ReceiverSetupReading reading;
        const int length = c.length < 0 ? static_cast<int>(std::strlen(c.answer)) : c.length;
        EXPECT_EQ(ReadReceiverSetup(c.type, c.answer, length, reading), c.read) << c.what;
        // After a refused answer the record's contents are left unchecked.
        if (!c.read) continue;
        EXPECT_DOUBLE_EQ(reading.interval, c.interval) << c.what;
        EXPECT_EQ(reading.kinematicWarning, c.warning) << c.what;
    }
}

TEST(ReceiverPaneRules, IntervalsAreSentWithAPoint) {
    EXPECT_EQ(RecordingIntervalText(5, 2.5), "2.5");
    // A whole number still gets its decimal, except for type 15.
    EXPECT_EQ(RecordingIntervalText(7, 15), "15.0");
    EXPECT_EQ(RecordingIntervalText(15, 2.9), "2") << "the handheld takes whole seconds, truncated";
    EXPECT_EQ(RecordingIntervalText(15, 30), "30");
}

TEST(ReceiverPaneRules, AnIntervalIsCarriedOnlyWhenTheSentenceKeepsIt) {
    struct Case {
        int receiverType;
        double interval;
        bool carried;
    };
    // 1.25 would lose its second decimal and 2.9 would reach type 15 as 2, so neither is carried.
    // 0.1 * 3 is not exactly 0.3 in binary, so the comparison must allow for rounding.
    const Case cases[] = {{5, 2.5, true}, {7, 1.25, false}, {7, 999, true}, {3, 0.1 * 3, true},
                          {15, 2.9, false}, {15, 30, true}};
    for (const Case& c : cases)
        EXPECT_EQ(RecordingIntervalCarried(c.receiverType, c.interval), c.carried) << c.receiverType << " " << c.interval;
    // The step matches the text sent: whole seconds for type 15, tenths for type 7.
    EXPECT_EQ(RecordingIntervalStep(15), 1.0);
    EXPECT_EQ(RecordingIntervalStep(7), 0.1);
}
