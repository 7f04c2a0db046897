/*
 * Pins down how Windows path and file-name texts are split, completed, copied and matched, mostly
 * through tables of inputs and expected results. The splitting functions return separate pieces of
 * one path, while the buffer functions change text in place within a given size. Name patterns are
 * checked both where they are derived from a raw file name and where names are matched against
 * them. The last test repeats some of the splitting and copying under a double-byte locale, where
 * looking at single bytes would give wrong answers.
 */
#include "path_names.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

// Directories keep their trailing backslash, so directory plus name gives the path again. The
// exception is "C:BSITEA98.123", whose directory becomes "C:\" with a backslash the input lacked.
// Without a drive letter, network paths included, the root is a single backslash.
TEST(PathParts, DirectoryDriveRootAndFileName) {
    struct Case {
        const char* path;
        const char* dir;
        const char* root;
        const char* name;
    } cases[] = {
        {"C:\\DATA\\BSITEA98.123", "C:\\DATA\\", "C:\\", "BSITEA98.123"},
        {"C:BSITEA98.123", "C:\\", "C:\\", "BSITEA98.123"},
        {"BSITEA98.123", "", "\\", "BSITEA98.123"},
        {"D:\\X\\Y.Z", "D:\\X\\", "D:\\", "Y.Z"},
        {"\\\\server\\share\\f.obs", "\\\\server\\share\\", "\\", "f.obs"},
        {"data\\f.obs", "data\\", "\\", "f.obs"},
        {"C:\\DATA\\", "C:\\DATA\\", "C:\\", ""},
        {"", "", "\\", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dir, GetPathDir(c.path)) << c.path;
        EXPECT_EQ(c.root, GetPathDriveRoot(c.path)) << c.path;
        EXPECT_EQ(c.name, GetPathFileName(c.path)) << c.path;
    }
    // The library's directory splitter answers "\" where the converter's gives "".
    EXPECT_EQ("\\", PathDirectory("BSITEA98.123"));
}

// "C:x" counts as full although it has no backslash, because the second character alone decides.
// The empty path must be answered without looking at a second character.
TEST(IsFullPath, BackslashFirstOrColonSecond) {
    EXPECT_TRUE(IsFullPath("\\\\server\\x"));
    EXPECT_TRUE(IsFullPath("C:\\x"));
    EXPECT_TRUE(IsFullPath("C:x"));
    EXPECT_FALSE(IsFullPath("data\\x"));
    EXPECT_FALSE(IsFullPath(""));
}

// Both overloads, for std::string and for a character buffer with its size, have to give the same
// result for every row. An empty path stays empty, since a lone backslash would turn "no
// directory" into the root.
TEST(AddTrailingBackslash, AddsOnlyToANonEmptyPathWithoutOne) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"C:\\DATA", "C:\\DATA\\"}, {"C:\\DATA\\", "C:\\DATA\\"}, {"", ""}};
    for (const Case& c : cases) {
        std::string text = c.in;
        AddTrailingBackslash(text);
        EXPECT_EQ(c.out, text);
        // The longest result, "C:\DATA\", takes 8 characters and a terminator, so 16 bytes leave
        // the size limit out of these rows; it is tested separately below.
        char buffer[16];
        std::strcpy(buffer, c.in);
        AddTrailingBackslash(buffer, sizeof buffer);
        EXPECT_STREQ(c.out, buffer);
    }
    char full[8] = "C:\\DATA";  // 7 characters: no room for an eighth
    AddTrailingBackslash(full, sizeof full);
    EXPECT_STREQ("C:\\DATA", full);
}

// The text is changed in place and keeps its length, as when a name ending in O is turned into the
// one ending in N. An empty text has no last character, and writing one would land before the
// buffer.
TEST(SetLastChar, ReplacesTheLastCharacterOfANonEmptyText) {
    char text[8] = "ABC.98O";
    SetLastChar(text, 'N');
    EXPECT_STREQ("ABC.98N", text);
    char empty[2] = "";
    SetLastChar(empty, 'N');
    EXPECT_STREQ("", empty);
}

