/*
 * Checks the status window's logic without opening a window: the cancel flags, the percent text of
 * a row and the help numbers per kind of run. One object carries state, and its order of calls
 * matters: presses raise flags, reading them lowers them, and Finish turns a later Cancel press
 * into an OK. The other tests call free functions that depend on their arguments alone.
 */
#include "status_dialog_logic.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StatusDialogLogic, CancelFlagsAreReadOnceAndCancelActsAsOkAfterFinish) {
    StatusDialogLogic logic;
    EXPECT_EQ(kStatusKindNone, logic.Kind());
    // False tells that the press only raised a flag; the same call returns true once Finish has
    // been called.
    EXPECT_FALSE(logic.PressCancel());
    logic.PressCancelAll();
    EXPECT_EQ(1, logic.TestCancel());
    EXPECT_EQ(0, logic.TestCancel());
    EXPECT_EQ(1, logic.TestCancelAll());
    EXPECT_EQ(0, logic.TestCancelAll());
    logic.Finish();
    EXPECT_TRUE(logic.PressCancel());
    EXPECT_EQ(0, logic.TestCancel()) << "after the run Cancel sets no flag";
}

TEST(RowPercentText, ThreeCharactersRightAlignedOrNothingWithoutAName) {
    EXPECT_EQ("  7", RowPercentText(7, "a.98o"));
    EXPECT_EQ(" 42", RowPercentText(42, "a.98o"));
    EXPECT_EQ("100", RowPercentText(100, "a.98o"));
    EXPECT_EQ("", RowPercentText(50, ""));
    EXPECT_EQ("", RowPercentText(50, nullptr));
}

TEST(StatusHelp, ContextsAndTablesByKind) {
    EXPECT_EQ(5000u, HelpContextForKind(0));
    EXPECT_EQ(4000u, HelpContextForKind(1));
    EXPECT_EQ(6000u, HelpContextForKind(2));
    EXPECT_EQ(7000u, HelpContextForKind(3));
    EXPECT_EQ(0u, HelpContextForKind(-1));

    std::vector<StatusHelpPair> raw = StatusHelpTableForKind(1);
    std::vector<StatusHelpPair> rinex = StatusHelpTableForKind(0);
    ASSERT_EQ(19u, raw.size());
    ASSERT_EQ(17u, rinex.size());
    // The 19 and 17 count this last entry too, whose zero closes the table.
    EXPECT_EQ(0u, raw.back().control);
    EXPECT_EQ(0u, rinex.back().helpId);
    auto helpOf = [](const std::vector<StatusHelpPair>& table, unsigned control) {
        for (const StatusHelpPair& p : table)
            if (p.control == control) return static_cast<int>(p.helpId);
        return -1;
    };
    EXPECT_EQ(98, helpOf(raw, 1111));
    EXPECT_EQ(98, helpOf(raw, 1028));
    EXPECT_EQ(-1, helpOf(rinex, 1111)) << "no help for row 4 of a RINEX-to-raw window";
    EXPECT_EQ(-1, helpOf(rinex, 1028));
    EXPECT_EQ(99, helpOf(rinex, 1093));
    EXPECT_EQ(104, helpOf(raw, 2));
    EXPECT_EQ(106, helpOf(rinex, 1));
    EXPECT_TRUE(StatusHelpTableForKind(2).empty());
    EXPECT_TRUE(StatusHelpTableForKind(3).empty());
}
