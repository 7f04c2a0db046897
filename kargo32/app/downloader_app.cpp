/*
 * Takes the program from start to exit and keeps its windows responding while the engine works.
 * InitInstance gives way to a running instance, or else runs StartUp, builds the main frame and
 * selects the USB server, stopping at the first of the earlier steps that fails. During long scans
 * the engine calls EngineProgressCallback, which shows the percentage, lets PumpMessages dispatch
 * input and hands the shared cancel flag back. ExitInstance undoes the start-up through ShutDown.
 */
#include "downloader_app.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "about_dlg.h"
#include "afx_message_box.h"
#include "afx_wnd.h"
#include "destination_path.h"
#include "dir_view.h"
#include "kargo32_ids.h"
#include "main_frame.h"
#include "main_frame_placement.h"
#include "number_grouping.h"
#include "program_messages.h"
#include "program_state.h"
#include "program_texts.h"
#include "resource_chain.h"
#include "seams.h"
#include "transport_link.h"

namespace {
// Help ids of the controls, shown as pop-ups over the control.
constexpr DWORD_PTR kFirstPopupHelpId = 0x18000;
constexpr DWORD_PTR kLastPopupHelpId = 0x1FFFF;
// The help file's window for topics.
constexpr char kTopicWindow[] = ">Second";
// The Windows 95 family from this build on has the 64-bit free-space query.
constexpr WORD kFirstBuildWithFreeSpaceEx = 1000;

// The settings in the application's profile.
class ProfileStore : public SettingsStore {
public:
    explicit ProfileStore(CWinApp& app) : app_(app) {}
    int ReadInt(const char* section, const char* key, int defaultValue) override {
        return app_.GetProfileInt(section, key, defaultValue);
    }
    std::string ReadText(const char* section, const char* key, const char* defaultValue) override {
        return app_.GetProfileString(section, key, defaultValue).Str();
    }
    void WriteInt(const char* section, const char* key, int value) override {
        app_.WriteProfileInt(section, key, value);
    }
    void WriteText(const char* section, const char* key, const std::string& value) override {
        app_.WriteProfileString(section, key, value.c_str());
    }

private:
    CWinApp& app_;
};

std::string LocaleText(LCTYPE type) {
    char text[16] = {};
    // The buffer takes 15 characters and the terminator. A longer locale text makes the call fail,
    // and the empty result tells the caller to keep its default.
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 0 ? text : "";
}

// Copies `text` into `target` when it is not empty, cut to `size` - 1.
template <size_t size>
void CopySeparator(const std::string& text, char (&target)[size]) {
    // A failed query therefore leaves the "." or "," that ProgramState started with.
    if (text.empty()) return;
    lstrcpynA(target, text.c_str(), static_cast<int>(size));
}
}  // namespace

CDownloaderApp::CDownloaderApp() = default;

BOOL CDownloaderApp::InitInstance() {
    if (ActivateRunningInstance()) return FALSE;
    if (!StartUp()) return FALSE;
    if (!CreateMainWindow()) return FALSE;
    SelectUsbServer();
    return TRUE;
}

BOOL CDownloaderApp::ActivateRunningInstance() {
    const std::string className = ProgramString(IDR_MAINFRAME);
    // This process has no frame of its own yet, so a match belongs to another instance. The null
    // title accepts whatever caption that window shows.
    HWND running = FindWindowA(className.c_str(), nullptr);
    if (!running) return FALSE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(running, &placement);
    // Only a minimised window is restored, because SW_RESTORE would also shrink a maximised one to
    // its normal size.
    if (placement.showCmd == SW_SHOWMINIMIZED) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
    return TRUE;
}

BOOL CDownloaderApp::CreateMainWindow() {
    BeginWaitCursor();
    auto* frame = new CMainFrame;
    // LoadFrame deletes the frame when its window cannot be made.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
        EndWaitCursor();
        return FALSE;
    }
    m_pMainWnd = frame;
    // Both panes stand: their first updates (the right pane's folder change
    // reaches the engine) run now.
    frame->InitialUpdateFrame(FALSE);
    int show = SW_SHOWNORMAL;
    MainFramePlacement placement;
    // The frame is moved while still hidden, hence without a repaint. A placement text that does
    // not parse leaves the default position and the normal show state.
    if (ParseMainFramePlacement(settings.mainFramePlacement, placement)) {
        ::MoveWindow(frame->m_hWnd, placement.left, placement.top, placement.width, placement.height, FALSE);
        show = placement.show;
    }
    frame->ShowWindow(show);
    frame->UpdateWindow();
    EndWaitCursor();
    return TRUE;
}

