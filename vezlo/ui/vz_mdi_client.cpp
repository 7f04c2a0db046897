/*
 * Answers the planner's menu, tool-bar and internal commands inside the frame. Stored settings set
 * up the calculator at construction, and the options dialog alters it later; what has changed
 * collects as bits in ChangeFlags. A posted CM_RECOMPUTE then spends those bits in one computation
 * and repaints the open views. The three view pointers are shared by opening, closing and
 * WM_MDIDESTROY, and a null one means that no such window is open. Showing or hiding the time bar
 * changes the frame's top offset, so both re-run the layout and rescale the views.
 */
#include "vz_mdi_client.h"

#include <cstdio>
#include <cstdlib>

#include "almanac_directory.h"
#include "almanac_warning.h"
#include "graph_printout.h"
#include "message_box.h"
#include "owl_application.h"
#include "path_helpers.h"
#include "planner_dialogs.h"
#include "planner_views.h"
#include "printed_tables.h"
#include "resource_text.h"
#include "seams.h"
#include "status_texts.h"
#include "text_helpers.h"
#include "tool_bars.h"
#include "vezlo_ids.h"
#include "wait_cursor.h"

namespace vezlo {
namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The numbers in the names are minutes: 15 * 60 = 900 and 5 * 60 = 300 seconds.
constexpr int kStep15Seconds = 900;
constexpr int kStep5Seconds = 300;

// Only whole degrees count, because atol stops at the first character that is not a digit: "10"
// gives about 0.1745, "7.5" is taken as 7, and text without a leading number gives 0.
float CutOffRadians(const char* degreesText) {
    return static_cast<float>(std::atol(degreesText) * kRadiansPerDegree);
}

// The help-file manager of the application, when it has one.
owl::THelpFileManager* HelpManager() { return dynamic_cast<owl::THelpFileManager*>(owl::TApplication::Current()); }

}  // namespace

VzMDIClient* TheMDIClient = nullptr;
project* TheProject = nullptr;
Calculator TheCalculator;
// Both numbers stay 0 until a client has been constructed.
UINT RedrawMessage = 0;
UINT RedrawFloatMessage = 0;

// The client's message table registers "CM_REDROW_AND_PAR" at start-up.
static const owl::TResponseTableBase& g_clientTableAtStart = VzMDIClient::Table();

// The zero help context of the last entry ends the walk in IsHelpedCommand, so new entries go
// before it and need a nonzero context.
const owl::THelpContext HelpContextTable[] = {
    {10001, CM_SITELIST_NEW, 0},   {10002, CM_SITELIST_OPEN, 0}, {10007, CM_PRINT_GRAPH, 0},
    {10009, CM_PRINT_SETUP, 0},    {10008, CM_PRINT_TABLE, 0},   {10005, CM_SITES, 0},
    {10003, CM_SITELIST_SAVE, 0},  {10006, CM_OBSTRUCTIONS, 0},  {10004, CM_SITELIST_SAVEAS, 0},
    {10010, CM_APP_EXIT, 0},       {10012, CM_VIEW_VISIBILITY, 0}, {10013, CM_VIEW_DOP, 0},
    {10014, CM_VIEW_SKYPLOT, 0},   {10016, CM_WINDOW_CASCADE, 0}, {10017, CM_WINDOW_TILE, 0},
    {10018, CM_WINDOW_ARRANGE, 0}, {10019, CM_CLOSE_ALL, 0},     {10022, CM_OPTIONS, 0},
    {10521, CM_SAT_CONFIG, 0},     {10023, CM_TIME_BAR, 0},      {10100, CM_HELP_TOPICS, 0},
    {10025, CM_ABOUT, 0},          {0, 0, 0},
};

bool IsHelpedCommand(int command) {
    for (const owl::THelpContext* entry = HelpContextTable; entry->helpContext != 0; ++entry) {
        if (entry->menuItemId == command) return true;
    }
    return false;
}

// Without a site list the flags are left as they are, so the changes stay pending for the first
// call that has one. After a computation they are cleared whatever Compute returned, and its
// result is handed to the caller.
int RecomputeIfChanged() {
    if (ChangeFlags == 0) return 1;
    if (TheProject == nullptr) return 0;
    WaitCursor wait;
    const SiteInfo* site = TheProject->sites.At(TheProject->currentSite);
    int result = TheCalculator.Compute(site, RecomputeLevelFor(ChangeFlags));
    ChangeFlags = 0;
    return result;
}

