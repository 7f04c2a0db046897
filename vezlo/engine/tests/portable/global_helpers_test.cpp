/*
 * Exercises small helpers for text buffers, angles, paths and resource texts, largely at their
 * limits: empty input, full buffers, cut-off lengths and double-byte characters. Several of them
 * edit the caller's buffer in place, so those tests work on writable arrays. The helpers that
 * depend on the running program get its directory and texts from a PlannerTestHost, which is never
 * passed to them and therefore has to be alive while they are called. File tests work in a
 * ScratchDir.
 */
#include "angle_helpers.h"
#include "path_helpers.h"
#include "planner_test_host.h"
#include "resource_text.h"
#include "test_files.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

using namespace vezlo;

namespace {

// Expected paths are built with the platform's separator where a helper adds one, so the same
// tests hold on Windows and elsewhere.
const std::string kSep(1, kPathSeparator);

TEST(TextHelpers, TrimBlanksRemovesBlanksAndTabsAtBothEnds) {
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {{"\t\t inner text \t\t", "inner text"}, {"    ", ""}, {"", ""}, {"a", "a"}, {" a b ", "a b"}};
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.text);
        TrimBlanks(buffer);
        EXPECT_STREQ(c.trimmed, buffer) << '"' << c.text << '"';
    }
}

TEST(TextHelpers, TrimBlanksKeepsADoubleByteCharacterWhoseTrailByteIsABlank) {
    // The byte 0x81 opens a double-byte character and takes the first blank as its second byte;
    // just the last blank is trimmed. Stepping back byte by byte would remove both and leave half
    // a character.
    char buffer[8] = {'a', '\x81', ' ', ' ', '\0'};
    TrimBlanks(buffer);
    EXPECT_STREQ("a\x81 ", buffer);
}

TEST(TextHelpers, BoundedCopyKeepsWithinCount) {
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    // The count includes the terminator: 1 leaves room for an empty string, and 21 gives 20
    // letters with the terminator at index 20, so index 21 must still hold its 'x'.
    BoundedCopy(buffer, "anything", 1);
    EXPECT_STREQ("", buffer);
    BoundedCopy(buffer, "abcdefghijklmnopqrstuvwxyz", 21);
    EXPECT_STREQ("abcdefghijklmnopqrst", buffer);
    EXPECT_EQ('x', buffer[21]);
    BoundedCopy(buffer, "short", 21);
    EXPECT_STREQ("short", buffer);
    BoundedCopy(buffer, nullptr, 21);
    EXPECT_STREQ("", buffer);
    // A double-byte character that would be split is left out whole.
    BoundedCopy(buffer, "ab\x82\x60", 4);
    EXPECT_STREQ("ab", buffer);
}

TEST(TextHelpers, BlankAndDigitTests) {
    EXPECT_EQ(0, IsNotBlank(" \t "));
    EXPECT_EQ(0, IsNotBlank(""));
    EXPECT_EQ(1, IsNotBlank(" x "));
    EXPECT_EQ(1, IsAllDigits("0123"));
    EXPECT_EQ(0, IsAllDigits(""));
    EXPECT_EQ(0, IsAllDigits("12a"));
}

TEST(AngleHelpers, DegreesToDmsRoundsToHundredthsOfASecond) {
    struct Case {
        double degrees;
        int d, m, s, h;
    } cases[] = {{33.5, 33, 30, 0, 0},
                 {10.999999, 11, 0, 0, 0},
                 {0.0, 0, 0, 0, 0},
                 {151.2093, 151, 12, 33, 48},
                 {1e300, 5000, 0, 0, 0},
                 {std::nan(""), 0, 0, 0, 0}};
    for (const Case& c : cases) {
        Dms dms = DegreesToDms(c.degrees);
        EXPECT_EQ(c.d, dms.degrees) << c.degrees;
        EXPECT_EQ(c.m, dms.minutes) << c.degrees;
        EXPECT_EQ(c.s, dms.seconds) << c.degrees;
        EXPECT_EQ(c.h, dms.hundredths) << c.degrees;
    }
    EXPECT_DOUBLE_EQ(33.5, DmsToDegrees(33, 30, 0, 0));
    EXPECT_DOUBLE_EQ(1.0 + 2.0 / 60 + 3.0 / 3600 + 4.0 / 360000, DmsToDegrees(1, 2, 3, 4));
}

TEST(AngleHelpers, SplitDegreesGivesWholeDegreesMinutesAndSeconds) {
    SplitAngle split = SplitDegrees(48.1375);
    EXPECT_EQ(48, split.degrees);
    EXPECT_EQ(8, split.minutes);
    EXPECT_NEAR(15.0, split.seconds, 1e-9);
    // Whole degrees are rounded down, not towards zero, and minutes and seconds count upwards from
    // there: -0.5 is -1 degree plus 30 minutes.
    SplitAngle negative = SplitDegrees(-0.5);
    EXPECT_EQ(-1, negative.degrees);
    EXPECT_EQ(30, negative.minutes);
    EXPECT_NEAR(0.0, negative.seconds, 1e-9);
}

