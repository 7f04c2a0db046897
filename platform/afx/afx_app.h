#pragma once
// Application object and module context, in the shape the programs and the
// conversion library were written against.
//
// A module (the program or one of its libraries) owns one CWinApp and one
// AfxModuleState. Code that must use a library's own resources and
// application object while it is called from another module's thread puts an
// AfxManageState on the stack; everything else sees the calling program's
// context (the executable's instance handle).
//
// A program's WinMain hands its one application object to AfxWinMain, which
// makes it the executable's application, runs InitInstance, the message loop
// while a main window is left, and ExitInstance.
#include <windows.h>

#include <string>

#include "resource_chain.h"

class CWinApp;
class CWnd;

// Per-module context: its instance handle, its application object and the
// chain its strings and dialogs are looked up in.
struct AfxModuleState {
    HINSTANCE instance = nullptr;  // module handle; null = the process's executable
    CWinApp* app = nullptr;
    wincore::ResourceChain* resources = nullptr;  // null = the executable's own resources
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
    // The save-before-exit hook; the default has nothing to save.
    virtual BOOL SaveAllModified() { return TRUE; }
    // Pumps messages while the main window lives, then ExitInstance.
    virtual int Run();

    // Help on the application's help file for the main window (or the active
    // window), through the help seam.
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    // Replaces the help file path (copied).
    void SetHelpFilePath(const char* path);

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    const char* m_pszHelpFilePath = nullptr;  // points into helpFile_; null until set
    // The module's strings and dialogs: a language library first, then the
    // module's own resources.
    wincore::ResourceChain m_resources;

private:
    std::string helpFile_;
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
// Resource chain of the current context.
wincore::ResourceChain& AfxGetResources();

// Makes `app` the executable's application and runs it; the program's exit
// code.
int AfxWinMain(CWinApp& app);