const owl::TResponseTableBase& VzMDIClient::Table() {
    using T = owl::TResponseTable<VzMDIClient>;
    // Built once, on the first call, and chained to the base class's table. The name in the
    // Registered entry must stay the same string that the constructor registers, since Windows
    // gives equal strings the same message number.
    static const T table(&owl::TMDIClient::Table(), {
        T::Command(CM_SITELIST_NEW, &VzMDIClient::CmNewSiteList),
        T::Command(CM_SITELIST_OPEN, &VzMDIClient::CmOpenSiteList),
        T::Command(CM_SITELIST_SAVE, &VzMDIClient::CmSaveSiteList),
        T::Command(CM_SITELIST_SAVEAS, &VzMDIClient::CmSaveSiteListAs),
        T::Command(CM_SITES, &VzMDIClient::CmSites),
        T::Command(CM_OBSTRUCTIONS, &VzMDIClient::CmObstructions),
        T::Command(CM_RECOMPUTE, &VzMDIClient::CmRecompute),
        T::Command(CM_VIEW_VISIBILITY, &VzMDIClient::CmViewVisibility),
        T::Command(CM_VIEW_DOP, &VzMDIClient::CmViewDop),
        T::Command(CM_VIEW_SKYPLOT, &VzMDIClient::CmViewSkyPlot),
        T::Command(CM_CLOSE_ALL, &VzMDIClient::CmCloseAll),
        T::Command(CM_SAT_CONFIG, &VzMDIClient::CmSatelliteConfiguration),
        T::Command(CM_OPTIONS, &VzMDIClient::CmOptions),
        T::Command(CM_TIME_BAR, &VzMDIClient::CmToggleTimeBar),
        T::Command(CM_TIME_BAR_SHOW, &VzMDIClient::CmShowTimeBar),
        T::Command(CM_TIME_BAR_HIDE, &VzMDIClient::CmHideTimeBar),
        T::Command(CM_PRINT_GRAPH, &VzMDIClient::CmPrintGraph),
        T::Command(CM_PRINT_TABLE, &VzMDIClient::CmPrintTable),
        T::Command(CM_PRINT_SETUP, &VzMDIClient::CmPrintSetup),
        T::Command(CM_HELP_TOPICS, &VzMDIClient::CmHelpTopics),
        T::Command(CM_ABOUT, &VzMDIClient::CmAbout),
        T::Command(CM_SHOW_SPLASH, &VzMDIClient::CmShowSplash),
        T::Command(CM_NO_ALMANAC, &VzMDIClient::CmNoAlmanac),
        T::Command(CM_ALMANAC_AGE, &VzMDIClient::CmAlmanacAge),
        T::Enabler(CM_SITELIST_SAVE, &VzMDIClient::CeSiteListOpen),
        T::Enabler(CM_SITELIST_SAVEAS, &VzMDIClient::CeSiteListOpen),
        T::Enabler(CM_SITES, &VzMDIClient::CeSiteListOpen),
        T::Enabler(CM_OBSTRUCTIONS, &VzMDIClient::CeSiteListOpen),
        T::Enabler(CM_VIEW_VISIBILITY, &VzMDIClient::CeViewsPossible),
        T::Enabler(CM_VIEW_DOP, &VzMDIClient::CeViewsPossible),
        T::Enabler(CM_VIEW_SKYPLOT, &VzMDIClient::CeViewsPossible),
        T::Enabler(CM_PRINT_GRAPH, &VzMDIClient::CeViewOpen),
        T::Enabler(CM_PRINT_TABLE, &VzMDIClient::CeViewOpen),
        T::Enabler(CM_WINDOW_CASCADE, &VzMDIClient::CeViewOpen),
        T::Enabler(CM_WINDOW_TILE, &VzMDIClient::CeViewOpen),
        T::Enabler(CM_WINDOW_ARRANGE, &VzMDIClient::CeViewOpen),
        T::Enabler(CM_CLOSE_ALL, &VzMDIClient::CeViewOpen),
        T::Registered("CM_REDROW_AND_PAR", &VzMDIClient::EvRedrawRequest),
        T::Message(WM_MDIDESTROY, &VzMDIClient::EvMDIDestroy),
    });
    return table;
}

