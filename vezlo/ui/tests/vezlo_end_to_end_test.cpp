// Starts VEZLO.exe in a folder of its own with today's almanac and a site
// list, finds its frame by caption, opens the site list through the real
// file dialog, opens a view by command and closes the program; checks the
// exit code, the settings file it wrote and the sibling notification. A
// second run edits the site in the Site Editor and saves the list.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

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

}  // namespace
