// The main sheet in-process: caption, tab order and lazy pages, relabelled
// and hidden buttons, Enter, About per press, help contexts, both pages
// inside the sheet, minimizing. (Closing during a run: run/.)
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "layout_checks.h"
#include "main_sheet.h"
#include "seams.h"
#include "test_application.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
const char kCaption[] = "Roraz Eraruvuvo";
const char kAboutCaption[] = "    About    ";

// The folders are given in lower case on purpose: the page tests expect them in capitals, so a
// label that merely copied the setting would fail. dirs must hold at least kDirectorySlots
// entries, in slot order.
ConverterSettings TestSettings() {
    ConverterSettings settings;
    const char* dirs[] = {"c:\\raw\\in\\", "c:\\raw\\out\\", "c:\\rinex\\in\\", "c:\\rinex\\out\\",
                          "c:\\hh\\4\\",   "c:\\hh\\5\\",    "c:\\hh\\6\\",     "c:\\hh\\7\\"};
    for (int i = 0; i < kDirectorySlots; ++i) lstrcpyA(settings.directories[i], dirs[i]);
    return settings;
}

// Asks the sheet for its tab control and then the tab for its text. The item carries a pointer to
// a local buffer, which works because the sheet lives in this process.
std::string TabText(HWND sheet, int index) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    char text[100] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

class MainSheetTest : public ::testing::Test {
protected:
    // Runs the sheet; `drive` gets its window once it is up and must leave
    // it closed or closable: Exit is pressed afterwards.
    void Run(const std::function<void(HWND)>& drive) {
        // sheetObject and m_pMainWnd point at this local object, so they are good for the length
        // of the run. Both are cleared below, before the sheet is destroyed.
        CMyPropertySheet sheet(settings);
        sheetObject = &sheet;
        application.app.m_pMainWnd = &sheet;
        // The first lambda blocks in the modal loop until the sheet closes; the second one finds
        // the window and works on it meanwhile.
        RunModalWithDriver([&] { return sheet.DoModal(); },
                           [&] {
                               HWND hwnd = WaitForWindow(kCaption);
                               ASSERT_NE(hwnd, nullptr);
                               // Let comctl32 finish its own set-up first.
                               WaitUntil([&] { return IsWindowEnabled(GetDlgItem(hwnd, IDC_SHEET_ABOUT)); }, 2000);
                               drive(hwnd);
                               if (IsWindow(hwnd)) PostClick(hwnd, IDC_SHEET_EXIT);
                           });
        sheetObject = nullptr;
        application.app.m_pMainWnd = nullptr;
    }

    // Declared first, so it is constructed before the other members and destroyed after them; it
    // also outlives the sheet that Run creates.
    TestApplication application;
    ConverterSettings settings = TestSettings();
    CMyPropertySheet* sheetObject = nullptr;
};
}  // namespace

// Tab 0 is the page shown on opening. The page behind tab 1 has no window yet, so its labels can
// be read after the switch and not before.
TEST_F(MainSheetTest, CaptionTabsAndLazyPages) {
    Run([&](HWND sheet) {
        EXPECT_EQ(TextOf(sheet), kCaption);
        EXPECT_EQ(TabText(sheet, 0), "Rinex to Bravont");
        EXPECT_EQ(TabText(sheet, 1), "Bravont to Rinex");
        CMyPropertyPage1& rawPage = sheetObject->RawToRinexPage();
        CMyPropertyPage2& rinexPage = sheetObject->RinexToRawPage();
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), rinexPage.m_hWnd);
        EXPECT_EQ(rawPage.m_hWnd, nullptr) << "the second page is created when first shown";
        EXPECT_EQ(TextOf(GetDlgItem(rinexPage.m_hWnd, IDC_RINEX_INPUT_DIR_LABEL)), "C:\\RINEX\\IN\\");

        // The message is sent, not posted: when it returns the page has been created, and its
        // window can be checked without a wait.
        SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
        ASSERT_NE(rawPage.m_hWnd, nullptr);
        EXPECT_EQ(TextOf(GetDlgItem(rawPage.m_hWnd, IDC_RAW_OUTPUT_DIR_LABEL)), "C:\\RAW\\OUT\\");
    });
}

