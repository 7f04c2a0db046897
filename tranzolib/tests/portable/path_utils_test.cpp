/*
 * Exercises text and path helpers with literal strings: bounded copying, trimming in place,
 * splitting a path, recognising a raw file name and searching without regard to case. The two
 * in-place helpers work on local buffers that the test fills first. The splitting tests compare
 * text, and the search test compares pointers into the searched string.
 */
#include "path_utils.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StrCopyN, BoundsAndTerminates) {
    char out[8];
    std::memset(out, 'x', sizeof out);
    StrCopyN(out, "ABCDEFGHIJ", 8);
    EXPECT_STREQ("ABCDEFG", out);
    StrCopyN(out, "AB", 8);
    EXPECT_STREQ("AB", out);
    // Index 5 held F after the first copy, so a NUL here proves that the rest of the buffer is
    // filled, not just terminated.
    EXPECT_EQ('\0', out[5]) << "a shorter text is NUL-padded";
    StrCopyN(out, "ABC", 1);
    EXPECT_STREQ("", out);
}

TEST(TrimSpaces, RemovesBothEnds) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"  abc  ", "abc"}, {"\tA B\r\n", "A B"}, {"   ", ""}, {"", ""}, {"x", "x"}};
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.in);
        TrimSpaces(buffer);
        EXPECT_STREQ(c.out, buffer) << "input '" << c.in << "'";
    }
}

TEST(PathDirectory, DriveAndDirectoryWithBackslash) {
    // A result that does not end in a backslash gets one, even after a forward slash, and a bare
    // name yields a lone backslash.
    struct Case { const char* in; const char* out; } cases[] = {
        {"C:\\DATA\\X.OBS", "C:\\DATA\\"},
        {"X.OBS", "\\"},
        {"C:X.OBS", "C:\\"},
        {"C:\\X.OBS", "C:\\"},
        {"D:/a/b/c.txt", "D:/a/b/\\"},
        {"\\\\server\\share\\f", "\\\\server\\share\\"},
        {"", "\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, PathDirectory(c.in)) << c.in;
}

TEST(PathFileName, NameAndExtension) {
    EXPECT_EQ("X.OBS", PathFileName("C:\\DATA\\X.OBS"));
    EXPECT_EQ("X.OBS", PathFileName("C:X.OBS"));
    EXPECT_EQ("f", PathFileName("a/b/f"));
    EXPECT_EQ("", PathFileName("C:\\DATA\\"));
}

TEST(IsShortRawName, TwelveCharactersWithPointAtEight) {
    EXPECT_EQ(1, IsShortRawName("C:\\X\\BSITEA05.123"));
    EXPECT_EQ(1, IsShortRawName("site1231.05o"));
    EXPECT_EQ(0, IsShortRawName("BSITEA05.1234"));
    // This name has twelve characters too, but its point is at index 7 instead of 8.
    EXPECT_EQ(0, IsShortRawName("BSITEA0.5123"));
    EXPECT_EQ(0, IsShortRawName(""));
}

TEST(FindNoCase, FindsFirstMatchIgnoringCase) {
    const char* text = "Mississippi";
    // "ssi" occurs at 2 and at 5, and the earlier one must win.
    EXPECT_EQ(text + 2, FindNoCase(text, "ssi"));
    EXPECT_EQ(text + 2, FindNoCase(text, "SSI"));
    EXPECT_EQ(text, FindNoCase(text, ""));
    EXPECT_EQ(nullptr, FindNoCase(text, "Mississippi river"));
    EXPECT_EQ(nullptr, FindNoCase(text, "sip "));
    EXPECT_EQ(text + 8, FindNoCase(text, "PPI"));
}
