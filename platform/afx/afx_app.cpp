/*
 * Starts an application object, runs its message loop and keeps the module context that the free
 * functions consult. AfxWinMain fills the current context, supplies the names still missing and
 * calls InitInstance; success leads to Run, failure straight to ExitInstance. Run alternates
 * OnIdle and PumpMessage until the main window is gone or the pump reports the end. Context
 * lookups go through AfxGetModuleState, which prefers the thread's innermost AfxManageState to the
 * process-wide state.
 */
#include "afx_app.h"

#include <cstdlib>
#include <vector>

#include "afx_wnd.h"
#include "dialog_object.h"
#include "seams.h"

namespace {
AfxModuleState g_processState;  // the executable: instance resolved lazily
thread_local AfxModuleState* t_current = nullptr;
wincore::ResourceChain g_executableResources;  // until an application supplies its own

// The framework's string of the application's title.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// `path` with its extension (from the last point of the file name) replaced.
std::string WithExtension(const std::string& path, const char* extension) {
    size_t slash = path.find_last_of("\\/");
    size_t point = path.find_last_of('.');
    // A point before the last slash belongs to a directory: for "C:\v1.2\tool" the slash is at 7
    // and the point at 5, so ".INI" is appended and gives "C:\v1.2\tool.INI".
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) point = path.size();
    return path.substr(0, point) + extension;
}

// Messages that count as activity: after them idle processing starts over.
// Mouse moves that do not move and the caret's blink timer do not.
bool IsIdleMessage(const MSG& message) {
    static thread_local POINT lastPoint = {-1, -1};
    if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
        // Windows also sends mouse moves when the pointer has stayed put, for example after
        // windows change beneath it; counting those would restart idle processing without any user
        // activity.
        if (message.pt.x == lastPoint.x && message.pt.y == lastPoint.y) return false;
        lastPoint = message.pt;
        return true;
    }
    return message.message != WM_PAINT && message.message != 0x0118;  // WM_SYSTIMER, the caret's blink
}
}  // namespace

CWinApp::CWinApp(const char* appName) {
    if (appName) SetAppName(appName);
}

CWinApp::~CWinApp() = default;

int CWinApp::Run() {
    LONG idleCount = 0;
    bool idle = true;
    MSG message;
    for (;;) {
        // Tested before each message, so the loop ends without a WM_QUIT once the window is
        // destroyed, and at once if InitInstance left no main window.
        if (!m_pMainWnd || !IsWindow(m_pMainWnd->GetSafeHwnd())) break;
        // PM_NOREMOVE leaves the message for PumpMessage. With the default OnIdle, an empty queue
        // gets counts 0 and 1; the second returns FALSE, and PumpMessage then blocks until
        // something arrives.
        while (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = false;
        }
        if (!PumpMessage()) break;
        if (IsIdleMessage(msgCur_)) {
            idle = true;
            idleCount = 0;
        }
    }
    return ExitInstance();
}

BOOL CWinApp::PumpMessage() {
    // A local copy: a handler may pump again while this one is dispatched.
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop.
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return FALSE;
    // Run reads this member after the dispatch, so if a handler pumped too, it judges the last
    // message taken by the nested pump.
    msgCur_ = message;
    if (!PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG count) {
    if (count == 0 && m_pMainWnd && IsWindow(m_pMainWnd->GetSafeHwnd())) {
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
    }
    return count < 1;
}

BOOL CWinApp::PreTranslateMessage(MSG* message) {
    if (wincore::RouteModelessMessage(message)) return TRUE;
    HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    for (HWND hwnd = message->hwnd; hwnd; hwnd = GetParent(hwnd)) {
        auto* window = dynamic_cast<CWnd*>(wincore::WindowObject::FromHandle(hwnd));
        if (window && window->PreTranslateMessage(message)) return TRUE;
        // The main window has just had its turn, so stopping here keeps it from being asked twice
        // by the call after the loop. A thread message with a null window skips the loop and goes
        // directly to that call.
        if (hwnd == main) return FALSE;
    }
    // A message of a window outside the main window's tree (an owned popup)
    // still meets the main window's keys.
    return m_pMainWnd && main && m_pMainWnd->PreTranslateMessage(message);
}

BOOL CWinApp::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (id != ID_APP_EXIT) return FALSE;
    // A state query closes nothing; returning TRUE with no state set makes CCmdUI::DoUpdate enable
    // the item.
    if (!ui && m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
    return TRUE;
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
    HWND window = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!window) window = GetActiveWindow();
    wincore::ShowHelp(window, m_pszHelpFilePath, command, data);
}

void CWinApp::SetHelpFilePath(const char* path) {
    // A null path becomes an empty string, so the public pointer is no longer null and AfxWinMain
    // will not put its default there. The pointer must be taken again after each assignment
    // because the string may move its buffer.
    helpFile_ = path ? path : "";
    m_pszHelpFilePath = helpFile_.c_str();
}

void CWinApp::SetAppName(const std::string& name) {
    appName_ = name;
    m_pszAppName = appName_.c_str();
}

