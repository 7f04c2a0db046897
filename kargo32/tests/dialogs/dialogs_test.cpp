// The small dialogs, each opened for real from its resource and driven as
// the user drives it: texts, results and refusals.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "about_dlg.h"
#include "afx_app.h"
#include "current_application.h"
#include "kargo32_ids.h"
#include "message_box.h"
#include "modal_driver.h"
#include "overwrite_dlg.h"
#include "program_messages.h"
#include "program_state.h"
#include "progress_dlg.h"
#include "receiver_info_dlg.h"
#include "receiver_setup_dlg.h"
#include "rename_dlg.h"
#include "seams.h"
#include "switch_source_dlg.h"
#include "transport_messages.h"
#include "wait_box.h"
#include "wildcard_dlg.h"
#include "window_driver.h"

namespace {

// Gives every dialog test a known program state and a recorder for the message boxes a refusal
// raises. The modal tests hand DriveModal one function that runs DoModal and another that works
// the open window, then check the returned button and the dialog object's members. The progress
// tests create their window modelessly and pump messages themselves. Dialogs read and write the
// global theProgramState, so a test sets the receiver type before it builds a dialog.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        theProgramState.receiverType = 19;
        theProgramState.leftPaneIsPcFolder = 0;
    }
    // Global atoms outlive the window that added them and are reference counted, so one delete may
    // not remove the name. The loop runs until the lookup returns 0; a leftover atom would upset a
    // later check that none was set.
    void TearDown() override {
        while (ATOM atom = GlobalFindAtomA(AbortTransferAtom)) GlobalDeleteAtom(atom);
        CloseWaitBox();
        // Messages still queued from closed windows are handled here and not in the middle of the
        // next test.
        PumpFor(50);
        theProgramState.receiverType = 19;
    }

    // Members are built in this order and destroyed in reverse, so the application context is
    // there before the recorder and outlasts it.
    CurrentApplication<CWinApp> context{"Download"};
    wincore::MessageBoxRecorder boxes;
};

// Sends one WM_CHAR per character, so the edit control can filter or refuse each key, which
// setting the whole text at once would bypass. The cast to unsigned char keeps characters above
// 127 from being sign-extended in the message parameter.
void TypeInto(HWND dialog, int id, const char* text) {
    HWND edit = GetDlgItem(dialog, id);
    SetWindowTextA(edit, "");
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 1);
}

TEST_F(Dialogs, WildcardPromptGivesStarDotStarForAnEmptyPattern) {
    struct Case {
        BOOL select;
        const char* caption;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {TRUE, "Select files", "", "*.*"},
        {FALSE, "Unselect files", "*.1?3", "*.1?3"},
        {TRUE, "Select files", "a:b|c", "abc"},  // characters no name holds are refused
    };
    for (const Case& c : cases) {
        CWildcardDlg dialog(c.select, "*.*", nullptr);
        // DoModal does not return until the dialog ends, so the second function has to do all the
        // work on the window, including the click that closes it.
        INT_PTR result = DriveModal(c.caption, [&] { return dialog.DoModal(); }, [&](HWND hwnd) {
            EXPECT_EQ("*.*", ItemText(hwnd, IDC_WILDCARD));
            SaveScreenshot(hwnd, "kargo32_wildcard");
            TypeInto(hwnd, IDC_WILDCARD, c.typed);
            ClickButton(hwnd, IDOK);
        });
        EXPECT_EQ(IDOK, result) << c.typed;
        // The window is gone by now; the pattern is read from the dialog object, which outlives
        // it.
        EXPECT_EQ(c.result, dialog.m_wildcard.Str()) << c.typed;
    }
    CWildcardDlg cancelled(TRUE, "*.alm", nullptr);
    EXPECT_EQ(IDCANCEL, DriveModal("Select files", [&] { return cancelled.DoModal(); },
                                   [](HWND hwnd) { ClickButton(hwnd, IDCANCEL); }));
}

