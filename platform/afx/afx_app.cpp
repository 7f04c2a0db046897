#include "afx_app.h"

#include "afx_wnd.h"
#include "dialog_object.h"
#include "seams.h"

namespace {
AfxModuleState g_processState;  // the executable: instance resolved lazily
thread_local AfxModuleState* t_current = nullptr;
wincore::ResourceChain g_executableResources;  // until an application supplies its own
}  // namespace

CWinApp::CWinApp() = default;
CWinApp::~CWinApp() = default;

int CWinApp::Run() {
    MSG message;
    while (m_pMainWnd && IsWindow(m_pMainWnd->GetSafeHwnd()) && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (wincore::RouteModelessMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return ExitInstance();
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
    HWND window = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!window) window = GetActiveWindow();
    wincore::ShowHelp(window, m_pszHelpFilePath, command, data);
}

void CWinApp::SetHelpFilePath(const char* path) {
    helpFile_ = path ? path : "";
    m_pszHelpFilePath = helpFile_.c_str();
}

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

HMODULE AfxModuleOfAddress(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(address), &module);
    return module;
}

wincore::ResourceChain& AfxGetResources() {
    AfxModuleState* state = AfxGetModuleState();
    return state->resources ? *state->resources : g_executableResources;
}

int AfxWinMain(CWinApp& app) {
    AfxModuleState* state = AfxGetModuleState();
    state->app = &app;
    state->resources = &app.m_resources;
    app.m_hInstance = GetModuleHandleA(nullptr);
    app.m_resources.SetOwnModule(app.m_hInstance);
    if (!app.InitInstance()) {
        return app.ExitInstance();
    }
    return app.Run();
}