void CDownloaderApp::SelectUsbServer() {
    TransportLink& link = TheTransportLink();
    // Selecting the server shows why when it cannot be made.
    if (!link.SelectTransportServer(kLinkUsb)) return;
    if (m_pMainWnd) link.SetUsbNotifyWindow(m_pMainWnd->m_hWnd);
    theProgramState.usbDevicePresent = link.IsUsbDevicePresent() ? 1 : 0;
}

BOOL CDownloaderApp::OnCmdMsg(UINT id, CCmdUI* ui) {
    CDirView* pane = nullptr;
    switch (id) {
    case ID_APP_ABOUT:
        // A null `ui` means the command is to be carried out. Otherwise only its state is being
        // asked for, and TRUE claims the id without acting.
        if (!ui) {
            CAboutDlg about;
            about.DoModal();
        }
        return TRUE;
    case ID_LEFT_SOURCE_LIST:
    case ID_RIGHT_SOURCE_LIST:
        pane = id == ID_LEFT_SOURCE_LIST ? leftPane : rightPane;
        // Posted, so the list opens after the handling of this command has finished.
        if (!ui && pane && pane->m_hWnd) pane->PostMessage(SourceListDropMessage, 0, 0);
        return TRUE;
    default:
        return CWinApp::OnCmdMsg(id, ui);
    }
}

int CDownloaderApp::ExitInstance() {
    // Without panes the start may have ended before LoadSettings ran, and ShutDown would then
    // write unread defaults over the user's saved settings.
    if (panesMade) ShutDown();
    return CWinApp::ExitInstance();
}

BOOL CDownloaderApp::StartUp() {
    // Three-dimensional controls are the system's own look here.
    if (!TheTransportLink().InitTransportLink()) return FALSE;
    if (!LoadDWL()) return FALSE;
    SetCallbacks(&CDownloaderApp::EngineProgressCallback);
    QueryPlatform();
    ReadLocale();
    // Comes before the destination check so that its error messages can use the library's strings.
    LoadLanguageLibrary();
    LoadSettings();
    // Must follow LoadSettings, which would otherwise overwrite the PC pane folder taken from the
    // command line.
    return SetUpDestination(m_lpCmdLine);
}

void CDownloaderApp::QueryPlatform() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    const bool windows95 = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    theProgramState.oldWindows = windows95 ? 1 : 0;
    theProgramState.freeSpaceQuery = nullptr;
    // The Windows 95 family keeps the version in the high word of the build number, so only the
    // low word is compared: 0x040A08AE gives 0x08AE, which is 2222 and passes.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT ||
        (windows95 && LOWORD(version.dwBuildNumber) > kFirstBuildWithFreeSpaceEx)) {
        if (HMODULE kernel = LoadLibraryA("KERNEL32.DLL")) {
            FARPROC query = GetProcAddress(kernel, "GetDiskFreeSpaceExA");
            // A missing export gives null, the same value that marks a platform without the query.
            theProgramState.freeSpaceQuery = reinterpret_cast<FreeSpaceQuery>(reinterpret_cast<void*>(query));
            // The system library stays loaded in every process.
            FreeLibrary(kernel);
        }
    }
}

void CDownloaderApp::ReadLocale() {
    std::setlocale(LC_ALL, "");
    _tzset();
    NUMBERFMTA& format = theProgramState.numberFormat;
    CopySeparator(LocaleText(LOCALE_STHOUSAND), theProgramState.thousandSeparator);
    CopySeparator(LocaleText(LOCALE_SDECIMAL), theProgramState.decimalSeparator);
    std::string grouping = LocaleText(LOCALE_SGROUPING);
    // An empty answer keeps the constructor's value, here groups of three digits; the next two
    // fields follow the same rule.
    if (!grouping.empty()) format.Grouping = GroupingFromLocaleText(grouping);
    std::string negative = LocaleText(LOCALE_INEGNUMBER);
    if (!negative.empty()) format.NegativeOrder = static_cast<UINT>(std::atoi(negative.c_str()));
    std::string leadingZero = LocaleText(LOCALE_ILZERO);
    if (!leadingZero.empty()) format.LeadingZero = static_cast<UINT>(std::atoi(leadingZero.c_str()));
    format.NumDigits = 0;
    format.lpDecimalSep = theProgramState.decimalSeparator;
    format.lpThousandSep = theProgramState.thousandSeparator;
}

