/*
 * Builds the program's main window and runs the application from start to exit. RunPlanner sets up
 * the program path and dialogs, then creates the application, whose constructor loads the language
 * library before texts are needed for the window. InitMainWindow makes the client, frame, status
 * bar and tool bar and links them; InitInstance then starts the first command according to the
 * almanac's state. The frame sizes itself from the screen and has the client reposition its time
 * bar whenever it is moved or resized.
 */
#include "vz_app.h"

#include <clocale>
#include <cstdio>

#include "owl_bwcc.h"
#include "path_helpers.h"
#include "planner_host_win32.h"
#include "program_dialogs.h"
#include "resource_text.h"
#include "seams.h"
#include "sibling_notify.h"
#include "time_control_bar.h"
#include "tool_bars.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {
constexpr int kBarFontPoints = 10;
constexpr char kLanguageLibrary[] = "VEZLOLANG.DLL";

// A local static is created on first use, so setting the source does not depend on the order in
// which globals are initialized.
ScreenSizeSource& CurrentScreenSource() {
    static ScreenSizeSource source;
    return source;
}
}  // namespace

void SetScreenSizeSource(ScreenSizeSource source) { CurrentScreenSource() = std::move(source); }

SIZE ScreenSize() {
    // A source that has been set replaces the system metrics; an empty one falls back to them.
    if (CurrentScreenSource()) return CurrentScreenSource()();
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT FrameRectForScreen(int cx, int cy) {
    // Dividing first drops the remainder: 1024 x 768 gives 36 * 25 = 900 by 34 * 19 = 646, centred
    // at (62, 61).
    int w = 36 * (cx / 40);
    int h = 34 * (cy / 40);
    int x = (cx - w) / 2;
    int y = (cy - h) / 2;
    return RECT{x, y, x + w, y + h};
}

// Nothing is put between the two parts, so the directory must end in a separator.
std::string LanguageLibraryPath(HMODULE module) { return wincore::ModuleDirectory(module) + kLanguageLibrary; }

// ---- frame

TDecMDIFrame::TDecMDIFrame(const char* title, UINT menuId, VzMDIClient* client)
    : owl::TDecoratedMDIFrame(title, menuId, client, true), vzClient_(client) {
    SIZE screen = ScreenSize();
    // The frame is created near the top left, at (25, 19) on a 1024 x 768 screen. SetupWindow then
    // centres it at the same size.
    Attr.x = screen.cx / 40;
    Attr.y = screen.cy / 40;
    Attr.w = 36 * (screen.cx / 40);
    Attr.h = 34 * (screen.cy / 40);
}

const owl::TResponseTableBase& TDecMDIFrame::Table() {
    using T = owl::TResponseTable<TDecMDIFrame>;
    static const T table(&owl::TWindow::Table(), {
        T::Message(WM_SIZE, &TDecMDIFrame::EvSize),
        T::Message(WM_MOVE, &TDecMDIFrame::EvMove),
    });
    return table;
}

void TDecMDIFrame::SetupWindow() {
    owl::TDecoratedMDIFrame::SetupWindow();
    SIZE screen = ScreenSize();
    RECT r = FrameRectForScreen(screen.cx, screen.cy);
    SetWindowPos(GetHandle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (owl::TApplication* app = owl::TApplication::Current()) SetIcon(app->LoadIcon(IDI_VEZLO));
}

LRESULT TDecMDIFrame::EvSize(WPARAM, LPARAM) {
    // The layout goes first, so the time bar is positioned against the client's new place.
    Layout();
    if (vzClient_) vzClient_->PositionTimeBar();
    return 0;
}

LRESULT TDecMDIFrame::EvMove(WPARAM wParam, LPARAM lParam) {
    LRESULT result = DefProc(WM_MOVE, wParam, lParam);
    if (vzClient_) vzClient_->PositionTimeBar();
    return result;
}

// ---- application

VzApp::VzApp(HINSTANCE instance, int cmdShow) : owl::TApplication("", instance, cmdShow), owl::THelpFileManager("") {
    // By full path: a bare name would let the system's search order pick a
    // library from another directory.
    Resources().LoadLanguageLibrary(LanguageLibraryPath(nullptr).c_str());
}

VzApp::~VzApp() { NotifySiblingProgram(); }

void VzApp::InitMainWindow() {
    owl::EnableCtl3d();
    client = new VzMDIClient();
    auto* frame = new TDecMDIFrame(LoadResourceText(IDS_APP_TITLE), IDM_MAIN, client);

    auto* status = new owl::TStatusBar(frame, kBarFontPoints);
    using G = owl::TGadget;
    using Text = owl::TTextGadget;
    status->Insert(new Text(1, G::Recessed, Text::Center, 4));
    status->Insert(new Text(2, G::Recessed, Text::Left, 11));
    status->Insert(new Text(3, G::Recessed, Text::Center, 3));
    status->Insert(new Text(4, G::Recessed, Text::Center, 5));

    controlBar = new owl::TControlBar(frame, kBarFontPoints);
    BuildReducedToolBar(*controlBar);

    // The client needs its bars, and the gadgets inserted above, before the two update calls
    // below.
    client->statusBar = status;
    client->toolBar = controlBar;
    client->UpdateCutOffGadget();
    client->UpdateObstructionGadget(TheCalculator.useObstructions != 0);

    frame->Insert(status, owl::TDecoratedMDIFrame::Bottom);
    frame->Insert(controlBar, owl::TDecoratedMDIFrame::Top);
    SetMainWindow(frame);

    char language[16] = {};
    unsigned languageId = 0;
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, language, sizeof language) > 0) {
        // The locale gives its language as hexadecimal text: "0409" becomes 0x409, and the mask
        // below keeps the primary language, 9. If the call fails, the value stays 0.
        std::sscanf(language, "%X", &languageId);
    }
    owl::BWCCIntlInit(languageId & 0x3FF);
    std::setlocale(LC_ALL, "");
}

