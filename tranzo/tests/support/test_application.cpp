#include "test_application.h"

TestApplication::TestApplication() : saved_(*AfxGetModuleState()) {
    AfxModuleState* state = AfxGetModuleState();
    app.m_hInstance = GetModuleHandleA(nullptr);
    app.m_resources.SetOwnModule(app.m_hInstance);
    app.SetHelpFilePath("C:\\TOOLS\\tranzo.hlp");
    state->app = &app;
    state->resources = &app.m_resources;
}

TestApplication::~TestApplication() { *AfxGetModuleState() = saved_; }
