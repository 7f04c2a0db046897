/*
 * Finds another process's windows by enumeration and steers them with window messages. Nearly
 * every step posts a command and then polls through WaitFor until the expected window or caption
 * appears, because a posted message reports no result. PlannerProcess owns the process handles;
 * the window handles it returns belong to the other process and can become invalid whenever that
 * closes them.
 */
#include "planner_remote.h"

#include "vezlo_ids.h"

namespace planner_remote {
namespace {

constexpr DWORD kPatienceMs = 30000;

struct WindowSearch {
    DWORD process;
    const char* windowClass;
    const char* title;
    HWND found;
    int control;  // a control the window must hold; 0: any window
};

// Returning FALSE ends the enumeration, so the first match wins; found stays null when nothing
// fits.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    char windowClass[64] = {};
    GetClassNameA(hwnd, windowClass, sizeof windowClass);
    if (process == search->process && IsWindowVisible(hwnd) && std::string(windowClass) == search->windowClass &&
        (!search->title || Caption(hwnd) == search->title) && (!search->control || GetDlgItem(hwnd, search->control))) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

void PumpOwn() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

}  // namespace

HWND WaitFor(const std::function<HWND()>& found, DWORD patienceMs) {
    // Only the sleeps count towards the patience: 30000 ms gives 600 tries, and time spent in
    // found() comes on top. Pumping between tries keeps the caller's own windows responsive.
    for (DWORD waited = 0; waited < patienceMs; waited += 50) {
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

HWND FindProcessWindow(DWORD process, const char* windowClass, const char* title, int control) {
    WindowSearch search = {process, windowClass, title, nullptr, control};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {
struct BarSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchTimeBar(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<BarSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    HWND button = GetDlgItem(hwnd, 104);
    if (process == search->process && IsWindowVisible(hwnd) && button && GetDlgItem(hwnd, 650) && Caption(button) == "24 Hour") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindTimeBar(HWND frame) {
    BarSearch search = {0, nullptr};
    GetWindowThreadProcessId(frame, &search.process);
    // A bar of its own (top level) or one inside the frame.
    EnumWindows(MatchTimeBar, reinterpret_cast<LPARAM>(&search));
    // EnumWindows visits top-level windows only, so a bar docked in the frame needs this second
    // search, which descends through all nested children.
    if (!search.found) EnumChildWindows(frame, MatchTimeBar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

PlannerProcess::~PlannerProcess() {
    // The handle is null until Start succeeds. The wait of 0 ms only tests whether the process
    // still runs; both handles are closed either way.
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool PlannerProcess::Start(const std::string& program, const std::string& folder) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as one argument. The string is a local copy
    // because CreateProcessA takes a writable command line.
    std::string commandLine = "\"" + program + "\"";
    return CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &info_) != FALSE;
}

// Call this before OpenSiteList: the title must be exactly "Orvanta", and an opened list adds its
// file name to the caption.
HWND PlannerProcess::WaitForFrame() {
    DWORD id = info_.dwProcessId;
    return WaitFor([id] { return FindProcessWindow(id, "OwlWindow", "Orvanta"); });
}

bool PlannerProcess::OpenSiteList(HWND frame, const std::string& path) {
    DWORD id = info_.dwProcessId;
    // Posted, not sent: SendMessage would return only after the command's handler, which may be
    // running the very dialog that has to be filled in below.
    PostMessageA(frame, WM_COMMAND, CM_SITELIST_OPEN, 0);
    // The file dialog, not the time bar (a dialog too): it holds the file
    // name field, the combo box of the newer dialog, else the edit.
    HWND dialog = WaitFor([id] {
        HWND found = FindProcessWindow(id, "#32770", nullptr, 0x47c);
        return found ? found : FindProcessWindow(id, "#32770", nullptr, 0x480);
    });
    if (!dialog) return false;
    HWND name = GetDlgItem(dialog, 0x47c);
    if (!name) name = GetDlgItem(dialog, 0x480);
    if (!name) return false;
    // Sent, so that the name is in place before OK is posted; the system copies WM_SETTEXT text
    // across processes.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is
    // used whole.
    std::string wanted = "Orvanta - " + path.substr(path.find_last_of("\\/") + 1);
    if (!WaitFor([frame, wanted] { return Caption(frame) == wanted ? frame : nullptr; })) return false;
    HWND editor = WaitForDialog("Site Editor");
    if (!editor) return false;
    PostMessageA(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // The handle is returned only as a non-null sign that the editor has gone; it is no longer a
    // window by then.
    return WaitFor([editor] { return IsWindow(editor) ? nullptr : editor; }) != nullptr;
}

HWND PlannerProcess::WaitForDialog(const char* caption) {
    DWORD id = info_.dwProcessId;
    return WaitFor([id, caption] { return FindProcessWindow(id, "#32770", caption); });
}

// A view already open under this title ends the wait at once, whether or not the command has been
// handled.
HWND PlannerProcess::OpenView(HWND frame, int command, const char* title) {
    PostMessageA(frame, WM_COMMAND, command, 0);
    return WaitFor([frame, title] {
        HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
        // Each view has a window class of its own: found by title.
        return client ? FindWindowExA(client, nullptr, nullptr, title) : nullptr;
    });
}

// A process that outlasts the wait gives -1 and keeps running until the destructor ends it.
long PlannerProcess::Close(HWND frame) {
    PostMessageA(frame, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, kPatienceMs) != WAIT_OBJECT_0) return -1;
    DWORD exitCode = 1;
    GetExitCodeProcess(info_.hProcess, &exitCode);
    return static_cast<long>(exitCode);
}

}  // namespace planner_remote
