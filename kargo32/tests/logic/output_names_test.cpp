// Output names: the overwrite prompt's rename, the names that may be
// written, the results that keep a transfer's files.
#include "output_names.h"

#include <gtest/gtest.h>

#include <string>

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
        {"BSITEA03.123", "sitea03.123", "ROOFB03.123", "BSITEA03.123"},  // case counts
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
    const Case cases[] = {
        {"BSITEA03.123", true}, {"ramdump.hos", true}, {"A", true},
        {"", false},            {"..", false},         {"..\\BOOT.INI", false},
        {"SUB\\B.123", false},  {"/sdp/B.123", false}, {"C:B.123", false},
        {"C:\\B.123", false},   {"B..123", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainOutputName(c.name), c.plain) << c.name;
}

TEST(OutputNames, NegativeResultsAndErrorsAboveElevenFailTheTransfer) {
    struct Case {
        int result;
        bool failed;
    };
    const Case cases[] = {{0, false}, {7, false}, {11, false}, {12, true}, {38, true},
                          {1008, true}, {1009, true}, {1010, true}, {-1, true}};
    for (const Case& c : cases) EXPECT_EQ(TransferFailed(c.result), c.failed) << c.result;
}
