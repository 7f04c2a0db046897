#pragma once
// An application object made the current module's for an in-process test:
// its resource chain (the test program's own resources) serves strings,
// dialogs, menus and bitmaps, and its help path the help seam, as in the
// running program. The previous context comes back at the end.
#include <windows.h>

#include <utility>

#include "afx_app.h"

template <class App>
class CurrentApplication {
public:
    template <class... Arguments>
    explicit CurrentApplication(Arguments&&... arguments)
        : app(std::forward<Arguments>(arguments)...), saved_(*AfxGetModuleState()) {
        AfxModuleState* state = AfxGetModuleState();
        app.m_hInstance = GetModuleHandleA(nullptr);
        app.m_resources.SetOwnModule(app.m_hInstance);
        state->app = &app;
        state->resources = &app.m_resources;
    }
    ~CurrentApplication() { *AfxGetModuleState() = saved_; }
    CurrentApplication(const CurrentApplication&) = delete;
    CurrentApplication& operator=(const CurrentApplication&) = delete;

    App app;

private:
    AfxModuleState saved_;
};
