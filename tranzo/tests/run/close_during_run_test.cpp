// The main sheet asked to close while a conversion runs, over the stand-in
// library's scripted jobs: whichever way the person asks (Exit, Escape, the
// close box), the run is cancelled as by Cancel All and the sheet stays
// until the run's conversion thread has ended, then closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "conversion_status_dialog.h"
#include "main_sheet.h"
#include "run_recording.h"
#include "standin_control.h"
#include "test_application.h"
#include "test_files.h"
#include "tranzo_ids.h"
#include "window_driver.h"

namespace {
const char kCaption[] = "Roraz Eraruvuvo";
constexpr int kRawPageIndex = 1;
// How long the scripted job goes on after the close was asked for, ms: it
// only ends by itself, as a job past its last look at the abort flag.
constexpr int kJobRest = 1500;

HWND TabsOf(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)); }

bool HasLine(HWND status, const std::string& line) {
    for (const std::string& shown : StatusLines(status))
        if (shown == line) return true;
    return false;
}
}  // namespace

TEST(CloseDuringARun, CancelsTheRunAndClosesOnceItHasEnded) {
    TestApplication application;
    ScratchDir dir;
    for (const char* name : {"BSITEA98.123", "ESITEA98.123", "SSITEA98.123"}) WriteText(dir.Path(name), "raw");
    ConverterSettings settings;
    for (int i = 0; i < kDirectorySlots; ++i) lstrcpyA(settings.directories[i], dir.Dir().c_str());

    struct Way {
        const char* name;
        std::function<void(HWND sheet)> ask;
    } ways[] = {
        {"Exit", [](HWND sheet) { PostClick(sheet, IDC_SHEET_EXIT); }},
        {"Escape", [](HWND sheet) { PostMessageA(TabsOf(sheet), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", [](HWND sheet) { PostMessageA(sheet, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string script =
            "message converting\nprogress 5\nignore_abort\ndelay " + std::to_string(kJobRest) + "\nstatus 0\n";
        StandInSetScript(script.c_str());
        CMyPropertySheet sheet(settings);
        application.app.m_pMainWnd = &sheet;
        DWORD asked = 0, closed = 0;
        bool openWhileRunning = false;
        HWND status = nullptr;
        INT_PTR result = RunModalWithDriver(
            [&] {
                INT_PTR modal = sheet.DoModal();
                closed = GetTickCount();
                return modal;
            },
            [&] {
                HWND hwnd = WaitForWindow(kCaption);
                ASSERT_NE(hwnd, nullptr);
                WaitUntil([&] { return IsWindowEnabled(GetDlgItem(hwnd, IDC_SHEET_ABOUT)) != FALSE; }, 2000);
                SendMessageA(hwnd, PSM_SETCURSEL, kRawPageIndex, 0);
                HWND page = reinterpret_cast<HWND>(SendMessageA(hwnd, PSM_GETCURRENTPAGEHWND, 0, 0));
                ASSERT_TRUE(WaitUntil([&] { return SendDlgItemMessageA(page, IDC_RAW_FILE_LIST, LB_GETCOUNT, 0, 0) > 0; }));
                PostClick(page, IDC_RAW_CONVERT);
                status = WaitForWindow("Conversion status");
                ASSERT_NE(status, nullptr);
                ASSERT_TRUE(WaitUntil([&] { return HasLine(status, "converting"); }));

                way.ask(hwnd);
                asked = GetTickCount();
                Sleep(kJobRest / 3);
                openWhileRunning = IsWindow(hwnd) != FALSE;
                // Nothing is sent to the program's windows from here on: the
                // sheet's thread stops answering once the sheet has gone.
                EXPECT_TRUE(WaitUntil([&] { return !IsWindow(hwnd); }, 10000)) << "the sheet closes after the run";
            });
        application.app.m_pMainWnd = nullptr;
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(openWhileRunning) << "the sheet waits for the conversion thread";
        // The status window outlives the sheet until the sheet object goes.
        EXPECT_TRUE(HasLine(status, "Press Button CancelAll"));
        EXPECT_GE(closed - asked, static_cast<DWORD>(kJobRest / 2)) << "not closed before the run ended";
        EXPECT_EQ(std::vector<std::string>({"SetAbort 1"}), JournalLinesStartingWith("SetAbort"));
        EXPECT_EQ(1u, JournalLinesStartingWith("Destroy").size()) << "the job was freed before the sheet went";
    }
}
