// The Options dialog on its transfer buffer, and the buffer built from the
// settings record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modal_driver.h"
#include "option_buffers.h"
#include "options_dialog.h"
#include "planner_fixture.h"
#include "seams.h"
#include "vezlo_ids.h"
#include "window_driver.h"

using namespace vezlo;

namespace {

OptionsBuffer Buffer(int mode, int displayTime, int cutOff) {
    SettingsRecord settings = {};
    settings.mode = mode;
    settings.displayTime = displayTime;
    settings.cutOff = cutOff;
    settings.obstructions = 1;
    return OptionsFromSettings(settings);
}

TEST(OptionsBuffer, FromTheSettingsRecord) {
    OptionsBuffer options = Buffer(0, 1, 7);
    EXPECT_EQ(1, options.mode2D);
    EXPECT_EQ(0, options.mode3D);
    EXPECT_EQ(0, options.step15);
    EXPECT_EQ(1, options.step5);
    EXPECT_STREQ("7", options.cutOff);
    EXPECT_EQ(1, options.obstructions);
    EXPECT_EQ(0, options.loadLast);
    // Cut-offs the two-digit field cannot hold take the default 15 whole.
    for (int cutOff : {-5, 90, 150, 2147483647}) EXPECT_STREQ("15", Buffer(1, 0, cutOff).cutOff) << cutOff;
    EXPECT_STREQ("89", Buffer(1, 0, 89).cutOff);
    EXPECT_STREQ("0", Buffer(1, 0, 0).cutOff);
}

class OptionsDialog : public ::testing::Test {
protected:
    INT_PTR Run(const std::function<void(HWND)>& drive) {
        planner.boxes.Clear();  // the start-up's own
        return DriveModal("Options", [&] { return Options(planner.frame, options).Execute(); }, drive);
    }
    // The one note, at the cut-off field and on screen, with the focus back
    // in the field; no message box.
    void ExpectAllowedCutOff(HWND dialog) {
        HWND field = GetDlgItem(dialog, IDC_CUT_OFF);
        const auto calls = planner.notes.Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(kAllowedCutOff, calls[0].text);
        EXPECT_EQ(field, calls[0].field);
        ExpectBalloonAt(field, kAllowedCutOff);
        EXPECT_EQ(field, GetFocus());
        EXPECT_TRUE(planner.boxes.Calls().empty());
        planner.notes.Clear();
    }

    const std::string kAllowedCutOff = "Please enter a whole number from 0 to 89.";

    PlannerApp planner;
    OptionsBuffer options = Buffer(1, 0, 15);
};

TEST_F(OptionsDialog, OkTransfersTheControlsIntoTheBuffer) {
    INT_PTR result = Run([](HWND dialog) {
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, IDC_MODE_3D));
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, IDC_STEP_15));
        EXPECT_EQ("15", ItemText(dialog, IDC_CUT_OFF));
        SaveScreenshot(dialog, "options");
        ClickButton(dialog, IDC_MODE_2D);
        ClickButton(dialog, IDC_STEP_5);
        ClickButton(dialog, IDC_LOAD_LAST);
        HWND edit = GetDlgItem(dialog, IDC_CUT_OFF);
        SetWindowTextA(edit, "");
        // Only digits enter, two at most.
        for (char c : {'3', 'x', '-', '0', '5'}) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, options.mode2D);
    EXPECT_EQ(0, options.mode3D);
    EXPECT_EQ(0, options.step15);
    EXPECT_EQ(1, options.step5);
    EXPECT_STREQ("30", options.cutOff);
    EXPECT_EQ(1, options.obstructions);
    EXPECT_EQ(1, options.loadLast);
}

TEST_F(OptionsDialog, CutOffOutOfRangeIsCorrectedAndExplainedWhenTheFocusLeaves) {
    wincore::BeepRecorder beeps;
    Run([this](HWND dialog) {
        HWND edit = GetDlgItem(dialog, IDC_CUT_OFF);
        SetFocus(edit);
        SetWindowTextA(edit, "95");
        SetFocus(GetDlgItem(dialog, IDC_OBSTRUCTIONS));
        EXPECT_EQ("89", ItemText(dialog, IDC_CUT_OFF));
        PumpFor(50);
        ExpectAllowedCutOff(dialog);
        SaveScreenshot(GetDesktopWindow(), "options_cut_off_note");
        ClickButton(dialog, IDOK);
    });
    EXPECT_STREQ("89", options.cutOff);
    EXPECT_EQ(std::vector<UINT>{MB_ICONWARNING}, beeps.Beeps());
}

// OK pressed while the field still holds what it cannot take (Enter in the
// field, or text pasted past the key filter): the dialog stays open, says
// what the field takes, shows the corrected value and gives the field the
// focus; the next OK takes it.
TEST_F(OptionsDialog, OkWithACutOffItCannotTakeSaysWhatItTakesAndStays) {
    const struct {
        const char* entered;
        const char* corrected;
    } cases[] = {{"abc", "0"}, {"-5", "0"}, {"95", "89"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        INT_PTR result = Run([&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, IDC_CUT_OFF);
            SetFocus(edit);
            SetWindowTextA(edit, c.entered);
            ClickButton(dialog, IDOK);
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
            EXPECT_EQ(c.corrected, ItemText(dialog, IDC_CUT_OFF));
            ExpectAllowedCutOff(dialog);
            ClickButton(dialog, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_STREQ(c.corrected, options.cutOff);
    }
}

TEST_F(OptionsDialog, CancelLeavesTheBufferAndHelpOpensItsContext) {
    OptionsBuffer before = options;
    INT_PTR result = Run([](HWND dialog) {
        ClickButton(dialog, IDC_MODE_2D);
        ClickButton(dialog, IDC_HELP_BUTTON);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(options == before);
    ASSERT_FALSE(planner.help.Requests().empty());
    EXPECT_EQ(static_cast<DWORD>(HELP_OPTIONS), planner.help.Requests().back().context);
    EXPECT_EQ(static_cast<UINT>(HELP_CONTEXT), planner.help.Requests().back().command);
}

}  // namespace
