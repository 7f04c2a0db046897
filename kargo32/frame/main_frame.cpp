/*
 * Builds the main window in stages, then routes its messages and commands. WM_CREATE goes through
 * OnCreateFrame: the framework's own handling first, then the bars, the menu manager and the help
 * document. OnFrameCommand serves two kinds of call: with a CCmdUI it sets an item's state,
 * without one it acts. Link commands are not carried out here but passed to the left pane as
 * WM_COMMAND. The handlers share theProgramState, the settings and the busy counter, and
 * SetLeftPane replaces the left pane whenever the configuration changes.
 */
#include "main_frame.h"

#include <shlwapi.h>

#include "afx_message_box.h"
#include "busy_counter.h"
#include "dir_view.h"
#include "downloader_app.h"
#include "frame_rules.h"
#include "kargo32_ids.h"
#include "message_crack.h"
#include "program_messages.h"
#include "program_panes.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "seams.h"
#include "transport_link.h"
#include "transport_messages.h"
#include "wait_box.h"
#include "wendel32.h"

namespace {
// Parts 0 to 4 are the text, the item count, the byte count, the port and the speed; the handlers
// address them by these indexes.
constexpr int kStatusParts = 5;
// The receiver types whose memory the Memory Dump command reads.
constexpr int kMemoryDumpTypes[] = {kReceiverJXvi, kReceiverQXxviii, kReceiverArvena, kReceiverJ22};
// Shift+F1's help contexts: the left pane, and the rest of the window.
constexpr DWORD kLeftPaneHelp = HID_BASE_RESOURCE + 129;
constexpr DWORD kWindowHelp = HID_BASE_RESOURCE + 130;

// The common controls' version: DllGetVersion asked by name; a library
// without it is 4.0.
void CommonControlsVersion(DWORD& major, DWORD& minor) {
    major = 4;
    minor = 0;
    // GetModuleHandleA takes no reference, so there is nothing to free. Each early return leaves
    // the 4.0 set above.
    HMODULE library = GetModuleHandleA("COMCTL32.DLL");
    if (!library) return;
    using VersionQuery = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
    auto query = reinterpret_cast<VersionQuery>(reinterpret_cast<void*>(GetProcAddress(library, "DllGetVersion")));
    if (!query) return;
    DLLVERSIONINFO info = {};
    // DllGetVersion reads the size to tell which form of the structure it got, so it must be set
    // before the call.
    info.cbSize = sizeof info;
    if (SUCCEEDED(query(&info))) {
        major = info.dwMajorVersion;
        minor = info.dwMinorVersion;
    }
}

// Never null: without an application object all callers share one static set, so they can read and
// write settings unchecked.
ProgramSettings* Settings() {
    static ProgramSettings fallback;
    CDownloaderApp* app = DownloaderApp();
    return app ? &app->settings : &fallback;
}

bool LinkOpen() { return TheTransportLink().SerialLinkOpen() || TheTransportLink().UsbLinkOpen(); }

// TRUE means the command was handled, not that it is enabled; a disabled item gets TRUE as well.
BOOL Update(CCmdUI* ui, BOOL enabled) {
    ui->Enable(enabled);
    return TRUE;
}
}  // namespace

CMainFrame::CMainFrame(const MainFramePanes& panes) : panes_(panes) {
    itemCountText_ = ProgramString(IDS_ITEM_COUNT);
    selectedCountText_ = ProgramString(IDS_SELECTED_COUNT);
    bytesText_ = ProgramString(IDS_BYTE_COUNT);
    kbText_ = ProgramString(IDS_KB_COUNT);
    mbText_ = ProgramString(IDS_MB_COUNT);
}

CMainFrame::~CMainFrame() = default;

