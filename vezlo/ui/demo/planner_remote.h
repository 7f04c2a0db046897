#pragma once
// Drives a running VEZLO.exe from another process, as a person would: finds
// its windows by class and caption, opens a site list through the real
// file dialog and waits for views. Used by the end-to-end test and by the
// screenshot driver.
#include <windows.h>

#include <functional>
#include <string>

namespace planner_remote {

// Polls `found` every 50 ms (pumping the calling thread) until it gives a
// window or `patienceMs` passed; null then.
HWND WaitFor(const std::function<HWND()>& found, DWORD patienceMs = 30000);
std::string Caption(HWND window);
// A visible top-level window of the process by class and title (null: any)
// holding the control `control` (0: any window).
HWND FindProcessWindow(DWORD process, const char* windowClass, const char* title, int control = 0);

// The time control bar of the planner whose frame is `frame` (the window
// holding the "24 Hour" button 104 and the time line 650), or null.
HWND FindTimeBar(HWND frame);

// VEZLO.exe started in its own folder; terminated at the end unless it has
// exited by then.
class PlannerProcess {
public:
    PlannerProcess() = default;
    ~PlannerProcess();
    PlannerProcess(const PlannerProcess&) = delete;
    PlannerProcess& operator=(const PlannerProcess&) = delete;

    bool Start(const std::string& program, const std::string& folder);
    // The main window ("Orvanta"), waited for.
    HWND WaitForFrame();
    // Site List, Open, the file name typed into the dialog, OK; true once
    // the caption names the file and the Site Editor that an opened list
    // shows has been closed with Cancel.
    bool OpenSiteList(HWND frame, const std::string& path);
    // A dialog of the program by caption, waited for.
    HWND WaitForDialog(const char* caption);
    // Sends a menu command and waits for the MDI child titled `title`.
    HWND OpenView(HWND frame, int command, const char* title);
    // WM_CLOSE to the frame; the exit code, or -1 when it did not exit.
    long Close(HWND frame);

private:
    PROCESS_INFORMATION info_ = {};
};

}  // namespace planner_remote