void CDownloaderApp::LoadLanguageLibrary() {
    std::string path = wincore::LanguageLibraryPath(wincore::ModulePath(m_resources.OwnModule()));
    if (!path.empty() && m_resources.LoadLanguageLibrary(path.c_str())) languageModule = m_resources.LanguageLibrary();
}

void CDownloaderApp::LoadSettings() {
    ProfileStore store(*this);
    LoadProgramSettings(store, settings);
}

void CDownloaderApp::SaveSettings() {
    ProfileStore store(*this);
    SaveProgramSettings(settings, store);
}

BOOL CDownloaderApp::SetUpDestination(const char* commandLine) {
    if (!commandLine || !*commandLine) return TRUE;
    std::string destination = DestinationFromCommandLine(commandLine);
    DWORD attributes = GetFileAttributesA(destination.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it has to be ruled
    // out first.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        AfxMessageBox(IDS_BAD_DESTINATION, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    std::string log = DownloadLogPath(destination);
    // Opening for writing proves that the log can be created and also empties one left by an
    // earlier run.
    FILE* file = std::fopen(log.c_str(), "w");
    if (!file) {
        AfxMessageBox(ProgramStringWith(IDS_CANNOT_OPEN_FILE, log).c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    std::fclose(file);
    // Nothing is stored until both checks have passed, so a refused destination leaves the
    // settings and logPath as they were.
    settings.pcPane.currentDir = destination;
    logPath = log;
    return TRUE;
}

void CDownloaderApp::ShutDown() {
    TheTransportLink().ReleaseTransportLink();
    FreeDWL();
    m_resources.FreeLanguageLibrary();
    // This is a second copy of the handle just released, so it is cleared along with it.
    languageModule = nullptr;
    SaveSettings();
}

void CDownloaderApp::WinHelp(DWORD_PTR data, UINT command) {
    if (!helpEnabled) return;
    // Both ends belong to the pop-ups: 0x1FFFF pops up, while 0x20000 opens a topic.
    if (data >= kFirstPopupHelpId && data <= kLastPopupHelpId) {
        CWinApp::WinHelp(data, HELP_CONTEXTPOPUP);
        return;
    }
    HWND window = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (!window) window = GetActiveWindow();
    // Windows Help reads the part after ">" as the name of the window to open the topic in.
    std::string file = std::string(m_pszHelpFilePath ? m_pszHelpFilePath : "") + kTopicWindow;
    wincore::ShowHelp(window, file.c_str(), HELP_CONTEXT, data);
}

int CDownloaderApp::PumpMessages(const char* statusText) {
    MSG message;
    // The message is only peeked at, so WM_QUIT stays for the outer loop to end on; PumpMessage
    // would take it off the queue.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (message.message == WM_QUIT) return 0;
        // Handlers run inside this call, so a long operation may find the cancel flag or its
        // windows changed afterwards.
        PumpMessage();
        OnIdle(0);
        OnIdle(1);
    }
    if (statusText) ShowStatusText(statusText);
    return 1;
}

int WENDEL32_CALL CDownloaderApp::EngineProgressCallback() {
    CDownloaderApp* app = DownloaderApp();
    if (!app) return theProgramState.cancel;
    double percent = app->EnginePercentage();
    // The text is built only when Update returns true, but messages are pumped on every call, so
    // input such as a cancel still gets through.
    if (app->progressDisplay_.Update(percent)) {
        char text[256];
        // The resource string serves as the format, so it must hold exactly one floating-point
        // conversion, in a language library too.
        std::snprintf(text, sizeof text, ProgramString(IDS_MOUNTING_PROGRESS).c_str(), percent);
        ShowStatusText(text);
    }
    if (app->PumpMessages(nullptr) == 0) return 0;
    return theProgramState.cancel;
}

// The callback reads the figure through this virtual method, so a derived class can supply its
// own.
double CDownloaderApp::EnginePercentage() { return GetPercentage(); }

CDownloaderApp* DownloaderApp() { return dynamic_cast<CDownloaderApp*>(AfxGetApp()); }