// The members are initialised in the order the class declares them, and configBuffer and options
// both read settings. Moving settings below them in the class would build them from a record that
// does not exist yet.
VzMDIClient::VzMDIClient()
    : settings(PathInProgramDir(LoadResourceText(IDS_SETTINGS_FILE))),
      configBuffer(settings, TheCalculator),
      options(OptionsFromSettings(settings.settings)) {
    // The interval starts as today's and is set through its text form.
    TimeIntervalText intervalText;
    FillTodayIntervalText(&intervalText);
    interval.ParseText(intervalText);
    printer.reset(new owl::TPrinter);
    TheMDIClient = this;
    RedrawMessage = RegisterWindowMessageA("CM_REDROW_AND_PAR");
    RedrawFloatMessage = RegisterWindowMessageA("CM_REDROW_AND_PAR_FLOAT");
    ApplySettings();
}

// The comparison keeps the pointer intact if another client has taken it over in the meantime.
VzMDIClient::~VzMDIClient() {
    if (TheMDIClient == this) TheMDIClient = nullptr;
}

// Raises the flags without comparing old and new values, so the first RecomputeIfChanged with a
// site list really computes, even if the settings equal the calculator's initial state. A mode2D
// value other than 1 counts as 0, and a step15 value other than 1 selects the 5-minute step.
void VzMDIClient::ApplySettings() {
    TheCalculator.cutOff = CutOffRadians(options.cutOff);
    ChangeFlags |= kChangedCutOff;
    TheCalculator.mode2D = options.mode2D == 1 ? 1 : 0;
    ChangeFlags |= kChangedMode;
    TheCalculator.SetStep(options.step15 == 1 ? kStep15Seconds : kStep5Seconds);
    ChangeFlags |= kChangedAlmanacOrStep;
    TheCalculator.useObstructions = options.obstructions;
}

// Null when there is no parent or the parent is not a decorated frame; callers have to allow for
// that.
owl::TDecoratedMDIFrame* VzMDIClient::Frame() const { return dynamic_cast<owl::TDecoratedMDIFrame*>(parent_); }

