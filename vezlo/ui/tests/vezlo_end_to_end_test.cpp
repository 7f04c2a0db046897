// Starts VEZLO.exe in a folder of its own with today's almanac and a site
// list, finds its frame by caption, opens the site list through the real
// file dialog, opens a view by command and closes the program; checks the
// exit code, the settings file it wrote and the sibling notification. A
// second run edits the site in the Site Editor and saves the list.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dib_canvas.h"
#include "file_configuration.h"
#include "site_list.h"
#include "planner_fixture.h"
#include "planner_remote.h"
#include "sibling_notify.h"
#include "todays_constellation.h"
#include "vezlo_ids.h"

namespace {

int g_notifications = 0;

LRESULT CALLBACK SiblingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == vezlo::SiblingNotifyMessage) ++g_notifications;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The time control bar of the planner is where a person sees it: over the
// strip between the tool bar and the client, inside the frame, and nothing
// covers its controls.
void ExpectTimeBarInView(HWND frame) {
    HWND bar = planner_remote::WaitFor([frame] { return planner_remote::FindTimeBar(frame); });
    ASSERT_NE(nullptr, bar);
    HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
    RECT barRect = {}, clientRect = {}, frameRect = {};
    GetWindowRect(bar, &barRect);
    GetWindowRect(frame, &frameRect);
    planner_remote::WaitFor([client, &clientRect, &barRect] {
        GetWindowRect(client, &clientRect);
        return clientRect.top >= barRect.bottom ? client : nullptr;
    });
    EXPECT_LE(barRect.bottom, clientRect.top);
    EXPECT_GT(barRect.bottom - barRect.top, 10);
    EXPECT_TRUE(barRect.left >= frameRect.left && barRect.right <= frameRect.right && barRect.top > frameRect.top);
    for (int control : {104, 113, 114, 101, 102, 103}) {
        HWND item = GetDlgItem(bar, control);
        RECT r = {};
        GetWindowRect(item, &r);
        POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_EQ(item, WindowFromPoint(centre)) << "control " << control;
    }
    // On the screen itself: the red interval of the time line is drawn.
    int width = barRect.right - barRect.left;
    int height = barRect.bottom - barRect.top;
    bool red = false;
    planner_remote::WaitFor([&] {
        DibCanvas shot(width, height);
        HDC screen = GetDC(nullptr);
        BitBlt(shot.Dc(), 0, 0, width, height, screen, barRect.left, barRect.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        for (int y = 0; y < height && !red; ++y) {
            for (int x = 0; x < width && !red; ++x) red = shot.Pixel(x, y) == RGB(255, 0, 0);
        }
        return red ? frame : nullptr;
    }, 5000);
    EXPECT_TRUE(red) << "no red interval on the screen";
}

// A folder of the test's own holding the program, today's almanac (named
// `almanacName`) and the one-site list "quay.SPL" (`siteList`); the
// program's path.
std::string PrepareFolder(const char* tag, const std::string& almanacName, std::string* siteList) {
    std::string folder = PlannerApp::ScratchFolder(tag);
    std::string program = folder + "VEZLO.exe";
    EXPECT_TRUE(CopyFileA(VEZLO_EXE, program.c_str(), FALSE)) << VEZLO_EXE;
    DeleteFileA((folder + "VEZLO.CFG").c_str());
    WritePlannerFolder(folder, TodaysConstellation(), almanacName, siteList);
    return program;
}

TEST(EndToEnd, StartOpenAViewAndExit) {
    std::string siteList;
    std::string almanacName = TodaysAlmanacName();
    std::string program = PrepareFolder("end_to_end", almanacName, &siteList);
    std::string folder = program.substr(0, program.find_last_of('\\') + 1);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = SiblingProcedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Owl_Window";
    RegisterClassA(&wc);
    HWND sibling = CreateWindowA("Owl_Window", "Kalder for Windows", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_NE(nullptr, sibling);

    planner_remote::PlannerProcess planner;
    ASSERT_TRUE(planner.Start(program, folder));
    HWND frame = planner.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(planner.OpenSiteList(frame, siteList)) << planner_remote::Caption(frame);
    EXPECT_NE(nullptr, planner.OpenView(frame, CM_VIEW_VISIBILITY, "Satellite Visibility"));

    EXPECT_EQ(0, planner.Close(frame));

    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(1, g_notifications);
    DestroyWindow(sibling);

    // The settings written at exit name the almanac in use.
    vezlo::fileConfiguration settings((folder + "VEZLO.CFG").c_str());
    std::string almanacPath = settings.settings.almanacPath;
    EXPECT_EQ(almanacName, almanacPath.substr(almanacPath.find_last_of('\\') + 1));
    EXPECT_EQ(0, settings.settings.timeBar);
}

// Site List, Sites...: the latitude degrees typed into the editor, Select,
// Yes to its question, then Site List, Save: the saved list holds the site
// at the new latitude (the editor writes the longitude 200 it showed as 20).
TEST(EndToEnd, SiteEditedInTheEditorIsSaved) {
    std::string siteList;
    std::string program = PrepareFolder("end_to_end_sites", TodaysAlmanacName(), &siteList);
    std::string folder = program.substr(0, program.find_last_of('\\') + 1);
    planner_remote::PlannerProcess planner;
    ASSERT_TRUE(planner.Start(program, folder));
    HWND frame = planner.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(planner.OpenSiteList(frame, siteList)) << planner_remote::Caption(frame);

    PostMessageA(frame, WM_COMMAND, CM_SITES, 0);
    HWND editor = planner.WaitForDialog("Site Editor");
    ASSERT_NE(nullptr, editor);
    SendDlgItemMessageA(editor, IDC_SITE_LAT_DEGREES, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("10"));
    PostMessageA(editor, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND question = planner.WaitForDialog("Question");
    ASSERT_NE(nullptr, question);
    PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    ASSERT_NE(nullptr, planner_remote::WaitFor([editor] { return IsWindow(editor) ? nullptr : editor; }));

    PostMessageA(frame, WM_COMMAND, CM_SITELIST_SAVE, 0);
    bool saved = planner_remote::WaitFor([&siteList, frame] {
        vezlo::project list(siteList.c_str());
        vezlo::SiteInfo* site = list.sites.Count() == 1 ? list.sites.At(0) : nullptr;
        return site && site->latitude == -10.5 ? frame : nullptr;
    }) != nullptr;
    EXPECT_TRUE(saved);
    EXPECT_EQ(0, planner.Close(frame));
    vezlo::project list(siteList.c_str());
    ASSERT_EQ(1, list.sites.Count());
    EXPECT_STREQ("Quay", list.sites.At(0)->name);
    EXPECT_DOUBLE_EQ(-10.5, list.sites.At(0)->latitude);
    EXPECT_DOUBLE_EQ(20.0, list.sites.At(0)->longitude);
}

// The menu's "Time Control Bar" shows the bar and the settings keep it; the
// next start shows it at once, still in view once the frame is up, and the
// menu closes it again.
TEST(EndToEnd, TimeControlBarIsInViewFromTheMenuAndAtStart) {
    std::string siteList;
    std::string program = PrepareFolder("end_to_end_time_bar", TodaysAlmanacName(), &siteList);
    std::string folder = program.substr(0, program.find_last_of('\\') + 1);
    {
        planner_remote::PlannerProcess planner;
        ASSERT_TRUE(planner.Start(program, folder));
        HWND frame = planner.WaitForFrame();
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(planner.OpenSiteList(frame, siteList)) << planner_remote::Caption(frame);
        PostMessageA(frame, WM_COMMAND, CM_TIME_BAR, 0);
        ExpectTimeBarInView(frame);
        EXPECT_EQ(0, planner.Close(frame));
    }
    EXPECT_EQ(1, vezlo::fileConfiguration((folder + "VEZLO.CFG").c_str()).settings.timeBar);

    planner_remote::PlannerProcess planner;
    ASSERT_TRUE(planner.Start(program, folder));
    HWND frame = planner.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ExpectTimeBarInView(frame);
    // Views opening and tiling under the bar leave it in view.
    ASSERT_TRUE(planner.OpenSiteList(frame, siteList)) << planner_remote::Caption(frame);
    EXPECT_NE(nullptr, planner.OpenView(frame, CM_VIEW_DOP, "DOP Plot"));
    EXPECT_NE(nullptr, planner.OpenView(frame, CM_VIEW_VISIBILITY, "Satellite Visibility"));
    PostMessageA(frame, WM_COMMAND, CM_WINDOW_TILE, 0);
    ExpectTimeBarInView(frame);
    PostMessageA(frame, WM_COMMAND, CM_TIME_BAR, 0);
    EXPECT_NE(nullptr, planner_remote::WaitFor([frame] { return planner_remote::FindTimeBar(frame) ? nullptr : frame; }));
    EXPECT_EQ(0, planner.Close(frame));
    EXPECT_EQ(0, vezlo::fileConfiguration((folder + "VEZLO.CFG").c_str()).settings.timeBar);
}

}  // namespace
