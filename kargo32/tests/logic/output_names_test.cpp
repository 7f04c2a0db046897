// Output names: the overwrite prompt's rename, the names that may be
// written, the results that keep a transfer's files.
#include "output_names.h"

#include <gtest/gtest.h>

#include <string>

// The text before the item name is kept, the target is put after it, and the rest is dropped:
// BSITEA03.123 with item SITEA03 and target ROOF keeps the B and loses .123. A name that does not
// contain the item stays as it is, and so does any name when the item is empty, although an empty
// text could be found at position 0.
TEST(OutputRename, ReplacesTheItemNameAndWhateverFollowsIt) {
    struct Case {
        const char* name;
        const char* item;
        const char* target;
        const char* renamed;
    };
    const Case cases[] = {
        {"BSITEA03.123", "SITEA03.123", "ROOFB03.123", "BROOFB03.123"},
        {"SSITEA03.123", "SITEA03.123", "ROOFB03.123", "SROOFB03.123"},
        {"BSITEA03.123", "SITEA03", "ROOF", "BROOF"},                 // the rest of the name goes
        {"BSITEA03.123", "sitea03.123", "ROOFB03.123", "BROOFB03.123"},  // letter case aside,
        {"alm03.123", "ALM03.123", "ALM03.124", "ALM03.124"},            // as the PC's names
        {"esitea03.123", "SITEA03.123", "ROOFB03.123", "eROOFB03.123"},
        {"BSITEA03.123", "SITEA03.123", "SITEA03.123", "BSITEA03.123"},
        {"ALM03.123", "SITEA03.123", "ROOFB03.123", "ALM03.123"},
        {"BSITEA03.123", "", "ROOFB03.123", "BSITEA03.123"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        ApplyOutputRename(name, c.item, c.target);
        EXPECT_EQ(name, c.renamed) << c.name << " " << c.item << " -> " << c.target;
    }
}

TEST(OutputNames, OnlyBareNamesInsideTheFolderAreWritten) {
    struct Case {
        const char* name;
        bool plain;
    };
    // A double dot is refused wherever it stands, so B..123 fails although it holds no folder.
    // C:B.123 has no slash, but the colon makes it relative to the current folder of a drive.
    const Case cases[] = {
        {"BSITEA03.123", true}, {"ramdump.hos", true}, {"A", true},
        {"", false},            {"..", false},         {"..\\BOOT.INI", false},
        {"SUB\\B.123", false},  {"/sdp/B.123", false}, {"C:B.123", false},
        {"C:\\B.123", false},   {"B..123", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainOutputName(c.name), c.plain) << c.name;
}

TEST(OutputNames, ANewNameThatNamesNoFileOfItsOwnIsRefused) {
    struct Case {
        const char* name;
        TargetNameFault fault;
    };
    using F = TargetNameFault;
    // Several names break two rules, which fixes the order of the tests: "..\NOTES.TXT" reports
    // the backslash before the double dot, and ".." reports the double dot before the trailing
    // dot. For device names the part before the first dot counts, without its trailing blanks and
    // regardless of letter case, so "AUX .TXT" and "prn.a.b" are devices while CONS.TXT and
    // COM0.TXT are not.
    const Case cases[] = {
        {"SITEY16.089", F::kNone},          {".ITEA16.089", F::kNone},
        {"S.T.A16.089", F::kNone},          {"NOTES.TXT", F::kNone},
        {"CONS.TXT", F::kNone},             {"COM0.TXT", F::kNone},
        {"  AB16.089", F::kNone},           {"..TEA16.089", F::kDoubleDot},
        {"SITEA16..89", F::kDoubleDot},     {"..", F::kDoubleDot},
        {"..\\NOTES.TXT", F::kForbiddenCharacter}, {"C:NOTES.TXT", F::kForbiddenCharacter},
        {"A/B", F::kForbiddenCharacter},   {"NO*ES.TXT", F::kForbiddenCharacter},
        {"TAB\tX", F::kForbiddenCharacter}, {"NOTES.TXT.", F::kTrailingDotOrBlank},
        {"NOTES.TXT ", F::kTrailingDotOrBlank}, {"NUL", F::kDeviceName},
        {"nul.txt", F::kDeviceName},       {"Com1.089", F::kDeviceName},
        {"LPT9", F::kDeviceName},          {"AUX .TXT", F::kDeviceName},
        {"prn.a.b", F::kDeviceName},
    };
    for (const Case& c : cases) EXPECT_EQ(FaultOfTargetName(c.name), c.fault) << c.name;
}

TEST(OutputNames, NegativeResultsAndErrorsAboveElevenFailTheTransfer) {
    struct Case {
        int result;
        bool failed;
    };
    // The limit lies between 11, which still keeps the files, and 12, the first positive result
    // here that fails.
    const Case cases[] = {{0, false}, {7, false}, {11, false}, {12, true}, {38, true},
                          {1008, true}, {1009, true}, {1010, true}, {-1, true}};
    for (const Case& c : cases) EXPECT_EQ(TransferFailed(c.result), c.failed) << c.result;
}