TEST_F(MainSheetTest, ButtonsAreRelabelledAndOkIsHidden) {
    Run([&](HWND sheet) {
        // Hiding a window does not disable it, so the two states are checked separately.
        HWND ok = GetDlgItem(sheet, IDC_SHEET_OK);
        EXPECT_FALSE(IsWindowVisible(ok));
        EXPECT_FALSE(IsWindowEnabled(ok));
        struct Button {
            int id;
            const char* text;
        };
        for (Button b : {Button{IDC_SHEET_EXIT, "E&xit"}, Button{IDC_SHEET_ABOUT, "&About"}, Button{IDC_SHEET_HELP, "&Help"}}) {
            HWND button = GetDlgItem(sheet, b.id);
            EXPECT_EQ(TextOf(button), b.text);
            EXPECT_TRUE(IsWindowVisible(button)) << b.text;
            EXPECT_TRUE(IsWindowEnabled(button)) << b.text;
        }
        EXPECT_TRUE(GetWindowLongA(sheet, GWL_STYLE) & WS_MINIMIZEBOX);
        // FALSE asks for the window's own menu as it stands; TRUE would reset it to the default.
        // Positions count from zero, so Minimize is the second entry.
        HMENU menu = GetSystemMenu(sheet, FALSE);
        char entry[50] = {};
        GetMenuStringA(menu, 1, entry, sizeof entry, MF_BYPOSITION);
        EXPECT_STREQ(entry, "Mi&nimize");
        EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(SC_MINIMIZE));
    });
}

TEST_F(MainSheetTest, EnterDoesNothingOnEitherPage) {
    Run([&](HWND sheet) {
        // Enter is tried by two routes on both pages: as a key posted to the tab control, and as a
        // click on IDOK.
        for (int page : {0, 1}) {
            SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
            HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
            PostMessageA(tabs, WM_KEYDOWN, VK_RETURN, 0);
            PostClick(sheet, IDOK);
            // Both messages were posted and nothing visible is expected of them, so there is no
            // condition to wait for. The pause gives the sheet time to close, if it were going to.
            Sleep(200);
            EXPECT_TRUE(IsWindow(sheet)) << "page " << page;
        }
    });
}

TEST_F(MainSheetTest, EachAboutPressShowsExactlyOneAboutBox) {
    Run([&](HWND sheet) {
        // The first press comes with one page created, the second after the switch at the end of
        // the loop has created the other. A handler answering once per page would then show two
        // boxes.
        for (int press = 0; press < 2; ++press) {
            PostClick(sheet, IDC_SHEET_ABOUT);
            HWND about = WaitForWindow(kAboutCaption);
            ASSERT_NE(about, nullptr);
            // A surplus box would open after the first one, so the count is taken a little later.
            Sleep(100);
            EXPECT_EQ(CountWindows(kAboutCaption), 1);
            // The box can be found before its initialisation has filled the text.
            EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(about, IDC_ABOUT_VERSION)) == "Version 2.10"; }))
                << TextOf(GetDlgItem(about, IDC_ABOUT_VERSION));
            EXPECT_FALSE(IsWindowEnabled(sheet)) << "the About box is modal";
            PostClick(about, IDOK);
            // Both waits are needed before the next press: the box must be gone, or the next
            // search would find the old one, and the sheet must accept input again.
            EXPECT_TRUE(WaitUntil([] { return CountWindows(kAboutCaption) == 0; }));
            EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(sheet) != FALSE; }));
            SendMessageA(sheet, PSM_SETCURSEL, 1, 0);  // the second press with both pages created
        }
        EXPECT_TRUE(IsWindow(sheet));
    });
}