void CWinApp::DoWaitCursor(int code) {
    HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));  // IDC_WAIT
    if (code > 0) {
        // Only the outermost begin saves the old cursor. Codes 1, 1, -1, -1 take the count through
        // 1, 2, 1, 0, and the saved cursor returns at 0; an end without a begin is ignored.
        if (waitCursorCount_++ == 0) cursorBeforeWait_ = SetCursor(wait);
        else SetCursor(wait);
    } else if (code < 0) {
        if (waitCursorCount_ > 0 && --waitCursorCount_ == 0) SetCursor(cursorBeforeWait_);
    } else if (waitCursorCount_ > 0) {
        SetCursor(wait);
    }
}

int CWinApp::GetProfileInt(const char* section, const char* key, int defaultValue) const {
    // A default that stands for "no such key" lets a stored 0 be told apart from a missing entry.
    constexpr char kMissing[] = "\x01";
    CString text = GetProfileString(section, key, kMissing);
    if (text == kMissing) return defaultValue;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

CString CWinApp::GetProfileString(const char* section, const char* key, const char* defaultValue) const {
    std::vector<char> buffer(512);
    for (;;) {
        DWORD length = GetPrivateProfileStringA(section, key, defaultValue ? defaultValue : "", buffer.data(),
                                                static_cast<DWORD>(buffer.size()), m_pszProfileName);
        // A truncated value reports the buffer size less one: 511 of 512 fails this test, and the
        // read is repeated with 1024 bytes.
        if (length + 1 < buffer.size()) return CString(std::string(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* key, int value) {
    // The longest value, "-2147483648", needs 12 bytes with its terminator.
    char text[16];
    wsprintfA(text, "%d", value);
    return WriteProfileString(section, key, text);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, m_pszProfileName);
}

void CWinApp::SetProfileName(const char* path) {
    profileFile_ = path ? path : "";
    m_pszProfileName = profileFile_.c_str();
}

// The old context is saved before it is replaced, so these objects must end in reverse order of
// creation, as stack objects do. A null `state` selects the executable's context.
AfxManageState::AfxManageState(AfxModuleState* state) : previous_(t_current) {
    t_current = state;
}

AfxManageState::~AfxManageState() { t_current = previous_; }

AfxModuleState* AfxGetModuleState() {
    if (t_current) return t_current;
    if (!g_processState.instance) g_processState.instance = GetModuleHandleA(nullptr);
    return &g_processState;
}

HINSTANCE AfxGetInstanceHandle() {
    AfxModuleState* state = AfxGetModuleState();
    return state->instance ? state->instance : GetModuleHandleA(nullptr);
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->app; }

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HMODULE AfxModuleOfAddress(const void* address) {
    HMODULE module = nullptr;
    // The reference count stays unchanged, so the caller must not free the handle; an address
    // outside every module yields null.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(address), &module);
    return module;
}

wincore::ResourceChain& AfxGetResources() {
    AfxModuleState* state = AfxGetModuleState();
    return state->resources ? *state->resources : g_executableResources;
}

std::string AfxCommandLineArguments(const char* line) {
    const char* at = line ? line : "";
    while (*at == ' ' || *at == '\t') ++at;
    if (*at == '"') {
        // Blanks inside the quotes belong to the name: `"C:\My App\a.exe" /x "b c"` gives `/x "b
        // c"`. Without a closing quote the scan stops at the terminator and the result is empty.
        for (++at; *at && *at != '"'; ++at) {
        }
        if (*at == '"') ++at;
    } else {
        while (*at && *at != ' ' && *at != '\t') ++at;
    }
    while (*at == ' ' || *at == '\t') ++at;
    return at;
}

int AfxWinMain(CWinApp& app) {
    AfxModuleState* state = AfxGetModuleState();
    state->app = &app;
    // The context keeps bare pointers to `app` and its chain, so `app` must outlive every later
    // lookup through this context.
    state->resources = &app.m_resources;
    app.m_hInstance = GetModuleHandleA(nullptr);
    // Must come before the title lookup below, which reads from the chain's own module.
    app.m_resources.SetOwnModule(app.m_hInstance);
    app.commandLine_ = AfxCommandLineArguments(GetCommandLineA());
    app.m_lpCmdLine = app.commandLine_.c_str();
    const std::string program = wincore::ModulePath(nullptr);
    if (!app.m_pszAppName) {
        std::string title = app.m_resources.OwnString(AFX_IDS_APP_TITLE);
        if (title.empty()) {
            size_t slash = program.find_last_of("\\/");
            title = WithExtension(program.substr(slash == std::string::npos ? 0 : slash + 1), "");
        }
        app.SetAppName(title);
    }
    // The null tests keep paths set earlier, and the defaults are in place before InitInstance,
    // which may use or replace them.
    if (!app.m_pszHelpFilePath) app.SetHelpFilePath(WithExtension(program, ".HLP").c_str());
    if (!app.m_pszProfileName) app.SetProfileName(WithExtension(program, ".INI").c_str());
    if (!app.InitInstance()) {
        return app.ExitInstance();
    }
    return app.Run();
}
