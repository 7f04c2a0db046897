// The window-free rules of the file commands and of drag and drop.
#include "file_command_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Kinds without a fixed name pattern give an empty text, not a null pointer, and an empty mask
// lets every key through to the edit. The doubled backslash is one character in the mask, and it
// makes the dot fixed.
TEST(FileCommandRules, RenameMaskFollowsTheKind) {
    struct Case {
        int kind;
        const char* mask;
    };
    const Case cases[] = {
        {5, "&&&&A##\\.###"}, {6, "&&&&A##\\.###"}, {8, "&&&&A##\\.###"}, {3, "alm##\\.###"},
        {4, "ion##\\.###"},   {2, ""},              {9, ""},              {15, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(RenameMaskOfKind(c.kind), c.mask) << c.kind;
}

// The bare name is tried first, then the numbers from 1 upwards until the callback says that a
// name is not held. The number has no fixed width, so NewDir10 follows NewDir9.
TEST(FileCommandRules, NewDirectoryTakesTheFirstFreeNumber) {
    struct Case {
        std::set<std::string> held;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "NewDir"},
        {{"NewDir"}, "NewDir1"},
        {{"NewDir", "NewDir1"}, "NewDir2"},
        {{"NewDir1"}, "NewDir"},  // a gap before the numbers is used first
        {{"NewDir", "NewDir1", "NewDir2", "NewDir3", "NewDir4", "NewDir5", "NewDir6", "NewDir7", "NewDir8", "NewDir9"},
         "NewDir10"},
    };
    for (const Case& c : cases) {
        const std::string name =
            FreeNewDirectoryName("NewDir", [&](const std::string& candidate) { return c.held.count(candidate) > 0; });
        EXPECT_EQ(name, c.expected);
    }
}

// The target is judged before the keys: the source pane or foreign data gives nothing, whatever is
// held down. After that Control wins over Alt, and copying is the default, so only Alt alone
// moves.
TEST(FileCommandRules, DropEffectByPaneDataAndKeys) {
    struct Case {
        const char* what;
        bool overSource, hasItems, control, alt;
        DropChoice expected;
    };
    const Case cases[] = {
        {"no key copies", false, true, false, false, kDropCopy},
        {"Control copies", false, true, true, false, kDropCopy},
        {"Alt moves", false, true, false, true, kDropMove},
        {"Control with Alt copies", false, true, true, true, kDropCopy},
        {"onto the source pane", true, true, false, false, kDropNothing},
        {"onto the source pane with Alt", true, true, false, true, kDropNothing},
        {"other data", false, false, false, false, kDropNothing},
        {"other data with Control", false, false, true, false, kDropNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropChoiceFor(c.overSource, c.hasItems, c.control, c.alt), c.expected) << c.what;
}

// The whole path must match, not just its beginning: C:\Data is neither C:\Data2 nor the parent of
// itself.
TEST(FileCommandRules, SameFolderIgnoresCaseAndTheLastBackslash) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"C:\\Data", "c:\\DATA", true},   {"C:\\Data\\", "C:\\data", true}, {"C:\\", "c:\\", true},
        {"C:\\Data", "C:\\Data2", false}, {"C:\\Data", "D:\\Data", false},  {"C:\\A\\B", "C:\\A", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameFolder(c.a, c.b), c.same) << c.a << " " << c.b;
}

// The count is that of the items left after the removal. The focus is the smaller of position and
// count - 1: position 5 with 5 items left gives 4. An empty list gives -1, no item.
TEST(FileCommandRules, FocusGoesToTheItemTakingThePlaceOrTheLast) {
    struct Case {
        int position, count, focus;
    };
    const Case cases[] = {{2, 5, 2}, {5, 5, 4}, {9, 5, 4}, {0, 1, 0}, {0, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(FocusAfterRemoval(c.position, c.count), c.focus) << c.position;
}