TEST(CopyBounded, KeepsCountMinusOneBytesAndTerminates) {
    // With a 261-byte target, bytes 0 to 259 are copied and byte 260 is the terminator. The 'b' at
    // 259 must therefore arrive as the last character and the 'c' at 260 must not.
    std::string source(300, 'a');
    source[259] = 'b';
    source[260] = 'c';
    char target[261];
    // Filled with 'x' so that no zero byte is there by chance; a length of 260 then proves the
    // terminator was written.
    std::memset(target, 'x', sizeof target);
    EXPECT_EQ(target, CopyBounded(target, source.c_str(), sizeof target));
    EXPECT_EQ(260u, std::strlen(target));
    EXPECT_EQ('b', target[259]);
    // A size of 1 has room for the terminator alone, while 4 is exactly enough for "abc".
    EXPECT_STREQ("", CopyBounded(target, "abc", 1));
    EXPECT_STREQ("abc", CopyBounded(target, "abc", 4));
}

TEST(RawNameToRinexPattern, SessionLettersBecomeDigits) {
    struct Case { const char* raw; const char* pattern; } cases[] = {
        {"BSITEA98.123", "SITE1231.98?"}, {"bsitea98.123", "SITE1231.98?"},
        {"ESITEZ98.123", "SITE123Z.98?"}, {"BSITEI05.001", "SITE0019.05?"},
        {"BSITE098.123", "SITE1230.98?"}, {"BSITEA98.12", ""},
        {"BSITEA98123.", ""},             {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(c.pattern, RawNameToRinexPattern(c.raw)) << c.raw;
}

TEST(MatchFileName, PatternRules) {
    struct Case { const char* name; const char* pattern; bool match; } cases[] = {
        {"bsitea98.123", "B*.*", true},
        {"BSITEA98.123", "E*.*", false},
        {"bsitea98.123", "B????A(D)(D).(D)(D)(D)", true},
        {"bsiteaX8.123", "B????A(D)(D).(D)(D)(D)", false},
        {"site1230.98o", "*.*O", true},
        {"site1230.98o", "????" "(D)(D)(D)?.(D)(D)O", true},
        {"x.obs", "*.*O", false},
        {"abc", "A*", true},
        {"abc", "*", true},
        {"abc.d", "*", false},
        {"  site1230.98o ", " *.*o ", true},
        {"ab", "A*B*C", true},        // "A*B": from the second '*' on is dropped
        {"a", "A*B", false},          // shorter than the pattern's length - 1
        {"ab", "A*B", true},
        {"axyzb.t", "A*B.?", true},
        {"BSITEA98.123", "B*.\"", false},  // a double quote matches nothing
        {"BSITEA98.123", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, MatchFileName(c.name, c.pattern)) << c.name << " ~ " << c.pattern;
}

// Empty brackets, or brackets in the wrong order, do not count as a bracketed part, and the whole
// trimmed text is returned instead.
TEST(TextInParentheses, BracketedTextOrTheWholeTrimmed) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"(B*.*)", "B*.*"},
        {"Raw B-files ( B*.* ) ", "B*.*"},
        {"  *.*  ", "*.*"},
        {"x ()", "x ()"},
        {"a (b) c (d)", "b) c (d"},  // first '(' to last ')'
        {") a (", ") a ("},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, TextInParentheses(c.in)) << c.in;
}

// In a double-byte code page a trail byte may equal '\' (0x5C): it must never
// split a path or be cut from its lead byte.
TEST(MultibyteNames, TrailBytesAreNotSeparators) {
    // Windows and POSIX name this locale differently, so both names are tried. If neither is
    // installed the test is skipped, since the bytes below would not form double-byte characters.
    if (!std::setlocale(LC_ALL, ".932") && !std::setlocale(LC_ALL, "ja_JP.SJIS"))
        GTEST_SKIP() << "no Shift-JIS locale here";
    const char* path = "C:\\\x95\x5C\\a\x95\x5C.txt";  // the second '\' is a trail byte
    EXPECT_EQ("C:\\\x95\x5C\\", GetPathDir(path));
    EXPECT_EQ("a\x95\x5C.txt", GetPathFileName(path));
    // The last byte looks like a backslash but is the second half of a character, so a separator
    // still has to be added.
    std::string dir = "C:\\\x95\x5C";
    AddTrailingBackslash(dir);
    EXPECT_EQ("C:\\\x95\x5C\\", dir);
    // Four bytes leave room for three characters of text, which would be "ab" and a lone lead
    // byte. The copy stops before that character instead of cutting it in half.
    char target[4];
    EXPECT_STREQ("ab", CopyBounded(target, "ab\x95\x5C", sizeof target));
    // The locale is set for the whole process, so later tests would otherwise keep running under
    // the double-byte one.
    std::setlocale(LC_ALL, "C");
}