void VzApp::InitInstance() {
    owl::TApplication::InitInstance();
    if (!client || !client->GetHandle()) return;
    // SendMessage completes the age command before this returns. PostMessage leaves the
    // configuration command queued until the message loop runs.
    if (TheCalculator.loadStatus == kAlmanacLoaded) client->SendMessage(WM_COMMAND, CM_ALMANAC_AGE);
    else client->PostMessage(WM_COMMAND, CM_SAT_CONFIG);
}

bool VzApp::HelpRequest(const HELPINFO& info) {
    int context = 0;
    HWND window = nullptr;
    if (info.iContextType == HELPINFO_MENUITEM) {
        if (IsHelpedCommand(info.iCtrlId)) context = MenuContext(info.iCtrlId, &window);
    } else if (info.iContextType == HELPINFO_WINDOW) {
        context = ControlContext(info.iCtrlId, static_cast<HWND>(info.hItemHandle), &window);
    }
    if (context != 0) {
        ActivateHelp(window, context);
        return true;
    }
    // Without a context of its own, a request opens the default topic, provided the thread has an
    // active window.
    if (HWND active = GetActiveWindow()) {
        wincore::ShowHelp(active, GetHelpFile().c_str(), HELP_CONTEXT, HELP_DEFAULT_TOPIC);
    }
    return true;
}

int RunPlanner(HINSTANCE instance, int cmdShow) {
    SetProgramFilePath(wincore::ModulePath(nullptr).c_str());
    Win32PlannerHost host;
    ProgramDialogs dialogs;
    // The pointer refers to a local object, so it is cleared before this function returns. The
    // inner block destroys the application first, while host and dialogs still exist.
    SetPlannerDialogs(&dialogs);
    int result;
    {
        VzApp app(instance, cmdShow);
        // Follows the application's construction, because the help file's name comes from the
        // resources it has loaded.
        app.SetHelpFile(PathInProgramDir(LoadResourceText(IDS_HELP_FILE)));
        result = app.Run();
        delete TheProject;
        TheProject = nullptr;
    }
    SetPlannerDialogs(nullptr);
    return result;
}

}  // namespace vezlo