// The name is kept in className_ because cs.lpszClass points into it after this returns. A class
// registered earlier in this process counts as success. If the class cannot be read or registered,
// cs keeps the framework's class and the window is still made.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.lpszClass && cs.lpszName && *cs.lpszName) {
        WNDCLASSA copy = {};
        HINSTANCE instance = AfxGetInstanceHandle();
        if (GetClassInfoA(instance, cs.lpszClass, &copy)) {
            className_ = cs.lpszName;
            copy.lpszClassName = className_.c_str();
            copy.hInstance = instance;
            if (RegisterClassA(&copy) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) cs.lpszClass = className_.c_str();
        }
    }
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMainFrame::PreTranslateMessage(MSG* message) {
    // TRUE ends the message here, before the framework can look it up among the accelerators;
    // Escape has no return of its own and so goes on to the base class.
    if (message->message == WM_KEYDOWN) {
        if (message->wParam == VK_ESCAPE) theProgramState.cancel = 1;
        if (message->wParam == VK_F1) return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(message);
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCTA*) {
    if (!splitter_.CreateStatic(this, 1, 2)) return FALSE;
    ProgramSettings* settings = Settings();
    RECT client = {};
    GetClientRect(&client);
    // The corrected width is written back first, so the settings and both panes start from the
    // same number.
    settings->paneWidth = InitialPaneWidth(settings->paneWidth, client.right, GetSystemMetrics(SM_CXFRAME));
    const SIZE size = {settings->paneWidth, 50};
    if (!splitter_.CreateView(0, 1, panes_.right, size)) return FALSE;
    SetProgramPane(kRightPaneSide, RightPane());
    return SetLeftPane(&size) ? TRUE : FALSE;
}

// The cell is looked up on each call, so no pointer is kept that could outlive a pane destroyed by
// SetLeftPane. A pane of another class gives null.
CDirView* CMainFrame::LeftPane() const { return dynamic_cast<CDirView*>(splitter_.GetPane(0, 0)); }
CDirView* CMainFrame::RightPane() const { return dynamic_cast<CDirView*>(splitter_.GetPane(0, 1)); }

// The order matters: the active view and the old pane's size are read while that pane still
// exists, and it is destroyed before the new one is made in the same cell. When 0 is returned the
// old pane is already gone and its side is registered as null.
int CMainFrame::SetLeftPane(const SIZE* given) {
    CDirView* left = LeftPane();
    CView* remember = GetActiveView();
    // A null here means that the new left pane becomes active at the end; a pointer to the old one
    // would dangle by then.
    if (remember && remember == left) remember = nullptr;
    SIZE size = {};
    if (given) {
        size = *given;
    } else {
        int width = 0, height = 0, minimum = 0;
        splitter_.GetColumnInfo(0, width, minimum);
        splitter_.GetRowInfo(0, height, minimum);
        size = SIZE{width, height};
    }
    if (left) {
        // The frame and the pane registry must let go of the view before its window is destroyed,
        // or both would hold a dead pointer.
        if (GetActiveView() == left) SetActiveView(nullptr, FALSE);
        SetProgramPane(kLeftPaneSide, nullptr);
        left->DestroyWindow();
    }
    const bool pcFolder = Settings()->configuration == 1;
    // Set before CreateView, so code that runs while the view is being made already reads the new
    // kind.
    theProgramState.leftPaneIsPcFolder = pcFolder ? 1 : 0;
    if (!splitter_.CreateView(0, 0, pcFolder ? panes_.pcFolder : panes_.receiver, size)) return 0;
    left = LeftPane();
    SetProgramPane(kLeftPaneSide, left);
    if (!given) {
        // The new pane takes its place only when the layout changes.
        int width = 0, minimum = 0;
        // A width of 200 goes to 201 and back to 200, with a layout after each step, so the column
        // ends as wide as it was.
        splitter_.GetColumnInfo(0, width, minimum);
        splitter_.SetColumnInfo(0, width + 1, minimum);
        splitter_.RecalcLayout();
        splitter_.SetColumnInfo(0, width, minimum);
        splitter_.RecalcLayout();
    }
    SetActiveView(remember ? remember : left);
    return 1;
}

// A 0 is what makes the help commands in OnFrameCommand fall back to the framework's help.
int CMainFrame::OpenHelpDocument() {
    if (helpDocument.empty()) return 0;
    return wincore::OpenDocument(m_hWnd, helpDocument.c_str()) ? 1 : 0;
}

bool CMainFrame::CreateBars() {
    if (!toolBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) || !toolBar_.LoadToolBar(IDR_MAINFRAME))
        return false;
    if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return false;
    const UINT parts[kStatusParts] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    if (!statusBar_.SetIndicators(parts, kStatusParts)) return false;
    // The first part takes what the fixed ones leave: they need 130 + 70 + 50 + 55 = 305 pixels,
    // borders aside.
    statusBar_.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    statusBar_.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, kItemCountWidth);
    statusBar_.SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, kByteCountWidth);
    statusBar_.SetPaneInfo(3, ID_SEPARATOR, SBPS_NORMAL, kPortWidth);
    statusBar_.SetPaneInfo(4, ID_SEPARATOR, SBPS_NORMAL, kBaudWidth);
    toolBar_.SetBarStyle(toolBar_.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    DWORD major = 0, minor = 0;
    CommonControlsVersion(major, minor);
    if (ToolBarIsFlat(major, minor)) toolBar_.ModifyStyle(0, TBSTYLE_FLAT);
    return true;
}

