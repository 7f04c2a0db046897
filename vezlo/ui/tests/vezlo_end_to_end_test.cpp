// Starts VEZLO.exe in a folder of its own with today's almanac and a site
// list, finds its frame by caption, opens the site list through the real
// file dialog, opens a view by command and closes the program; checks the
// exit code, the settings file it wrote and the sibling notification.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "file_configuration.h"
#include "planner_fixture.h"
#include "sibling_notify.h"
#include "todays_constellation.h"
#include "vezlo_ids.h"

namespace {

constexpr DWORD kPatienceMs = 30000;

int g_notifications = 0;

LRESULT CALLBACK SiblingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == vezlo::SiblingNotifyMessage) ++g_notifications;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void PumpOwn() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Polls `found` (every 50 ms, pumping this thread) until it gives a window.
HWND WaitFor(const std::function<HWND()>& found) {
    for (DWORD waited = 0; waited < kPatienceMs; waited += 50) {
        if (HWND hwnd = found()) return hwnd;
        PumpOwn();
        Sleep(50);
    }
    return nullptr;
}

std::string Caption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A visible top-level window of one process by class (and title).
struct WindowSearch {
    DWORD process;
    const char* windowClass;
    const char* title;  // null: any
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    char windowClass[64] = {};
    GetClassNameA(hwnd, windowClass, sizeof windowClass);
    if (process == search->process && IsWindowVisible(hwnd) && std::string(windowClass) == search->windowClass &&
        (!search->title || Caption(hwnd) == search->title)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindProcessWindow(DWORD process, const char* windowClass, const char* title) {
    WindowSearch search = {process, windowClass, title, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Ends the program when a check failed before it could exit by itself.
struct ProcessGuard {
    PROCESS_INFORMATION info = {};
    ~ProcessGuard() {
        if (!info.hProcess) return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
};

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

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    ProcessGuard guard;
    PROCESS_INFORMATION& process = guard.info;
    std::string commandLine = "\"" + program + "\"";
    ASSERT_TRUE(CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                               &startup, &process));
    DWORD id = process.dwProcessId;

    HWND frame = WaitFor([id] { return FindProcessWindow(id, "OwlWindow", "Orvanta"); });
    ASSERT_NE(nullptr, frame);

    PostMessageA(frame, WM_COMMAND, CM_SITELIST_OPEN, 0);
    HWND dialog = WaitFor([id] { return FindProcessWindow(id, "#32770", nullptr); });
    ASSERT_NE(nullptr, dialog);
    // The file name field: the combo box of the newer dialog, else the edit.
    HWND name = GetDlgItem(dialog, 0x47c);
    if (!name) name = GetDlgItem(dialog, 0x480);
    ASSERT_NE(nullptr, name);
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(siteList.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_NE(nullptr, WaitFor([frame] { return Caption(frame) == "Orvanta - quay.SPL" ? frame : nullptr; }))
        << Caption(frame);

    PostMessageA(frame, WM_COMMAND, CM_VIEW_VISIBILITY, 0);
    HWND view = WaitFor([frame] {
        HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
        return client ? FindWindowExA(client, nullptr, "OwlMDIChild", "Satellite Visibility") : nullptr;
    });
    EXPECT_NE(nullptr, view);

    PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, kPatienceMs));
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(0u, exitCode);

    PumpOwn();
    EXPECT_EQ(1, g_notifications);
    DestroyWindow(sibling);

    // The settings written at exit name the almanac in use.
    vezlo::fileConfiguration settings((folder + "VEZLO.CFG").c_str());
    std::string almanacPath = settings.settings.almanacPath;
    EXPECT_EQ(almanacName, almanacPath.substr(almanacPath.find_last_of('\\') + 1));
    EXPECT_EQ(0, settings.settings.timeBar);
}

}  // namespace
