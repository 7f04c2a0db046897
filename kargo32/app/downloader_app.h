#pragma once
// CDownloaderApp, KARGO32's application object: start-up (OLE and the
// link, the engine, the platform and locale queries, the language library,
// the settings, the command-line destination and its log), the message pump
// that long operations keep the windows alive with, the engine's progress
// callback, help routing, and the exit steps. The main frame comes on top
// of these steps.
#include <windows.h>

#include <string>

#include "afx_app.h"
#include "program_settings.h"
#include "progress_display.h"
#include "wendel32.h"

class CDirView;

class CDownloaderApp : public CWinApp {
public:
    CDownloaderApp();

    // A running instance brought forward ends this one; else the start-up
    // steps (StartUp), the main frame (CreateMainWindow) and the USB server
    // (SelectUsbServer). FALSE ends the program.
    BOOL InitInstance() override;
    // Only when the main frame made its panes (panesMade): ShutDown. Then
    // the class library's exit.
    int ExitInstance() override;
    // Ids 0x18000..0x1FFFF are control pop-ups on the help file; every
    // other id opens its topic in the help file's window "Second".
    // `command` is not used: the id decides.
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    // About (ID_APP_ABOUT); the left and right panes' source lists (Alt+F1,
    // Alt+F2); then the class library's.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Keeps the windows alive during a long operation: dispatches every
    // waiting message, each followed by idle processing (counts 0 and 1).
    // 0 at once, leaving it queued, when the quit message is waiting. With
    // the queue empty, `statusText` (when not null) goes to the status bar.
    // 1 otherwise.
    int PumpMessages(const char* statusText);
    // Given to the engine, which calls it during its long scans of local
    // files: shows the scan's progress, pumps messages, and returns the
    // cancel flag (nonzero asks the engine to stop); 0 while a quit is
    // pending, so that the scan ends and the quit is seen.
    static int WENDEL32_CALL EngineProgressCallback();

    // The steps before the main frame, in order; FALSE when the program
    // must end (a message has said why, except for the engine).
    BOOL StartUp();
    // The platform's version: the old-Windows flag and the free-space query.
    void QueryPlatform();
    // The process locale and the number format from the user's settings.
    void ReadLocale();
    // "<program name>Lang.DLL" beside the program, when there is one.
    void LoadLanguageLibrary();
    void LoadSettings();
    void SaveSettings();
    // The command line taken whole as the destination folder: it becomes
    // the PC pane's folder, and an empty DOWNLOAD.LOG is created there.
    // FALSE after a message when the folder does not exist or the log
    // cannot be created. An empty command line changes nothing.
    BOOL SetUpDestination(const char* commandLine);
    // The window of class "Download" (string 128) of a running instance:
    // restored when minimised and brought forward. TRUE when there was one.
    static BOOL ActivateRunningInstance();
    // The main frame from resource 128, placed and shown as the profile's
    // "MainFrame" says (normally without it). FALSE when it failed.
    BOOL CreateMainWindow();
    // The USB server for the main window's device messages, and whether a
    // device is there; start-up goes on without it.
    void SelectUsbServer();
    // The exit steps: the link released, the engine freed, the language
    // library released, the settings written.
    void ShutDown();

    int helpEnabled = 1;
    ProgramSettings settings;
    // The two panes, null until the main frame creates them and again once
    // they are destroyed.
    CDirView* leftPane = nullptr;
    CDirView* rightPane = nullptr;
    // Set when the main frame made its panes; stays set when they are gone
    // with the frame, before the exit steps run.
    bool panesMade = false;
    // Full path of DOWNLOAD.LOG in the command-line destination; empty
    // without one (then nothing is logged).
    std::string logPath;
    // The language library, null when there is none.
    HMODULE languageModule = nullptr;

protected:
    // The engine's progress of its current action (percent, 0..100).
    virtual double EnginePercentage();

private:
    ProgressDisplay progressDisplay_;
};

// The running application as the download program's; null when none is
// current.
CDownloaderApp* DownloaderApp();