TEST(PathHelpers, AddTrailingBackslash) {
    char text[16] = "C:";
    AddTrailingBackslash(text);
    EXPECT_EQ("C:" + kSep, std::string(text));
    AddTrailingBackslash(text);
    EXPECT_EQ("C:" + kSep, std::string(text));
    char backslashed[16] = "C:\\dir\\";
    AddTrailingBackslash(backslashed);
    EXPECT_STREQ("C:\\dir\\", backslashed);
    // An empty path stays empty, since a lone separator would turn it into the root directory.
    char empty[4] = "";
    AddTrailingBackslash(empty);
    EXPECT_STREQ("", empty);
    // Three letters and the terminator fill the array, so with the size given nothing is added.
    char full[4] = "abc";
    AddTrailingBackslash(full, sizeof full);
    EXPECT_STREQ("abc", full);
}

// Backslash, slash and drive colon each end the directory part, whatever the platform's own
// separator is.
TEST(PathHelpers, NamesAndDirectoriesOfPaths) {
    EXPECT_STREQ("alm98.123", FileNameOnly("C:\\almanac\\alm98.123"));
    EXPECT_STREQ("alm98.123", FileNameOnly("/data/alm98.123"));
    EXPECT_STREQ("x.spl", FileNameOnly("D:x.spl"));
    EXPECT_STREQ("C:\\almanac\\", DirectoryOfPath("C:\\almanac\\alm98.123"));
    EXPECT_STREQ("D:", DirectoryOfPath("D:x.spl"));
    EXPECT_STREQ("", DirectoryOfPath("x.spl"));
    EXPECT_STREQ("C:\\dir\\name", JoinPath("C:\\dir\\", "name"));
    EXPECT_EQ("C:\\dir" + kSep + "name", std::string(JoinPath("C:\\dir", "name")));
    std::string longDirectory(300, 'd');
    // The joined path is cut at 259 characters, so an overlong directory loses the name
    // altogether.
    EXPECT_EQ(259u, std::strlen(JoinPath(longDirectory.c_str(), "name")));
}

TEST(PathHelpers, PathInProgramDirUsesTheProgramsDirectory) {
    ScratchDir dir;
    PlannerTestHost host(dir.Dir());
    EXPECT_EQ(dir.Dir(), PathInProgramDir(""));
    EXPECT_EQ(dir.Path("VEZLO.CFG"), PathInProgramDir("VEZLO.CFG"));
    // A directory in the argument is dropped and just the file name is kept.
    EXPECT_EQ(dir.Path("VEZLO.HLP"), PathInProgramDir("C:\\elsewhere\\VEZLO.HLP"));
}

TEST(PathHelpers, FirstFreeProjectNameSkipsTakenNamesButNotDirectories) {
    ScratchDir dir;
    PlannerTestHost host;
    WriteText(dir.Path("proj0001.SPL"), "x");
    WriteText(dir.Path("proj0002.SPL"), "x");
    std::filesystem::create_directory(dir.Path("proj0003.SPL"));
    // Numbers 1 and 2 are taken by files; the directory with number 3 does not count as taken.
    EXPECT_EQ(dir.Path("proj0003.SPL"), FirstFreeProjectName(dir.Dir().c_str(), ".SPL"));
    WriteText(dir.Path("proj0003.spl.bak"), "x");
    // The extension has to match as a whole name: proj0003.spl.bak does not occupy any
    // projNNNN.bak, so numbering starts at 1 again.
    EXPECT_EQ(dir.Path("proj0001.bak"), FirstFreeProjectName(dir.Dir().c_str(), ".bak"));
}

TEST(ResourceTexts, HostTextFirstThenTheEnginesOwn) {
    PlannerTestHost host;
    EXPECT_STREQ("new site", LoadResourceText(kTextNewSiteName));
    EXPECT_STREQ("alm*.*", LoadResourceText(kTextAlmanacPattern));
    // An unknown number gives an empty text, not a null pointer.
    EXPECT_STREQ("", LoadResourceText(9999));
    host.texts[kTextNewSiteName] = "neuer Ort";
    EXPECT_STREQ("neuer Ort", LoadResourceText(kTextNewSiteName));
    host.texts[kTextInformation] = std::string(600, 'i');
    // Host texts are cut at 519 characters.
    EXPECT_EQ(519u, std::strlen(LoadResourceText(kTextInformation)));
}

}  // namespace