// Must run after CreateBars, since it may change a tool-bar button. Opening the file is the test
// that it exists and can be read; the sharing flags let that succeed while another program has it
// open for writing.
void CMainFrame::FindHelpDocument() {
    CWinApp* app = AfxGetApp();
    const std::string path = HelpDocumentPath(app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : "");
    helpDocument.clear();
    if (path.empty()) return;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    CloseHandle(file);
    helpDocument = path;
    // The document has its own help: Shift+F1's button gives way.
    const int index = toolBar_.CommandToIndex(ID_CONTEXT_HELP);
    // For a separator the last argument is its width in pixels, not an image index.
    if (index >= 0) toolBar_.SetButtonInfo(index, ID_SEPARATOR, TBBS_SEPARATOR, 6);
}

// A -1 makes the window's creation fail. The result of LoadToolbar is not checked, because menus
// without button images still work.
int CMainFrame::OnCreateFrame(CREATESTRUCTA* cs) {
    LRESULT created = 0;
    CFrameWnd::OnMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(cs), &created);
    if (created == -1) return -1;
    if (!CreateBars()) return -1;
    menuManager_.Install(this);
    menuManager_.LoadToolbar(IDR_MAINFRAME);
    FindHelpDocument();
    return 0;
}

// The quitting flag is set on both paths. When idle, the close goes straight to the base class, as
// sending WM_CLOSE again would come back here.
void CMainFrame::OnCloseRequest() {
    theProgramState.quitting = 1;
    if (!theBusyCounter.Busy()) {
        LRESULT ignored = 0;
        CFrameWnd::OnMessage(WM_CLOSE, 0, 0, &ignored);
        return;
    }
    // The running operation stops; when the program is no longer busy the
    // busy counter asks again, and then the window goes.
    theProgramState.cancel = 1;
    // A repeated close request while busy finds the wait box already there and opens no second
    // one.
    if (!theProgramState.waitBox) CWaitBox::Open(ProgramString(IDS_CHANNEL_BUSY).c_str(), this);
    if (CProgressDlg* progress = theProgramState.progressDialog) {
        // Posted, so the dialog cancels from its message loop and this handler returns at once.
        if (progress->m_hWnd) progress->PostMessage(WM_COMMAND, IDCANCEL);
    }
}

