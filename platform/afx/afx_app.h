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

#include "afx_command.h"
#include "afx_string.h"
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
class CWinApp : public CCmdTarget {
public:
    // `appName` (copied) names the application; null: AfxWinMain names it.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The save-before-exit hook; the default has nothing to save.
    virtual BOOL SaveAllModified() { return TRUE; }
    // The message loop while the main window lives (until WM_QUIT), with
    // idle processing whenever the queue runs empty; then ExitInstance.
    virtual int Run();
    // Takes one message from the queue (waiting for it), pre-translates and
    // dispatches it; FALSE when it was WM_QUIT.
    virtual BOOL PumpMessage();
    // Idle processing, called with counts 0, 1, ... while the queue stays
    // empty: count 0 updates the command states of the main window's bars.
    // TRUE asks for another call.
    virtual BOOL OnIdle(LONG count);
    // Gives `message` to the modeless dialogs, then to the windows from its
    // own up to the main window (their PreTranslateMessage); TRUE when one
    // consumed it.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Exit (ID_APP_EXIT): the main window is asked to close.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Help on the application's help file for the main window (or the active
    // window), through the help seam. Programs replace it to route contexts.
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    // The help file's index and its finder.
    void OnHelpIndex() { WinHelp(0, HELP_INDEX); }
    void OnHelpFinder() { WinHelp(0, HELP_FINDER); }
    // Replaces the help file path (copied).
    void SetHelpFilePath(const char* path);

    // The wait cursor: 1 begins (nests), -1 ends, 0 shows it again while
    // begun. The cursor of before comes back at the last end.
    virtual void DoWaitCursor(int code);

    // The application's profile: an initialisation file (m_pszProfileName,
    // by default the program's path with ".INI"). Numbers are signed decimal
    // text; a missing key gives the default, a text that is not a number 0.
    int GetProfileInt(const char* section, const char* key, int defaultValue) const;
    CString GetProfileString(const char* section, const char* key, const char* defaultValue = nullptr) const;
    BOOL WriteProfileInt(const char* section, const char* key, int value);
    // A null value removes the key.
    BOOL WriteProfileString(const char* section, const char* key, const char* value);
    // Names the profile file (a full path; copied).
    void SetProfileName(const char* path);

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    // The command line after the program's name and the blanks that follow
    // it (AfxCommandLineArguments; AfxWinMain sets it, empty until then).
    const char* m_lpCmdLine = "";
    const char* m_pszAppName = nullptr;        // message-box caption; points into appName_
    const char* m_pszHelpFilePath = nullptr;   // points into helpFile_; null until set
    const char* m_pszProfileName = nullptr;    // points into profileFile_; null until set
    // The module's strings and dialogs: a language library first, then the
    // module's own resources.
    wincore::ResourceChain m_resources;

private:
    friend int AfxWinMain(CWinApp& app);
    void SetAppName(const std::string& name);

    std::string appName_;
    std::string commandLine_;
    std::string helpFile_;
    std::string profileFile_;
    MSG msgCur_ = {};  // the message PumpMessage took last
    int waitCursorCount_ = 0;
    HCURSOR cursorBeforeWait_ = nullptr;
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

// The current context's main window (may be null).
CWnd* AfxGetMainWnd();

// The arguments of a command line as WinMain receives them: `line` without
// the program's name (quoted, or up to the first blank) and the blanks after
// it. What follows is kept as it is, quotes included.
std::string AfxCommandLineArguments(const char* line);

// Makes `app` the executable's application and runs it; the program's exit
// code. Before InitInstance an application without a name gets string
// 0xE000 when the program has it, else the program's file name without
// extension; the
// help file and the profile default to the program's path with ".HLP" and
// ".INI".
int AfxWinMain(CWinApp& app);
