// The panes' pattern lists and their one-pass matcher.
#include "wildcard_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
// The name in a heap block of exactly its own size, so that the sanitizers
// catch any read past its end.
std::unique_ptr<char[]> ExactCopy(const char* text) {
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    return copy;
}

const char* const kRawFilePatterns = "???????|.|||,alm||.|||,ion||.|||,photo.dat";
}  // namespace

TEST(WildcardMatch, MatchesNamesInOnePassWithoutBacktracking) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"anything.txt", "*.*", true},
        {"noextension", "*.*", true},
        {"a.b.c", "*.*", true},
        {"", "*.*", true},
        // The raw-file patterns.
        {"bsitea03.123", "???????|.|||", true},
        {"BSITEA03.123", "???????|.|||", true},
        {"bsitea03.txt", "???????|.|||", false},
        {"bsitea0X.123", "???????|.|||", false},
        {"bsitea3.123", "???????|.|||", false},
        {"alm03.123", "ALM||.|||", true},
        {"alm3.123", "ALM||.|||", false},
        {"ion03.123", "ION||.|||", true},
        {"photo.dat", "PHOTO.DAT", true},
        {"photo.da", "PHOTO.DAT", false},
        // '|' is one digit; '?' any one character.
        {"SITEA3", "????a|", true},
        {"sitea3", "????a|", true},
        {"SITEB3", "????a|", false},
        {"SITEA", "????a|", false},
        {"SITEA34", "????a|", false},
        // A pattern without a point never matches a name with one; a name
        // without a point has an empty part after it.
        {"b123", "B*", true},
        {"b123.txt", "B*", false},
        {"b123.txt", "B*.*", true},
        {"b123", "B*.*", true},
        {"a123", "B*", false},
        {"B", "B*", true},
        // The floating search takes its first find for good.
        {"BANANA", "*A", false},
        {"BANANA", "*NA", false},
        {"BANANA", "*", true},
        {"BANANA", "B*", true},
        {"BANANA", "*B", false},
        {"BANANA", "B*N", false},  // characters remain after the N taken
        {"BAN", "B*N", true},
        {"BANAN", "*N", false},
        {"A", "*A", false},  // the search starts at the pattern's index 1
        {"XA", "*A", true},
        {"x1", "*|", true},
        {"xy", "*|", false},
        // The exact upper-case letter is looked for first, its lower case
        // only when it is not there.
        {"xaA", "*A", true},
        {"xab", "*A", false},
        {"xa", "*A", true},
        {"data.dat", "*.DAT", true},
        {"DATA.Dat", "*.DAT", true},
        {"data.dat.bak", "*.DAT", false},
        {"data.da", "*.DAT", false},
        {"data", "*.DAT", false},
        // A pattern longer than the name part.
        {"ABC", "????", false},
        {"ABC", "ABCD", false},
        {"AB", "*???X", false},  // floating search from beyond the name's end
        {"AB", "*?|", false},
        {"AB", "*??|", false},
        {"ABC.D", "ABC.DEF", false},
        {"", "?", false},
        {"", "*", true},
        {"", "", true},
        {"A", "", false},
    };
    for (const Case& c : cases) {
        auto name = ExactCopy(c.name);
        auto pattern = ExactCopy(c.pattern);
        EXPECT_EQ(MatchFileName(name.get(), pattern.get()), c.matches) << c.name << " against " << c.pattern;
    }
}

TEST(WildcardMatch, ParsesEveryRunBetweenSeparatorsAsOneUpperCasePattern) {
    EXPECT_EQ(ParseWildcardList(kRawFilePatterns),
              (WildcardList{"???????|.|||", "ALM||.|||", "ION||.|||", "PHOTO.DAT"}));
    // The eleven separators, alone and in runs.
    EXPECT_EQ(ParseWildcardList(" a b,c\\d/e;f:g[h]i\"j<k>l"),
              (WildcardList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}));
    EXPECT_EQ(ParseWildcardList(",, ;*.dat  b*.*>"), (WildcardList{"*.DAT", "B*.*"}));
    EXPECT_TRUE(ParseWildcardList("").empty());
    EXPECT_TRUE(ParseWildcardList(" ,;").empty());
    EXPECT_TRUE(ParseWildcardList(nullptr).empty());
    // Other characters, the point and the tab included, belong to patterns.
    EXPECT_EQ(ParseWildcardList("a\tb.c|?*"), (WildcardList{"A\tB.C|?*"}));
}

TEST(WildcardMatch, AllFilesPatternEmptiesTheListAndEndsTheParsing) {
    EXPECT_TRUE(ParseWildcardList("*.*").empty());
    EXPECT_TRUE(ParseWildcardList("x.* *.*").empty());
    EXPECT_TRUE(ParseWildcardList("x.* *.* y.*").empty());
    EXPECT_EQ(ParseWildcardList("x.* **.* y.*"), (WildcardList{"X.*", "**.*", "Y.*"}));
}

TEST(WildcardMatch, KeepsAtMost255BytesOfAPattern) {
    const std::string longest(255, 'A');
    EXPECT_EQ(ParseWildcardList(longest.c_str()), WildcardList{longest});
    const std::string tooLong = std::string(255, 'a') + "BCD";
    EXPECT_EQ(ParseWildcardList((tooLong + " x").c_str()), (WildcardList{longest, "X"}));
}

TEST(WildcardMatch, ListMatchesWhenOnePatternDoes) {
    const WildcardList raw = ParseWildcardList(kRawFilePatterns);
    const WildcardList datOrB = ParseWildcardList("*.dat b*.*");
    const WildcardList bOnly = ParseWildcardList("b*");
    struct Case {
        const char* name;
        bool raw, datOrB, bOnly, all;
    };
    const Case cases[] = {
        {"bsitea03.123", true, true, false, true},
        {"alm03.123", true, false, false, true},
        {"ion03.123", true, false, false, true},
        {"photo.dat", true, true, false, true},
        {"bsitea03.txt", false, true, false, true},
        {"readme", false, false, false, true},
        {"b123", false, true, true, true},
        {"x.DAT", false, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWildcardList(c.name, raw), c.raw) << c.name;
        EXPECT_EQ(MatchWildcardList(c.name, datOrB), c.datOrB) << c.name;
        EXPECT_EQ(MatchWildcardList(c.name, bOnly), c.bOnly) << c.name;
        EXPECT_EQ(MatchWildcardList(c.name, ParseWildcardList("x.* *.*")), c.all) << c.name;
    }
}
