// The splash: centred, 246 x 222 pixels, gone after its second timer tick
// (about 1.5 s) without any input. The About box: "Version" and the
// program's product version, and the legal notice of its version block.
#include <gtest/gtest.h>

#include <windows.h>

#include "about_dialog.h"
#include "modal_driver.h"
#include "planner_fixture.h"
#include "splash_window.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

RECT g_splashRect;

BOOL CALLBACK FindSplash(HWND hwnd, LPARAM) {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    if (IsWindowVisible(hwnd) && r.right - r.left == 246) {
        g_splashRect = r;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK LookForSplash(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), FindSplash, 0); }

TEST(Splash, CentredAndClosedAtTheSecondTick) {
    SetScreenSizeSource([] { return SIZE{1024, 768}; });
    SplashTicks = 0;
    g_splashRect = RECT{};
    UINT_PTR timer = SetTimer(nullptr, 0, 100, LookForSplash);
    DWORD start = GetTickCount();
    RunSplashWindow(nullptr);
    DWORD elapsed = GetTickCount() - start;
    KillTimer(nullptr, timer);
    SetScreenSizeSource(nullptr);
    EXPECT_GE(elapsed, 1300u);
    EXPECT_LT(elapsed, 5000u);
    EXPECT_EQ(1, SplashTicks);
    EXPECT_EQ((1024 - 246) / 2, g_splashRect.left);
    EXPECT_EQ((768 - 222) / 2, g_splashRect.top);
    EXPECT_EQ(222, g_splashRect.bottom - g_splashRect.top);
}

TEST(AboutBox, ShowsVersionAndNoticeOfTheVersionBlock) {
    const char* version = nullptr;
    const char* notice = nullptr;
    ProjectRCVersion block(GetModuleHandleA(nullptr));
    ASSERT_TRUE(block.ProductVersion(version));
    ASSERT_TRUE(block.LegalCopyright(notice));
    EXPECT_STREQ("3.00", version);

    PlannerApp planner;
    std::string versionLine, noticeLine, extra;
    RECT about = {}, frame = {};
    DriveModal(
        "About",
        [&]() -> INT_PTR {
            planner.app->client->SendMessage(WM_COMMAND, CM_ABOUT);
            return IDOK;
        },
        [&](HWND dialog) {
            versionLine = ItemText(dialog, IDC_ABOUT_VERSION);
            noticeLine = ItemText(dialog, IDC_ABOUT_COPYRIGHT);
            extra = ItemText(dialog, IDC_ABOUT_EXTRA);
            GetWindowRect(dialog, &about);
            GetWindowRect(planner.frame, &frame);
            ClickButton(dialog, IDOK);
        });
    EXPECT_EQ("Version 3.00", versionLine);
    EXPECT_EQ(notice, noticeLine);
    EXPECT_EQ("", extra);
    // In the middle of the frame, not over its corner.
    EXPECT_NEAR((about.left + about.right) / 2, (frame.left + frame.right) / 2, 1);
    EXPECT_NEAR((about.top + about.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
}

TEST(AboutBox, ModuleWithoutVersionBlockGivesNothing) {
    // A language library loaded as data has no file name to read a block
    // from: the About box keeps its resource texts.
    HMODULE library = LoadLibraryExA("VEZLOLANG.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, library);
    ProjectRCVersion none(library);
    const char* text = nullptr;
    EXPECT_FALSE(none.ProductVersion(text));
    EXPECT_FALSE(none.LegalCopyright(text));
    FreeLibrary(library);
}

}  // namespace