TEST_F(Dialogs, OverwritePromptAsksWithTheNameAndAnswersWithTheButton) {
    // The message is complete before any window exists. The string id selects the wording, File or
    // Session, and the name is filled in.
    COverwriteDlg file(IDS_FILE_EXISTS, "C:\\DATA\\SITEA03.123", nullptr);
    EXPECT_EQ("File 'C:\\DATA\\SITEA03.123' already exists.\nWould you like to overwrite it ?", file.Message().Str());
    COverwriteDlg session(IDS_SESSION_EXISTS, "SITEA031", nullptr);
    EXPECT_EQ("Session 'SITEA031' already exists.\nWould you like to overwrite it ?", session.Message().Str());

    // Each button must end the dialog with its own id, because the DoModal result is how these six
    // answers are told apart.
    for (int button : {IDYES, IDC_YES_TO_ALL, IDC_OVERWRITE_RENAME, IDC_SKIP, IDC_SKIP_ALL, IDCANCEL}) {
        COverwriteDlg dialog(IDS_FILE_EXISTS, "SITEA03.123", nullptr);
        INT_PTR result = DriveModal("Confirmation", [&] { return dialog.DoModal(); }, [&](HWND hwnd) {
            EXPECT_EQ(dialog.Message().Str(), ItemText(hwnd, IDC_OVERWRITE_MESSAGE));
            if (button == IDYES) SaveScreenshot(hwnd, "kargo32_overwrite");
            ClickButton(hwnd, button);
        });
        EXPECT_EQ(button, result);
    }
}

TEST_F(Dialogs, RenamePromptRefusesNamesItCannotUseAndAcceptsACaseChange) {
    // A case uses either newText or typed, and has either a refusal or a result. A refused name
    // leaves the dialog open and the case ends with Cancel.
    struct Case {
        const char* name;
        const char* mask;
        const char* current;
        const char* newText;  // set as the edit's text (null: typed characters below)
        const char* typed;
        const char* refusal;  // the message of the first OK, or null
        const char* result;
    };
    const Case cases[] = {
        {"unchanged", "", "site0311.txt", "site0311.txt", nullptr, "Enter a new name !", nullptr},
        {"empty", "", "site0311.txt", "", nullptr, "Enter a valid name !", nullptr},
        {"blank mask", "alm##\\.###", "alm03.123", nullptr, "\b", "Enter a valid name !", nullptr},
        {"case change", "", "site0311.txt", "SITE0311.TXT", nullptr, nullptr, "SITE0311.TXT"},
        {"typed over a digit", "alm##\\.###", "alm03.123", nullptr, "4", nullptr, "alm04.123"},
        // Names the item's files could not take.
        {"two dots", "&&&&A##\\.###", "sitea16.089", nullptr, "..",
         "'..tea16.089' cannot be used as a name:\nit contains two dots in a row.\nPlease enter another name.", nullptr},
        {"a pasted separator", "", "notes.txt", "..\\notes.txt", nullptr,
         "A filename cannot contain any of the following characters\n\t\t\\ / : * ? \" < > | , [ ] ;", nullptr},
        {"a dropped last dot", "", "notes.txt", "notes.txt.", nullptr,
         "'notes.txt.' cannot be used as a name:\nit ends in a dot or a blank.\nPlease enter another name.", nullptr},
        {"a device", "", "notes.txt", "nul.txt", nullptr,
         "'nul.txt' cannot be used as a name:\nit is the name of a device.\nPlease enter another name.", nullptr},
        {"dots apart", "&&&&A##\\.###", "sitea16.089", nullptr, ".", nullptr, ".itea16.089"},
    };
    for (const Case& c : cases) {
        CRenameDlg dialog(c.mask, c.current, nullptr);
        // The recorder is shared by all cases, so it is emptied here; otherwise the check for
        // exactly one message would count earlier refusals.
        boxes.Clear();
        INT_PTR result = DriveModal("Enter a new name", [&] { return dialog.DoModal(); }, [&](HWND hwnd) {
            HWND edit = GetDlgItem(hwnd, IDC_NEW_NAME);
            EXPECT_EQ(c.current, TextOf(edit)) << c.name;
            LOGFONTA font = {};
            // Reads back the font the control really uses. If the control had no font of its own
            // the call would fail, font would stay zeroed and the face name check would report it.
            GetObjectA(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), sizeof font, &font);
            EXPECT_STREQ("Courier New", font.lfFaceName) << c.name;
            // Windows packs the pitch into the low bits and the font family into the high four, so
            // this one comparison covers both.
            EXPECT_EQ(0x31, font.lfPitchAndFamily) << c.name;
            if (c.typed && *c.typed == '4') SaveScreenshot(hwnd, "kargo32_rename");
            if (c.newText) SetWindowTextA(edit, c.newText);
            if (c.typed) {
                // Backspace over the whole name; a digit in overwrite mode
                // replaces the one after "alm0"; dots at the name's start.
                if (*c.typed == '\b') SendMessageA(edit, EM_SETSEL, 0, -1);
                else if (*c.typed == '.') SendMessageA(edit, EM_SETSEL, 0, 0);
                else SendMessageA(edit, EM_SETSEL, 4, 4);
                // With the caret at 4 in alm03.123, typing 4 replaces the 3 and gives alm04.123.
                // From position 0 in sitea16.089, two dots replace the s and the i and give
                // ..tea16.089, the name quoted in the refusal.
                for (const char* t = c.typed; *t; ++t) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*t), 1);
            }
            ClickButton(hwnd, IDOK);
            if (c.refusal) {
                EXPECT_TRUE(IsWindow(hwnd)) << c.name;
                // Guards the index below: without a recorded call there is no element 0 to read.
                ASSERT_EQ(1u, boxes.Calls().size()) << c.name;
                EXPECT_EQ(c.refusal, boxes.Calls()[0].text) << c.name;
                // The type also carries the button flags, so it is masked down to the icon before
                // comparing.
                EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Calls()[0].type & MB_ICONMASK) << c.name;
                // DoModal is still running after a refusal. This click lets it return, and is why
                // refused cases expect IDCANCEL.
                ClickButton(hwnd, IDCANCEL);
            }
        });
        if (c.result) {
            EXPECT_EQ(IDOK, result) << c.name;
            EXPECT_EQ(c.result, dialog.m_name.Str()) << c.name;
            EXPECT_TRUE(boxes.Calls().empty()) << c.name;
        } else {
            EXPECT_EQ(IDCANCEL, result) << c.name;
        }
    }
}

