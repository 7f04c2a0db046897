// What the start-up reads from text: the command-line destination and its
// log, the saved window placement, the locale's digit grouping.
#include <gtest/gtest.h>

#include <string>

#include "destination_path.h"
#include "number_grouping.h"
#include "main_frame_placement.h"

// Runs start-up texts through their parsers and compares the values that come out. A command line
// becomes a destination, and that result, not the raw text, is then used to build the log's path.
// Window placement and digit grouping are parsed separately and share nothing with it.
TEST(Destination, OneTrailingBackslashAndOnePairOfQuotesGo) {
    struct Case {
        const char* commandLine;
        const char* destination;
        const char* log;
    };
    const Case cases[] = {
        {"C:\\", "C:\\", "C:\\DOWNLOAD.LOG"},
        {"C:\\DATA\\", "C:\\DATA", "C:\\DATA\\DOWNLOAD.LOG"},
        {"C:\\DATA", "C:\\DATA", "C:\\DATA\\DOWNLOAD.LOG"},
        {"C:\\DATA\\\\", "C:\\DATA\\", "C:\\DATA\\DOWNLOAD.LOG"},
        {"\"C:\\My Data\\\"", "C:\\My Data", "C:\\My Data\\DOWNLOAD.LOG"},
        {"\"C:\\My Data\"", "C:\\My Data", "C:\\My Data\\DOWNLOAD.LOG"},
    };
    for (const Case& c : cases) {
        std::string destination = DestinationFromCommandLine(c.commandLine);
        EXPECT_EQ(destination, c.destination) << c.commandLine;
        EXPECT_EQ(DownloadLogPath(destination), c.log) << c.commandLine;
    }
}

TEST(MainFramePlacement, AppliesOnlyWithAllFiveNumbers) {
    struct Case {
        const char* text;
        bool applies;
        int left, top, width, height, show;
    };
    // The text holds edges, not sizes: 810 - 10 gives width 800, and 100 - (-5) gives 105.
    const Case cases[] = {
        {"10,20,810,620,2", true, 10, 20, 800, 600, 1},  // 2 is neither normal nor maximised
        {"10,20,810,620,3", true, 10, 20, 800, 600, 3},
        {"-5,0,100,50,1", true, -5, 0, 105, 50, 1},
        {"10,20,810,620", false, 0, 0, 0, 0, 0},
        {"10,20,810,620,x", false, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MainFramePlacement placement;
        // A mark to show that a refused text leaves the caller's placement untouched.
        placement.left = 99;
        EXPECT_EQ(ParseMainFramePlacement(c.text, placement), c.applies) << c.text;
        if (!c.applies) {
            EXPECT_EQ(placement.left, 99) << c.text;
            continue;
        }
        EXPECT_EQ(placement.left, c.left) << c.text;
        EXPECT_EQ(placement.top, c.top) << c.text;
        EXPECT_EQ(placement.width, c.width) << c.text;
        EXPECT_EQ(placement.height, c.height) << c.text;
        EXPECT_EQ(placement.show, c.show) << c.text;
    }
}

TEST(NumberGrouping, LocaleTextBecomesTheFormatRecordsNumber) {
    struct Case {
        const char* text;
        unsigned grouping;
    };
    // The digits are joined and a closing 0 is dropped; without that 0 the number gains one, so
    // "3;0" is 3 but "3" is 30.
    const Case cases[] = {{"3;0", 3}, {"3;2;0", 32}, {"3", 30}, {"0;0", 0}, {"", 0}, {"3;2", 320}};
    for (const Case& c : cases) EXPECT_EQ(GroupingFromLocaleText(c.text), c.grouping) << c.text;
    // And back, for the byte counts that take the locale's form.
    for (const Case& c : {cases[0], cases[1], cases[2], cases[5]}) {
        // "0;0" and the empty text are left out here, because both become 0 and 0 goes back to the
        // empty text only.
        EXPECT_EQ(GroupingFromLocaleText(LocaleTextFromGrouping(c.grouping)), c.grouping) << c.text;
    }
    EXPECT_EQ(LocaleTextFromGrouping(32), "3;2;0");
    EXPECT_EQ(LocaleTextFromGrouping(0), "");
}
