#include "afx_app.h"

namespace {
AfxModuleState g_processState;  // the executable: instance resolved lazily
thread_local AfxModuleState* t_current = nullptr;
}

CWinApp::CWinApp() = default;
CWinApp::~CWinApp() = default;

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