TEST_F(Dialogs, ReceiverSetupKeepsTheIntervalInItsRangeAndSteps) {
    struct Case {
        // For refused cases the interval is a placeholder and is not compared.
        int receiverType;
        double read;  // the interval the receiver reported
        const char* typed;
        const char* refusal;  // null: accepted
        double interval;
    };
    const Case cases[] = {
        {15, 15, "0.5", "Please enter a number between 2 and 999.", 0},
        {15, 15, "2", nullptr, 2.0},
        {3, 15, "0.5", nullptr, 0.5},
        {3, 15, "999", nullptr, 999.0},
        {3, 15, "999.5", "Please enter a number between 0.5 and 999.", 0},
        {3, 15, "0.4", "Please enter a number between 0.5 and 999.", 0},
        {3, 15, "five", "Please enter a number.", 0},
        // The receiver is told a new interval in whole seconds (type 15)
        // or tenths: a value between the steps is refused, not cut.
        {15, 15, "2.5", "Please enter a number of seconds between 2 and 999 in steps of 1.", 0},
        {3, 15, "1.25", "Please enter a number of seconds between 0.5 and 999 in steps of 0.1.", 0},
        {3, 15, "1.2", nullptr, 1.2},
        // An interval the receiver reported is kept as it is.
        {3, 0.75, "0.75", nullptr, 0.75},
    };
    for (const Case& c : cases) {
        // Must come before the dialog runs, since limits and steps follow the receiver type: 0.5
        // is refused for type 15, whose minimum is 2, and accepted for type 3.
        theProgramState.receiverType = c.receiverType;
        CReceiverSetupDlg dialog(c.read, "OFF", nullptr);
        boxes.Clear();
        INT_PTR result = DriveModal("Receiver Setup", [&] { return dialog.DoModal(); }, [&](HWND hwnd) {
            // Compared as a number, so the test does not depend on how the dialog formats the
            // interval.
            EXPECT_DOUBLE_EQ(c.read, std::stod(ItemText(hwnd, IDC_RECORDING_INTERVAL))) << c.typed;
            EXPECT_EQ("OFF", ItemText(hwnd, IDC_KINEMATIC_WARNING));
            // Sets the text in one go, without keystrokes, so even "five" reaches the check made
            // on OK.
            SetDlgItemTextA(hwnd, IDC_RECORDING_INTERVAL, c.typed);
            ClickButton(hwnd, IDOK);
            if (c.refusal) {
                ASSERT_TRUE(IsWindow(hwnd)) << c.typed;
                ASSERT_EQ(1u, boxes.Calls().size()) << c.typed;
                EXPECT_EQ(c.refusal, boxes.Calls()[0].text) << c.typed;
                EXPECT_EQ(GetDlgItem(hwnd, IDC_RECORDING_INTERVAL), GetFocus()) << c.typed;
                ClickButton(hwnd, IDCANCEL);
            }
        });
        EXPECT_EQ(c.refusal ? IDCANCEL : IDOK, result) << c.typed;
        if (!c.refusal) {
            // Allows for the last bits of rounding, as a value such as 1.2 has no exact binary
            // form.
            EXPECT_DOUBLE_EQ(c.interval, dialog.m_interval) << c.typed;
        }
    }
}