TEST_F(MainSheetTest, HelpRequestsReachTheActivePageAndContextHelpTheTable) {
    wincore::HelpRecorder help;
    Run([&](HWND sheet) {
        PostClick(sheet, IDC_SHEET_HELP);
        // The click is posted, so its request is awaited before the page changes. Otherwise the
        // switch could overtake it and the wrong page would answer.
        ASSERT_TRUE(WaitUntil([&] { return help.Requests().size() == 1; }));
        SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
        PostClick(sheet, IDC_SHEET_HELP);
        ASSERT_TRUE(WaitUntil([&] { return help.Requests().size() == 2; }));
        // F1 as the keyboard sends it, to the control with the focus.
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        PostMessageA(tabs, WM_KEYDOWN, VK_F1, 0);
        // Bits 30 and 31 are set, key was down and is being released, as in a real key-up message.
        PostMessageA(tabs, WM_KEYUP, VK_F1, 0xC0000000);
        ASSERT_TRUE(WaitUntil([&] { return help.Requests().size() == 3; }));
        // Sent messages have been handled when the call returns, so these two need no wait before
        // the sheet closes.
        SendMessageA(sheet, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDlgItem(sheet, IDC_SHEET_ABOUT)), 0);
        SendMessageA(sheet, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDlgItem(sheet, IDC_SHEET_EXIT)), 0);
    });
    auto requests = help.Requests();
    ASSERT_EQ(requests.size(), 5u);
    struct Expected {
        UINT command;
        DWORD context;
    };
    // In order: Help on tab 0, Help on tab 1, F1 on tab 1, then the two context menus. The second
    // and third are alike because F1 in the tab control also asks for the active page's topic.
    const Expected expected[] = {{HELP_CONTEXT, HELP_RINEX_TO_RAW_PAGE}, {HELP_CONTEXT, HELP_RAW_TO_RINEX_PAGE},
                                 {HELP_CONTEXT, HELP_RAW_TO_RINEX_PAGE}, {HELP_CONTEXTMENU, HELP_SHEET_ABOUT},
                                 {HELP_CONTEXTMENU, HELP_SHEET_EXIT}};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].command, expected[i].command) << i;
        EXPECT_EQ(requests[i].context, expected[i].context) << i;
        EXPECT_EQ(requests[i].file, "C:\\TOOLS\\tranzo.hlp") << i;
    }
}

TEST_F(MainSheetTest, BothPagesShowEveryControlInsideTheSheet) {
    Run([&](HWND sheet) {
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        // TCM_ADJUSTRECT with FALSE shrinks the tab control's rectangle to the display area inside
        // it. It stays in screen coordinates, as the controls' rectangles are, so the two compare
        // directly.
        RECT area = {};
        GetWindowRect(tabs, &area);
        SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        for (int index : {0, 1}) {
            SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
            HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
                if (!IsWindowVisible(control)) continue;
                RECT r = {};
                GetWindowRect(control, &r);
                EXPECT_EQ(wincore::OutsideOf(r, area), "")
                    << "page " << index << ", control " << GetDlgCtrlID(control) << " \"" << TextOf(control) << "\"";
            }
            EXPECT_EQ(wincore::ClippedControlTexts(page), std::vector<std::string>()) << "page " << index;
            EXPECT_EQ(wincore::ControlsAcrossGroupBoxes(page), std::vector<std::string>()) << "page " << index;
        }
    });
}

TEST_F(MainSheetTest, SystemMenuMinimizes) {
    Run([&](HWND sheet) {
        SendMessageA(sheet, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(IsIconic(sheet));
        // LoadIconA gives the same shared handle for the same resource, so comparing handles is
        // enough to show that the minimized sheet uses the program's icon.
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(sheet, WM_QUERYDRAGICON, 0, 0)),
                  LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)));
        // Brought back to normal size before Run posts the click on Exit.
        ShowWindow(sheet, SW_RESTORE);
    });
}

// The line is asked of the class itself, with no About box open; the sheet test reads the same
// text from the box.
TEST(AboutBox, VersionLineIsVersionBlankProductVersion) {
    TestApplication application;
    EXPECT_EQ(std::string(DialogAbout::VersionLine()), "Version 2.10");
}
