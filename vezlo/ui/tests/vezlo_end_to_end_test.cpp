// Starts VEZLO.exe in a folder of its own with today's almanac and a site
// list, finds its frame by caption, opens the site list through the real
// file dialog, opens a view by command and closes the program; checks the
// exit code, the settings file it wrote and the sibling notification.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "file_configuration.h"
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

TEST(EndToEnd, StartOpenAViewAndExit) {
    std::string folder = PlannerApp::ScratchFolder("end_to_end");
    std::string program = folder + "VEZLO.exe";
    ASSERT_TRUE(CopyFileA(VEZLO_EXE, program.c_str(), FALSE)) << VEZLO_EXE;
    DeleteFileA((folder + "VEZLO.CFG").c_str());
    std::string siteList;
    std::string almanacName = TodaysAlmanacName();
    WritePlannerFolder(folder, TodaysConstellation(), almanacName, &siteList);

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

}  // namespace