TEST_F(Dialogs, ReceiverSetupHidesTheKinematicWarningWhenTheReceiverHasNone) {
    CReceiverSetupDlg with(1.0, "ON", nullptr);
    EXPECT_EQ(IDOK, DriveModal("Receiver Setup", [&] { return with.DoModal(); }, [](HWND hwnd) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, IDC_KINEMATIC_WARNING)));
        SaveScreenshot(hwnd, "kargo32_receiver_setup");
        // CB_SETCURSEL sends the dialog no selection-change notice, so the new choice can only
        // come from the list itself. Entry 1 is OFF, as the result below shows.
        SendDlgItemMessageA(hwnd, IDC_KINEMATIC_WARNING, CB_SETCURSEL, 1, 0);
        ClickButton(hwnd, IDOK);
    }));
    EXPECT_EQ("OFF", with.m_kinematicWarning.Str());

    CReceiverSetupDlg without(1.0, "", nullptr);
    EXPECT_EQ(IDOK, DriveModal("Receiver Setup", [&] { return without.DoModal(); }, [](HWND hwnd) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_KINEMATIC_WARNING)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_KINEMATIC_LABEL)));
        ClickButton(hwnd, IDOK);
    }));
    EXPECT_EQ("", without.m_kinematicWarning.Str());
}

TEST_F(Dialogs, ReceiverInformationAndSwitchSourceShowWhatTheyAreGiven) {
    CReceiverInfoDlg info("Arvena", "04512", "2.31", nullptr);
    EXPECT_EQ(IDOK, DriveModal("Receiver information", [&] { return info.DoModal(); }, [](HWND hwnd) {
        EXPECT_EQ("Arvena", ItemText(hwnd, IDC_RECEIVER_TYPE));
        EXPECT_EQ("04512", ItemText(hwnd, IDC_SERIAL_NUMBER));
        EXPECT_EQ("2.31", ItemText(hwnd, IDC_FIRMWARE_VERSION));
        // The serial number sits in an edit control, so its style must carry the read-only bit.
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(hwnd, IDC_SERIAL_NUMBER), GWL_STYLE) & ES_READONLY);
        SaveScreenshot(hwnd, "kargo32_receiver_info");
        ClickButton(hwnd, IDOK);
    }));

    for (int chosen : {0, 1}) {
        // The second argument is the link selected at the start: 1 checks IR, and 0 would stand
        // for the cable, the same numbering m_link returns.
        CSwitchSourceDlg dialog("Please remove current device and connect another device to COM2\nWhen it is ready, press OK.", 1, nullptr);
        INT_PTR result = DriveModal("Switch Data Source", [&] { return dialog.DoModal(); }, [&](HWND hwnd) {
            EXPECT_EQ(static_cast<UINT>(BST_CHECKED), CheckState(hwnd, IDC_IR));
            EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), CheckState(hwnd, IDC_CABLE));
            // A find result of 0 means the prompt starts with these words; the rest, with its line
            // break, is not compared.
            EXPECT_EQ(0u, ItemText(hwnd, IDC_SWITCH_PROMPT).find("Please remove current device"));
            if (chosen == 0) SaveScreenshot(hwnd, "kargo32_switch_source");
            // For chosen 1 this clicks the button that is already checked, which must leave it
            // selected.
            ClickButton(hwnd, chosen == 0 ? IDC_CABLE : IDC_IR);
            ClickButton(hwnd, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(chosen, dialog.m_link);
    }
}

TEST_F(Dialogs, AboutBoxShowsTheProductVersion) {
    CAboutDlg about;
    EXPECT_EQ(IDOK, DriveModal("About Download", [&] { return about.DoModal(); }, [](HWND hwnd) {
        EXPECT_EQ("Version 1.00", ItemText(hwnd, IDC_ABOUT_VERSION));
        SaveScreenshot(hwnd, "kargo32_about");
        ClickButton(hwnd, IDOK);
    }));
}