// Runs before the base class sees WM_DESTROY, while the child windows still exist and the splitter
// can be measured. Without a left pane the stored width stays as it was.
void CMainFrame::OnDestroyFrame() {
    ProgramSettings* settings = Settings();
    if (LeftPane()) {
        // The left column's width, which the next start asks the splitter
        // for; the pane's client area is narrower by the pane's edges.
        int width = 0, minimum = 0;
        splitter_.GetColumnInfo(0, width, minimum);
        settings->paneWidth = width;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    // rcNormalPosition is the restored rectangle even when the window is maximized or minimized;
    // showCmd records which of these it was.
    if (GetWindowPlacement(m_hWnd, &placement)) {
        const RECT& normal = placement.rcNormalPosition;
        settings->mainFramePlacement =
            MainFramePlacementText(normal.left, normal.top, normal.right, normal.bottom, static_cast<int>(placement.showCmd));
    }
    if (OpenClipboard(m_hWnd)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SetProgramPane(kLeftPaneSide, nullptr);
}

// The first non-zero argument decides: a string id, then a text pointer. With both zero the port
// and speed parts are refreshed and the text part is left alone. A text passed by pointer must
// stay valid until the message has been handled.
void CMainFrame::OnStatusText(WPARAM id, LPARAM text) {
    if (!statusBar_.m_hWnd) return;
    if (id) {
        statusBar_.SetPaneText(0, ProgramString(static_cast<UINT>(id)).c_str());
        return;
    }
    if (text) {
        statusBar_.SetPaneText(0, reinterpret_cast<const char*>(text));
        return;
    }
    TransportLink& link = TheTransportLink();
    const ConnectionTexts texts =
        ConnectionStatusTexts(link.SerialLinkOpen(), link.UsbLinkOpen(), link.Settings().port, link.Settings().baud);
    statusBar_.SetPaneText(3, texts.port.c_str());
    statusBar_.SetPaneText(4, texts.baud.c_str());
}

// With 3 of 20 items selected the parts show 3 and the selected bytes; with none selected, 20 and
// the total bytes. If the active view is no CDirView the old texts stay.
void CMainFrame::OnSelectionStatus() {
    auto* view = dynamic_cast<CDirView*>(GetActiveView());
    if (!statusBar_.m_hWnd || !view) return;
    const bool selected = view->selectedCount > 0;
    const unsigned count = selected ? view->selectedCount : view->itemCount;
    const unsigned bytes = selected ? view->selectedBytes : view->totalBytes;
    statusBar_.SetPaneText(1, ItemCountText(selected ? selectedCountText_ : itemCountText_, count).c_str());
    statusBar_.SetPaneText(2, ByteCountText(bytes, bytesText_, kbText_, mbText_).c_str());
}

void CMainFrame::RefreshUsbDevicePresent() {
    theProgramState.usbDevicePresent = TheTransportLink().IsUsbDevicePresent() ? 1 : 0;
}

// The left pane hears of it only when the removed device is the one the open link uses; the
// presence flag is read again in either case.
void CMainFrame::OnUsbDeviceRemoved(WPARAM device) {
    TransportLink& link = TheTransportLink();
    if (link.UsbLinkOpen() && static_cast<int>(device) == link.GetOpenUsbDeviceId()) {
        if (CDirView* left = LeftPane()) left->PostMessage(UsbDeviceRemovedMessage, 0, 0);
    }
    RefreshUsbDevicePresent();
}

DWORD CMainFrame::HelpContextAt(POINT clientPoint) const {
    // GetWindowRect answers in screen coordinates, so the point is converted before the
    // comparison.
    POINT screen = clientPoint;
    ::ClientToScreen(m_hWnd, &screen);
    CDirView* left = LeftPane();
    RECT rect = {};
    if (left && ::GetWindowRect(left->m_hWnd, &rect) && PtInRect(&rect, screen))
        return kLeftPaneHelp;
    return kWindowHelp;
}

bool CMainFrame::SwitchToReceiver() {
    ProgramSettings* settings = Settings();
    if (settings->configuration == 0) return true;
    // SetLeftPane reads the configuration to choose the view, so the setting has to change first.
    settings->configuration = 0;
    if (SetLeftPane(nullptr)) return true;
    AfxMessageBox(IDS_OUT_OF_MEMORY, MB_OK | MB_ICONERROR);
    return false;
}

void CMainFrame::OnPcDrive() {
    ProgramSettings* settings = Settings();
    if (settings->configuration == 1) return;
    settings->configuration = 1;
    if (!SetLeftPane(nullptr)) {
        AfxMessageBox(IDS_OUT_OF_MEMORY, MB_OK | MB_ICONERROR);
        return;
    }
    // ToLeftPane looks the pane up again, so the refresh reaches the new pane and not the
    // destroyed one.
    ToLeftPane(ID_REFRESH);
}

// Sent, not posted: the pane has dealt with the command when this returns. Without a left pane the
// command is dropped.
void CMainFrame::ToLeftPane(UINT id) {
    if (CDirView* left = LeftPane()) left->SendMessage(WM_COMMAND, id);
}

BOOL CMainFrame::Connect(UINT leftPaneCommand, BOOL enabled, CCmdUI* ui) {
    if (ui) return Update(ui, enabled);
    // The switch comes first, so that the command reaches a receiver pane; if it fails nothing is
    // sent.
    if (SwitchToReceiver()) ToLeftPane(leftPaneCommand);
    return TRUE;
}

BOOL CMainFrame::OnFrameCommand(UINT id, CCmdUI* ui) {
    TransportLink& link = TheTransportLink();
    const bool busy = theBusyCounter.Busy();
    const int type = theProgramState.receiverType;
    // A new connection needs an idle program and neither link open.
    const BOOL connectable = !busy && !LinkOpen();
    switch (id) {
    case ID_CONNECT_CABLE:
    case ID_HANDHELD_CABLE:
        return Connect(ID_CONNECT_CABLE, connectable, ui);
    case ID_CONNECT_IR:
    case ID_HANDHELD_IR:
        return Connect(ID_CONNECT_IR, connectable, ui);
    case ID_CONNECT_USB:
        return Connect(ID_CONNECT_USB, connectable && theProgramState.usbDevicePresent, ui);
    case ID_PC_DRIVE:
        if (ui) return Update(ui, !busy);
        OnPcDrive();
        return TRUE;
    case ID_DISCONNECT:
    case ID_SWITCH_SOURCE:
    case ID_RECEIVER_SETUP:
    case ID_RECEIVER_INFO:
    case ID_MEMORY_DUMP: {
        // Starts from the rule for Disconnect, which the other commands narrow or replace. With a
        // serial link open, no operation running and type kReceiverEv36, only Disconnect is
        // enabled. With just a USB link, Receiver Setup is off whatever the type.
        BOOL enabled = LinkOpen() && !busy;
        if (id == ID_SWITCH_SOURCE || id == ID_RECEIVER_INFO) enabled = enabled && type != kReceiverEv36;
        if (id == ID_RECEIVER_SETUP)
            enabled = !busy && link.SerialLinkOpen() && type != kReceiverEv36 && type != kReceiverRov250;
        if (id == ID_MEMORY_DUMP) {
            bool dumpable = false;
            for (int candidate : kMemoryDumpTypes) dumpable = dumpable || type == candidate;
            enabled = enabled && dumpable;
        }
        if (ui) return Update(ui, enabled);
        // The keys reach here whatever the state: only an enabled command acts.
        if (enabled) ToLeftPane(id);
        return TRUE;
    }
    case ID_SESSION_ON_DOWNLOADING:
        if (ui) {
            ui->Enable(type != kReceiverArvena && type != kReceiverEv36);
            ui->SetCheck(Settings()->viewSessionInfo ? 1 : 0);
            return TRUE;
        }
        // The same condition as for the menu item, repeated because a key can bring the command
        // here while the item is disabled. The setting flips between 0 and 1.
        if (type != kReceiverArvena && type != kReceiverEv36)
            Settings()->viewSessionInfo = 1 - Settings()->viewSessionInfo;
        return TRUE;
    case ID_CHANGE_PANE:
        if (ui) return Update(ui, TRUE);
        splitter_.ActivateNext();
        return TRUE;
    case ID_HELP:
        if (ui) return Update(ui, TRUE);
        if (!OpenHelpDocument()) OnHelp();
        return TRUE;
    case ID_CONTEXT_HELP:
        if (ui) return Update(ui, TRUE);
        if (!OpenHelpDocument()) OnContextHelp();
        return TRUE;
    case ID_HELP_INDEX:
    case ID_HELP_FINDER:
    case ID_DEFAULT_HELP:
        if (ui) return Update(ui, TRUE);
        if (!OpenHelpDocument()) {
            if (CWinApp* app = AfxGetApp()) {
                if (id == ID_HELP_INDEX) app->OnHelpIndex();
                else app->OnHelpFinder();
            }
        }
        return TRUE;
    default:
        return CFrameWnd::OnFrameCommand(id, ui);
    }
}

BOOL CMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_CREATE:
        *result = OnCreateFrame(reinterpret_cast<CREATESTRUCTA*>(lParam));
        return TRUE;
    // The base class does not get WM_CLOSE from here; OnCloseRequest passes it on once the program
    // is idle.
    case WM_CLOSE:
        OnCloseRequest();
        return TRUE;
    case WM_DESTROY:
        OnDestroyFrame();
        return CFrameWnd::OnMessage(message, wParam, lParam, result);
    case StatusTextMessage:
        OnStatusText(wParam, lParam);
        return TRUE;
    case SelectionStatusMessage:
        OnSelectionStatus();
        return TRUE;
    case WM_ACTIVATEAPP:
        // Non-zero means the program is being activated. Files may have changed while another
        // program was in front, so a PC pane on the right is read again; posting lets the
        // activation finish first.
        if (wParam) {
            CDirView* right = RightPane();
            if (right && IsPcPane(right)) right->PostMessage(WM_COMMAND, ID_REFRESH);
        }
        return CFrameWnd::OnMessage(message, wParam, lParam, result);
    case UsbDeviceRemovedMessage:
        OnUsbDeviceRemoved(wParam);
        return TRUE;
    case UsbDeviceChangeMessage:
        RefreshUsbDevicePresent();
        return TRUE;
    case WM_HELPHITTEST:
        *result = static_cast<LRESULT>(HelpContextAt(wincore::PointOf(lParam)));
        return TRUE;
    default:
        return CFrameWnd::OnMessage(message, wParam, lParam, result);
    }
}