// The menu belongs to the parent frame, not to this window; without a parent or a menu nothing
// happens.
void VzMDIClient::CheckTimeBarMenuItem(bool checked) {
    HMENU menu = parent_ ? GetMenu(parent_->GetHandle()) : nullptr;
    if (menu) CheckMenuItem(menu, CM_TIME_BAR, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The base class goes first, because the messages and the help contexts below need the window
// handle.
void VzMDIClient::SetupWindow() {
    owl::TMDIClient::SetupWindow();
    // Sent, not posted, so CmShowSplash has returned before the almanac is loaded.
    SendMessage(WM_COMMAND, CM_SHOW_SPLASH);
    if (settings.settings.timeBar != 0) {
        // Posted, so the bar is not built in the middle of this set-up; the menu mark can be set
        // at once.
        PostMessage(WM_COMMAND, CM_TIME_BAR_SHOW);
        CheckTimeBarMenuItem(true);
    }
    LoadAlmanacFiles(settings.settings.almanacPath, settings.settings.loadLast);
    // Switching off a satellite system follows the load so that it acts on the loaded almanac, and
    // the dialog's buffer is filled after both so that it shows the outcome.
    if (settings.settings.gps == 0) DisableAllGps(TheCalculator);
    if (settings.settings.glonass == 0) DisableAllGlonass(TheCalculator);
    configBuffer.UpdateFromCalculator(TheCalculator);
    if (owl::THelpFileManager* help = HelpManager()) help->AddHelpContexts(GetHandle(), HelpContextTable);
}

void VzMDIClient::CleanupWindow() {
    // Must come before the base clean-up, while the handle that the contexts were added under is
    // still at hand.
    if (owl::THelpFileManager* help = HelpManager()) help->RemoveHelpContexts(GetHandle());
    owl::TMDIClient::CleanupWindow();
}

// Tries the remembered file first if loadLast asks for it, then the files of the same directory
// until one loads, and finally the given path when the list is empty. Returns 1 if an almanac is
// loaded at the end, otherwise 0.
int VzMDIClient::LoadAlmanacFiles(const char* path, int loadLast) {
    if (loadLast != 0) {
        TheCalculator.LoadAlmanac(path);
        if (TheCalculator.loadStatus == kAlmanacLoaded) {
            StampAlmanacFile(path);
            return 1;
        }
    }
    char directory[kPathSize];
    BoundedCopy(directory, DirectoryOfPath(path), sizeof directory);
    if (ScanAlmanacDirectory(directory)) {
        // First is asked for again on each pass, and a pass either stops or removes the current
        // name, so the loop ends. If the first of three files fails and the second loads, the list
        // keeps the second and third.
        while (AlmanacNameList.First()) {
            char joined[kPathSize];
            BoundedCopy(joined, JoinPath(directory, AlmanacNameList.Current()->c_str()), sizeof joined);
            TheCalculator.LoadAlmanac(joined);
            if (TheCalculator.loadStatus == kAlmanacLoaded) {
                StampAlmanacFile(joined);
                break;
            }
            AlmanacNameList.RemoveCurrent();
        }
    }
    // This also covers a directory whose files have all failed and been removed above.
    if (AlmanacNameList.Count() == 0) {
        TheCalculator.LoadAlmanac(path);
        StampAlmanacFile(path);
    }
    return TheCalculator.loadStatus == kAlmanacLoaded ? 1 : 0;
}

void VzMDIClient::StampAlmanacFile(const char* path) { almanacStamp.Record(path); }

// ---- recompute and views

void VzMDIClient::CmRecompute() {
    // With no view open the pending flags are kept; OpenView does the computation when a view is
    // wanted.
    if (!AnyViewOpen()) return;
    if (TheCalculator.loadStatus != kAlmanacLoaded || TheProject == nullptr) {
        // Open views have nothing to draw from without an almanac or a site list, so they are
        // closed instead of repainted.
        PostMessage(WM_COMMAND, CM_CLOSE_ALL);
        return;
    }
    // Comes before the invalidation so that the repaint draws the new results. The views are
    // repainted even if no flag was set, for instance after the time bar has been toggled.
    RecomputeIfChanged();
    owl::TWindow* views[] = {skyPlot, chart, visibility};
    for (owl::TWindow* view : views) {
        if (view) view->Invalidate(true);
    }
}

template <class View>
void VzMDIClient::OpenView(View*& slot, int titleId) {
    // At most one view of each kind exists: a second request brings the open one to the front and
    // creates nothing.
    if (slot) {
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(slot->GetHandle()));
        SetFocus(slot->GetHandle());
        return;
    }
    // The enablers offer the views only with an almanac and a site list.
    if (TheProject == nullptr || TheCalculator.loadStatus != kAlmanacLoaded) return;
    // Changes made while no view was open are computed here, before the view exists, so its first
    // painting has current results.
    RecomputeIfChanged();
    slot = new View(*this, LoadResourceText(titleId), statusBar);
    // A failed creation must empty the slot again, or AnyViewOpen would report a view without a
    // window.
    if (!slot->Create()) {
        delete slot;
        slot = nullptr;
    }
}

void VzMDIClient::CmViewVisibility() { OpenView(visibility, IDS_TITLE_VISIBILITY); }
void VzMDIClient::CmViewDop() { OpenView(chart, IDS_TITLE_DOP); }
void VzMDIClient::CmViewSkyPlot() { OpenView(skyPlot, IDS_TITLE_SKYPLOT); }

namespace {
// Forgets the view first, so that its WM_MDIDESTROY finds nothing to clear.
template <class View>
void CloseView(View*& slot) {
    View* view = slot;
    slot = nullptr;
    if (view) view->SendMessage(WM_CLOSE);
}
}  // namespace

void VzMDIClient::CmCloseAll() {
    CloseView(skyPlot);
    CloseView(chart);
    CloseView(visibility);
}

// Clears the pointer of a view that is closed on its own, by comparing window handles. Views
// closed through CmCloseAll are already forgotten and match nothing here.
LRESULT VzMDIClient::EvMDIDestroy(WPARAM wParam, LPARAM lParam) {
    HWND child = reinterpret_cast<HWND>(wParam);
    if (skyPlot && skyPlot->GetHandle() == child) skyPlot = nullptr;
    else if (chart && chart->GetHandle() == child) chart = nullptr;
    else if (visibility && visibility->GetHandle() == child) visibility = nullptr;
    // The default processing is what destroys the child window, so the message has to be passed
    // on.
    return DefProc(WM_MDIDESTROY, wParam, lParam);
}

LRESULT VzMDIClient::EvRedrawRequest(WPARAM, LPARAM) {
    // Posting lets the sender continue without waiting for the computation. When several requests
    // pile up, the first one handled clears ChangeFlags and the later ones merely repaint.
    PostMessage(WM_COMMAND, CM_RECOMPUTE);
    return 1;
}

void VzMDIClient::CeSiteListOpen(owl::TCommandEnabler& enabler) { enabler.Enable(TheProject != nullptr); }

void VzMDIClient::CeViewsPossible(owl::TCommandEnabler& enabler) {
    enabler.Enable(TheProject != nullptr && TheCalculator.loadStatus == kAlmanacLoaded);
}

void VzMDIClient::CeViewOpen(owl::TCommandEnabler& enabler) { enabler.Enable(AnyViewOpen()); }

// ---- dialogs

void VzMDIClient::CmSatelliteConfiguration() {
    INT_PTR result = CurrentPlannerDialogs().RunSatelliteConfiguration(GetHandle(), configBuffer, almanacStamp);
    // Also recomputes after Cancel if the almanac or step bit is pending, since the calculator may
    // then no longer match what the views show.
    if (result == IDOK || (ChangeFlags & kChangedAlmanacOrStep)) PostMessage(WM_COMMAND, CM_RECOMPUTE);
}

// The dialog edits options in place, so a copy taken beforehand shows what differs. Only differing
// values raise a flag: going from "10" to "15" degrees with the rest untouched adds just
// kChangedCutOff, which keeps the recompute level as low as possible.
void VzMDIClient::CmOptions() {
    OptionsBuffer before = options;
    if (CurrentPlannerDialogs().RunOptions(GetHandle(), options) != IDOK) return;
    // Compared as numbers, so "10" and "010" count as equal.
    if (std::atol(options.cutOff) != std::atol(before.cutOff)) {
        TheCalculator.cutOff = CutOffRadians(options.cutOff);
        // The gadget reads the calculator's value, so the assignment above has to come first.
        UpdateCutOffGadget();
        ChangeFlags |= kChangedCutOff;
    }
    if (options.mode2D != before.mode2D) {
        TheCalculator.mode2D = options.mode2D == 1 ? 1 : 0;
        ChangeFlags |= kChangedMode;
    }
    if (options.step15 != before.step15) {
        TheCalculator.SetStep(options.step15 == 1 ? kStep15Seconds : kStep5Seconds);
        ChangeFlags |= kChangedAlmanacOrStep;
    }
    // Compared with the calculator's own value, not with the copy, so a difference that arose
    // outside this dialog is noticed too.
    if (options.obstructions != TheCalculator.useObstructions) {
        TheCalculator.useObstructions = options.obstructions;
        ChangeFlags |= kChangedObstructions;
        UpdateObstructionGadget(options.obstructions != 0);
    }
    PostMessage(WM_COMMAND, CM_RECOMPUTE);
}

void VzMDIClient::CmAbout() { CurrentPlannerDialogs().RunAbout(GetHandle()); }
void VzMDIClient::CmShowSplash() { CurrentPlannerDialogs().RunSplash(GetHandle()); }

void VzMDIClient::CmHelpTopics() {
    if (owl::THelpFileManager* help = HelpManager()) {
        wincore::ShowHelp(GetHandle(), help->GetHelpFile().c_str(), HELP_FINDER, 0);
    }
}

void VzMDIClient::CmPrintGraph() {
    if (!printer) return;
    VzTPrintout printout(*this);
    printer->Print(GetHandle(), printout, true);
}

void VzMDIClient::CmPrintTable() {
    // Null when no child is active or the active one is not a planner view; nothing is printed
    // then.
    auto* view = dynamic_cast<TBaseMDIChild*>(GetActiveMDIChild());
    if (!printer || !view) return;
    // The namespace is spelled out because the static member function Table hides the class of
    // that name here.
    std::unique_ptr<vezlo::Table> table;
    if (view->TableKind() != 0) table.reset(new VisibilityTable);
    else table.reset(new DOPTable);
    printer->Print(GetHandle(), *table, true);
}

void VzMDIClient::CmPrintSetup() {
    if (printer) printer->Setup(GetHandle());
}

void VzMDIClient::CmNoAlmanac() {
    char pattern[kPathSize];
    BoundedCopy(pattern, JoinPath(DirectoryOfPath(settings.settings.almanacPath), LoadResourceText(IDS_ALMANAC_PATTERN)),
                sizeof pattern);
    // Has room for the format text and the path that is put into it; snprintf cuts off anything
    // longer.
    char text[kResourceTextSize + kPathSize];
    std::snprintf(text, sizeof text, LoadResourceText(IDS_NO_ALMANAC_FILES), pattern);
    wincore::MessageBoxSeam(nullptr, text, std::string(LoadResourceText(IDS_ERROR)).c_str(), MB_ICONWARNING);
}

void VzMDIClient::CmAlmanacAge() { AlmanacAgeWarning(TheCalculator, MB_TASKMODAL | MB_ICONWARNING); }

// ---- time bar

void VzMDIClient::CmToggleTimeBar() {
    // The stored setting decides, not the timeBar pointer, and SetupWindow reads the same setting.
    settings.settings.timeBar = settings.settings.timeBar == 0 ? 1 : 0;
    if (settings.settings.timeBar) {
        PostMessage(WM_COMMAND, CM_TIME_BAR_SHOW);
        CheckTimeBarMenuItem(true);
    } else {
        PostMessage(WM_COMMAND, CM_TIME_BAR_HIDE);
        CheckTimeBarMenuItem(false);
    }
    // Queued behind the show or hide command, so the repaint follows the new layout.
    PostMessage(WM_COMMAND, CM_RECOMPUTE);
}

void VzMDIClient::CmShowTimeBar() {
    // A repeated command leaves the existing bar alone, so there is never a second one.
    if (timeBar) return;
    timeBar = CurrentPlannerDialogs().CreateTimeBar(*this, interval);
    if (!timeBar) return;
    // Done before the bar is shown, so it appears at its final place and width.
    MakeRoomForTimeBar();
    ShowWindow(timeBar->Handle(), SW_SHOW);
}

// Measures the bar, gives the frame a top offset of that height and lays it out again, which
// leaves a gap above the client for the bar. A bar 40 pixels high gives an offset of 40. The old
// client size must be read before the layout, because the views are scaled from it.
void VzMDIClient::MakeRoomForTimeBar() {
    owl::TDecoratedMDIFrame* frame = Frame();
    if (!frame || !timeBar) return;
    RECT bar = {};
    GetWindowRect(timeBar->Handle(), &bar);
    const SIZE before = ClientSize();
    savedTopOffset = frame->GetClientTopOffset();
    frame->SetClientTopOffset(bar.bottom - bar.top);
    frame->Layout();
    PositionTimeBar();
    RefitChildren(before);
}

// A client rectangle starts at 0,0, so its right and bottom are the size. Without a window the
// result is 0 x 0, which RefitChildren takes as nothing to scale.
SIZE VzMDIClient::ClientSize() const {
    RECT client = {};
    if (GetHandle()) GetClientRect(GetHandle(), &client);
    return SIZE{client.right, client.bottom};
}

// Scales the four edges, not the widths. If the client shrinks from 600 to 560 pixels in height, a
// view from 300 to 600 moves to 300 * 560 / 600 = 280 and 560, and still touches the bottom.
void VzMDIClient::RefitChildren(SIZE before) {
    const SIZE now = ClientSize();
    // An empty old size would mean dividing by zero, and an unchanged size needs no moves.
    if (before.cx <= 0 || before.cy <= 0 || (before.cx == now.cx && before.cy == now.cy)) return;
    for (HWND child = GetWindow(GetHandle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Icons keep their row; a maximized view follows the client itself.
        if (IsIconic(child) || IsZoomed(child) || GetWindow(child, GW_OWNER)) continue;
        RECT r = {};
        GetWindowRect(child, &r);
        // SetWindowPos expects a child's place in client coordinates, while GetWindowRect gives
        // screen coordinates.
        MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&r), 2);
        // Shared edges map to one place, so tiled views stay edge to edge.
        const int left = MulDiv(r.left, now.cx, before.cx);
        const int top = MulDiv(r.top, now.cy, before.cy);
        const int right = MulDiv(r.right, now.cx, before.cx);
        const int bottom = MulDiv(r.bottom, now.cy, before.cy);
        // Keeping the stacking order also keeps the GW_HWNDNEXT walk from skipping or repeating a
        // view.
        SetWindowPos(child, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Puts the bar directly above the client at the client's full width: with the client's top at 100
// and a height of 40 it covers 60 to 100. The frame must already be laid out, since the client's
// present place is the reference.
void VzMDIClient::PositionTimeBar() {
    if (!timeBar || !timeBar->Handle()) return;
    RECT bar = {};
    GetWindowRect(timeBar->Handle(), &bar);
    int height = bar.bottom - bar.top;
    RECT r = {};
    GetWindowRect(GetHandle(), &r);
    // In the coordinates of the bar's parent: the frame when the bar is a
    // child of it, the screen when it is a window of its own.
    HWND barParent = (GetWindowLongA(timeBar->Handle(), GWL_STYLE) & WS_CHILD) ? GetParent(timeBar->Handle()) : nullptr;
    // With a null parent this maps screen to screen and leaves the rectangle unchanged.
    MapWindowPoints(nullptr, barParent, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(timeBar->Handle(), nullptr, r.left, r.top - height, r.right - r.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void VzMDIClient::CmHideTimeBar() {
    if (!timeBar) return;
    ::PostMessageA(timeBar->Handle(), WM_CLOSE, 0, 0);
    // The close message is still queued at this point; clearing the pointer now makes a second
    // hide do nothing and keeps PositionTimeBar from moving a bar that is going away.
    timeBar = nullptr;
    if (owl::TDecoratedMDIFrame* frame = Frame()) {
        const SIZE before = ClientSize();
        // Puts back the offset saved by MakeRoomForTimeBar, then the views are stretched over the
        // regained area.
        frame->SetClientTopOffset(savedTopOffset);
        frame->Layout();
        RefitChildren(before);
    }
}

// ---- status and tool bars

void VzMDIClient::UpdateSiteGadget() {
    if (!statusBar) return;
    // No site list and no current site are treated alike: the text is emptied.
    const SiteInfo* site = TheProject ? TheProject->sites.At(TheProject->currentSite) : nullptr;
    if (!site) {
        statusBar->SetText(0, "");
        return;
    }
    std::string letters = LoadResourceText(IDS_HEMISPHERES);
    statusBar->SetText(0, SiteStatusText(LoadResourceText(IDS_SITE_STATUS), letters.c_str(),
                                         TheProject->currentSiteName, site->latitude, site->longitude));
}

// Position 3 is this mark's, as 0 is the site's and 4 the cut-off's; the numbers must agree with
// how the status bar is built.
void VzMDIClient::UpdateObstructionGadget(bool on) {
    if (statusBar) statusBar->SetText(3, on ? LoadResourceText(IDS_OBST) : "");
}

void VzMDIClient::UpdateCutOffGadget() {
    if (statusBar) statusBar->SetText(4, CutOffText(LoadResourceText(IDS_CUT_OFF), TheCalculator.cutOff));
}

// The old gadgets are removed first, or the new set would be added to them. The frame is laid out
// before the bar arranges its gadgets, so that they are placed in the bar's new size.
static void RebuildToolBar(owl::TGadgetWindow* bar, owl::TDecoratedMDIFrame* frame, bool full) {
    if (!bar) return;
    bar->RemoveAll();
    if (full) BuildFullToolBar(*bar);
    else BuildReducedToolBar(*bar);
    if (frame) frame->Layout();
    bar->LayoutSession();
    bar->Invalidate(true);
    // Paints at once instead of waiting for the message queue to run empty.
    if (bar->GetHandle()) UpdateWindow(bar->GetHandle());
}

void VzMDIClient::ShowFullToolBar() { RebuildToolBar(toolBar, Frame(), true); }
void VzMDIClient::ShowReducedToolBar() { RebuildToolBar(toolBar, Frame(), false); }

}  // namespace vezlo