TEST_F(Dialogs, ProgressDialogUpdatesByCallAndByMessage) {
    CProgressDlg progress(IDS_COPYING_FILE, nullptr);
    // Create returns at once, unlike DoModal, so this test has to pump messages for the window
    // itself.
    ASSERT_TRUE(progress.Create());
    EXPECT_EQ(&progress, theProgramState.progressDialog);
    EXPECT_EQ("Copying file", TextOf(progress.m_hWnd));
    progress.ShowWindow(SW_SHOW);
    progress.SetDlgItemText(IDC_PROGRESS_TEXT, "SITEA03.123");
    // Carries the percentage in wParam and the byte count in lParam. A posted message waits in the
    // queue, so the checks must follow the pump below.
    PostMessageA(progress.m_hWnd, ProgressUpdateMessage, 57, 123456);
    PumpFor(100);
    EXPECT_EQ(57, SendDlgItemMessageA(progress.m_hWnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
    EXPECT_EQ("57", ItemText(progress.m_hWnd, IDC_PROGRESS_PERCENT));
    EXPECT_EQ("123456", ItemText(progress.m_hWnd, IDC_PROGRESS_BYTES));
    SaveScreenshot(progress.m_hWnd, "kargo32_progress");
    // A direct call takes effect without pumping. The byte count drops from 123456 to 7, which
    // shows that a value replaces the last one and is not added to it.
    progress.Update(100, 7);
    EXPECT_EQ("100", ItemText(progress.m_hWnd, IDC_PROGRESS_PERCENT));
    EXPECT_EQ("7", ItemText(progress.m_hWnd, IDC_PROGRESS_BYTES));

    // IsWindowVisible also requires the parent to be visible, so this relies on the ShowWindow
    // call above.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(progress.m_hWnd, IDCANCEL)));
    progress.ShowCancel(FALSE);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(progress.m_hWnd, IDCANCEL)));
    progress.DestroyWindow();
    EXPECT_EQ(nullptr, theProgramState.progressDialog);
}

TEST_F(Dialogs, ProgressCancelAbortsTheTransferOfReceiversThatStopOnTheAtom) {
    struct Case {
        int receiverType;
        int leftPaneIsPcFolder;
        bool waitBox;
        bool atom;
    };
    // The wait box and the atom are separate outcomes: types 12 and 18 give both, type 15 with a
    // PC folder in the left pane gives the box alone, and types 3 and 19 give neither.
    const Case cases[] = {{3, 0, false, false}, {12, 0, true, true}, {18, 0, true, true}, {15, 1, true, false}, {19, 0, false, false}};
    for (const Case& c : cases) {
        theProgramState.receiverType = c.receiverType;
        theProgramState.leftPaneIsPcFolder = c.leftPaneIsPcFolder;
        CProgressDlg progress(IDS_MOVING_FILE, nullptr);
        ASSERT_TRUE(progress.Create());
        progress.ShowWindow(SW_SHOW);
        wincore::BeepRecorder beeps;
        ClickButton(progress.m_hWnd, IDCANCEL);
        // Braces make a list holding one beep; parentheses would make a vector of that many zeros.
        EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, beeps.Beeps()) << c.receiverType;
        EXPECT_EQ(nullptr, progress.m_hWnd) << c.receiverType;
        EXPECT_EQ(nullptr, theProgramState.progressDialog) << c.receiverType;
        EXPECT_EQ(c.atom, GlobalFindAtomA(AbortTransferAtom) != 0) << c.receiverType;
        // Stops the test on a mismatch, because the block below dereferences the pointer.
        ASSERT_EQ(c.waitBox, theProgramState.waitBox != nullptr) << c.receiverType;
        if (c.waitBox) {
            // The handle is kept because the box object no longer exists after CloseWaitBox.
            HWND box = theProgramState.waitBox->m_hWnd;
            EXPECT_TRUE(IsWindowVisible(box));
            EXPECT_EQ("Aborting transfer...", ItemText(box, IDC_WAIT_TEXT));
            EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
            // WS_CAPTION is the border bit plus the dialog frame bit. Removing WS_BORDER leaves
            // only the frame bit, so a thin border is allowed but a title bar is not.
            EXPECT_FALSE(GetWindowLongA(box, GWL_STYLE) & WS_CAPTION & ~WS_BORDER);
            if (c.receiverType == 12) SaveScreenshot(box, "kargo32_wait_box");
            // The operation that aborts closes it; the box frees itself.
            CloseWaitBox();
            EXPECT_FALSE(IsWindow(box));
            EXPECT_EQ(nullptr, theProgramState.waitBox);
        }
        while (ATOM atom = GlobalFindAtomA(AbortTransferAtom)) GlobalDeleteAtom(atom);
    }
}

}  // namespace
