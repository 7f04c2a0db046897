// The log's start line: ctime's 24 characters and CR LF, a fresh file per
// start.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "start_log.h"
#include "test_files.h"

// ctime gives 24 characters and a line feed; the line drops that line feed and adds CR LF, making
// 26. The text is compared with ctime's own because it depends on the local time zone.
TEST(StartLog, LineIsCtimeTextEndingInCrLf) {
    std::time_t when = 1458900000;  // a fixed moment
    std::string line = StartLogLine(when);
    ASSERT_EQ(line.size(), 26u);
    std::string ctimeText = std::ctime(&when);
    EXPECT_EQ(line.substr(0, 24), ctimeText.substr(0, 24));
    EXPECT_EQ(line.substr(24), "\r\n");
}

// A size of 26 also proves that the older lines are gone, not just followed by a new one.
TEST(StartLog, EveryStartLeavesExactlyOneLine) {
    ScratchDir dir;
    std::string path = dir.Path("TRANZO.LOG");
    WriteText(path, "an older run\r\nwith lines\r\n");
    ASSERT_TRUE(WriteStartLog(path.c_str(), 1458900000));
    std::string text = ReadText(path);
    EXPECT_EQ(text.size(), 26u);
    EXPECT_EQ(CrLfLines(text).size(), 1u);
}

// The parent folders do not exist, so the write reports false.
TEST(StartLog, UnwritableLogIsIgnored) {
    ScratchDir dir;
    EXPECT_FALSE(WriteStartLog(dir.Path("missing\\folder\\TRANZO.LOG").c_str(), 0));
}
