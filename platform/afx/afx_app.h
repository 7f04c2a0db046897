#pragma once
// Application object and module context, in the shape the programs and the
// conversion library were written against.
//
// A module (the program or one of its libraries) owns one CWinApp and one
// AfxModuleState. Code that must use a library's own resources and
// application object while it is called from another module's thread puts an
// AfxManageState on the stack; everything else sees the calling program's
// context (the executable's instance handle).
#include <windows.h>

class CWinApp;

// Per-module context: its instance handle and its application object.
struct AfxModuleState {
    HINSTANCE instance = nullptr;  // module handle; null = the process's executable
    CWinApp* app = nullptr;
};

// The application object of one module. Only the parts the code uses.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    HINSTANCE m_hInstance = nullptr;
};

// Makes `state` the current module context of this thread until the scope
// ends; nests.
class AfxManageState {
public:
    explicit AfxManageState(AfxModuleState* state);
    ~AfxManageState();
    AfxManageState(const AfxManageState&) = delete;
    AfxManageState& operator=(const AfxManageState&) = delete;

private:
    AfxModuleState* previous_;
};

// The current thread's module context: the innermost AfxManageState, else the
// executable's context.
AfxModuleState* AfxGetModuleState();
// Instance handle of the current context (the executable's when none is set).
HINSTANCE AfxGetInstanceHandle();
// Application object of the current context (may be null).
CWinApp* AfxGetApp();
// Handle of the module whose code contains `address` (a function or object of
// that module), for code that must name its own module without a context.
HMODULE AfxModuleOfAddress(const void* address);
