/*
 * Runs a top-level frame window: builds it from one resource id, lays out its bars and client
 * pane, routes commands, and serves status text, tooltips and help. Window messages enter at
 * OnMessage, which passes them to the handlers here; menu and accelerator commands go on to
 * OnCmdMsg. The status text and help share state: OnMenuSelect and SetMessageText record the
 * tracked item and the last message id, and OnHelp picks its context from them. LoadFrame comes
 * first, then InitialUpdateFrame, which looks for views among the child windows that creation
 * made.
 */
#include "afx_frame.h"

#include <commctrl.h>

#include <string>

#include "afx_app.h"
#include "afx_controlbar.h"
#include "afx_menu.h"
#include "afx_statusbar.h"
#include "afx_view.h"
#include "message_crack.h"

namespace {
// A string of the current module up to its first '\n' (`part` 0) or after
// it (`part` 1).
std::string StringPart(UINT id, int part) {
    // "Open a file\nOpen" gives "Open a file" for part 0 and "Open" for part 1; without a newline
    // the whole string is part 0 and part 1 is empty.
    std::string text = AfxGetResources().String(id);
    size_t newline = text.find('\n');
    if (part == 0) return newline == std::string::npos ? text : text.substr(0, newline);
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

// Null for a child window that has no window object or whose object is not a control bar, so
// callers can walk all children and skip the rest.
CControlBar* BarOf(HWND hwnd) { return dynamic_cast<CControlBar*>(wincore::WindowObject::FromHandle(hwnd)); }
}  // namespace

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent) {
    wincore::ResourceChain& resources = AfxGetResources();
    m_nIDHelp = id;
    const std::string title = StringPart(id, 0);
    CREATESTRUCTA cs = {};
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),  // IDC_ARROW
                                       reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1), resources.Icon(id));
    // Points into `title`, which has to live until Create returns.
    cs.lpszName = title.c_str();
    cs.style = style;
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    cs.hMenu = resources.Menu(id);
    cs.hInstance = AfxGetInstanceHandle();
    m_hAccelTable = resources.Accelerators(id);
    // Failure deletes the frame here, not when its window goes.
    m_bAutoDelete = FALSE;
    bool created = PreCreateWindow(cs) &&
                   Create(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent,
                          cs.hMenu, cs.hInstance);
    m_bAutoDelete = TRUE;
    if (!created) {
        // A window that got as far as owning the menu destroys it when it goes, so the handle is
        // tested before it is freed here. After the delete below no member may be touched, and the
        // caller's pointer is dead.
        if (cs.hMenu && IsMenu(cs.hMenu)) DestroyMenu(cs.hMenu);
        delete this;
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
    // Anything but a keyboard message is turned away before the table is consulted. TRUE means the
    // accelerator's command has already been sent, so the key must not be dispatched again.
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST || !m_hAccelTable) return FALSE;
    return TranslateAcceleratorA(m_hWnd, m_hAccelTable, message) != 0;
}

void CFrameWnd::InitialUpdateFrame(BOOL makeVisible) {
    if (!initiallyUpdated_) {
        // Set before the views are told, so a nested call from one of their handlers does not send
        // the update a second time.
        initiallyUpdated_ = true;
        SendMessageToDescendants(WM_INITIALUPDATE);
    }
    if (!activeView_) {
        // The first pane: the client, or the first pane of a splitter in it.
        HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        // Goes down one level per turn: a splitter is not a CView, so its own first pane is tried
        // next, through nested splitters too, until a view is found or a level has no such child.
        while (pane && !dynamic_cast<CView*>(wincore::WindowObject::FromHandle(pane)))
            pane = ::GetDlgItem(pane, AFX_IDW_PANE_FIRST);
        if (pane) SetActiveView(static_cast<CView*>(wincore::WindowObject::FromHandle(pane)));
    }
    if (makeVisible) {
        ShowWindow(SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* previous = activeView_;
    // Stored before the notifications, so a handler that asks for the active view gets the new
    // one. Activating the view that is already active sends it no deactivation first.
    activeView_ = view;
    if (!notify) return;
    if (previous && previous != view) previous->OnActivateView(FALSE, view, previous);
    if (view) view->OnActivateView(TRUE, view, previous);
}

void CFrameWnd::RecalcLayout() {
    if (!m_hWnd) return;
    RECT client = {};
    GetClientRect(&client);
    // Bars are taken in z-order, and `client` shrinks by the height of each one placed, so two
    // bars on the same edge stack inwards. With a client 600 high, a top bar of 28 and a bottom
    // bar of 20, the pane starts at 28 and is 552 high.
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        CControlBar* bar = BarOf(child);
        // The bar's own style bit is tested, not its visibility on screen, because the layout also
        // runs while the frame itself is still hidden.
        if (!bar || !(bar->GetStyle() & WS_VISIBLE)) continue;
        const int height = bar->CalcFixedLayout(TRUE, TRUE).cy;
        const int top = (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) ? client.bottom - height : client.top;
        ::MoveWindow(child, client.left, top, client.right - client.left, height, TRUE);
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) client.bottom -= height;
        else client.top += height;
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::MoveWindow(pane, client.left, client.top, client.right - client.left,
                     client.bottom > client.top ? client.bottom - client.top : 0, TRUE);
    }
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const { message = StringPart(id, 0); }

void CFrameWnd::SetMessageText(UINT id) {
    CString text;
    // Virtual, so a derived frame can supply its own text for a command.
    GetMessageString(id, text);
    SetMessageText(text);
    // Recorded for OnHelp. The overload that takes text leaves this id as it was.
    m_nIDLastMessage = id;
}

void CFrameWnd::SetMessageText(const char* text) {
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) bar->SetPaneText(0, text);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const { return BarOf(::GetDlgItem(m_hWnd, static_cast<int>(id))); }

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
    if (!bar) return;
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
    // The first handler that returns TRUE ends the search, so a view can take over a command that
    // the frame or application also knows. A null `ui` means carry the command out; otherwise its
    // state is being asked for.
    if (activeView_ && activeView_->OnCmdMsg(id, ui)) return TRUE;
    if (OnFrameCommand(id, ui)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, ui);
}

BOOL CFrameWnd::OnFrameCommand(UINT id, CCmdUI* ui) {
    if (id != ID_VIEW_TOOLBAR && id != ID_VIEW_STATUS_BAR) return FALSE;
    // The command id is also used as the bar's child window id.
    CControlBar* bar = GetControlBar(id);
    if (!bar) return FALSE;
    const BOOL visible = (bar->GetStyle() & WS_VISIBLE) != 0;
    if (ui) ui->SetCheck(visible);
    else ShowControlBar(bar, !visible, FALSE);
    return TRUE;
}

BOOL CFrameWnd::IsTracking() const { return m_nIDTracking != 0; }

void CFrameWnd::OnHelp() {
    DWORD context = HID_BASE_RESOURCE + m_nIDHelp;
    // An open menu's item wins over the last message, and the idle message counts as no message.
    // With neither, the context chosen above from the frame's resource id stands.
    if (IsTracking()) context = HID_BASE_COMMAND + m_nIDTracking;
    else if (m_nIDLastMessage && m_nIDLastMessage != AFX_IDS_IDLEMESSAGE) context = HID_BASE_COMMAND + m_nIDLastMessage;
    if (CWinApp* app = AfxGetApp()) app->WinHelp(context);
}

DWORD CFrameWnd::HelpHitTest(POINT screenPoint) {
    for (HWND hwnd = WindowFromPoint(screenPoint); hwnd; hwnd = ::GetParent(hwnd)) {
        // A click on a window outside this frame asks for no help at all, unlike a click inside
        // that no window answers, which falls back to the frame's own context.
        if (hwnd != m_hWnd && !IsChild(m_hWnd, hwnd)) return 0;
        POINT client = screenPoint;
        ::ScreenToClient(hwnd, &client);
        // The innermost window is asked first, in its own client coordinates; a zero answer passes
        // the question to its parent, up to and including the frame.
        if (DWORD context = static_cast<DWORD>(::SendMessageA(hwnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y))))
            return context;
        if (hwnd == m_hWnd) break;
    }
    return HID_BASE_RESOURCE + m_nIDHelp;
}

void CFrameWnd::OnContextHelp() {
    // The loop below dispatches messages, so a handler could call this again while the mode is on.
    if (helpMode_) return;
    helpMode_ = true;
    HCURSOR help = LoadCursorA(nullptr, MAKEINTRESOURCEA(32651));  // IDC_HELP
    HCURSOR before = SetCursor(help);
    SetCapture(m_hWnd);
    DWORD context = 0;
    MSG message;
    // The mode also ends when another window takes the capture, in which case `context` stays 0
    // and no help is shown.
    while (GetCapture() == m_hWnd) {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            // WM_QUIT has been taken off the queue here; posting it again lets the outer message
            // loop see it and end.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        const UINT kind = message.message;
        if (kind == WM_LBUTTONDOWN || kind == WM_NCLBUTTONDOWN) {
            POINT point = wincore::PointOf(message.lParam);
            // Client clicks carry coordinates relative to the window that received them, while
            // non-client clicks already carry screen coordinates.
            if (kind == WM_LBUTTONDOWN) ClientToScreen(message.hwnd, &point);
            context = HelpHitTest(point);
            break;
        }
        if (kind == WM_RBUTTONDOWN || kind == WM_NCRBUTTONDOWN ||
            (kind == WM_KEYDOWN && message.wParam == VK_ESCAPE)) {
            break;
        }
        if (kind == WM_SETCURSOR || kind == WM_MOUSEMOVE) {
            SetCursor(help);
            continue;
        }
        // Keys other than Escape are swallowed, so nothing is typed or triggered during the mode.
        if (kind >= WM_KEYFIRST && kind <= WM_KEYLAST) continue;
        DispatchMessageA(&message);
    }
    if (GetCapture() == m_hWnd) ReleaseCapture();
    SetCursor(before);
    helpMode_ = false;
    if (context) {
        if (CWinApp* app = AfxGetApp()) app->WinHelp(context);
    }
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    // This pair of values is how the system reports that the menu has closed.
    if (flags == 0xFFFF && !menu) {
        m_nIDTracking = 0;
        SetMessageText(AFX_IDS_IDLEMESSAGE);
        return;
    }
    // For a popup the low word is a position in the menu, not a command id, so it must not be
    // looked up as a string or kept for help.
    if (item == 0 || (flags & (MF_SEPARATOR | MF_POPUP | MF_SYSMENU))) {
        m_nIDTracking = 0;
        SetMessageText("");
        return;
    }
    m_nIDTracking = item;
    SetMessageText(item);
}

BOOL CFrameWnd::OnToolTipText(NMHDR* header) {
    UINT id = static_cast<UINT>(header->idFrom);
    bool byWindow = header->code == TTN_GETDISPINFOA
                        ? (reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags & TTF_IDISHWND) != 0
                        : (reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags & TTF_IDISHWND) != 0;
    // With TTF_IDISHWND, idFrom holds a window handle instead of an id, and the control's own id
    // names the string.
    if (byWindow) id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    // Only bars that show tips get them.
    CControlBar* bar = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child && !bar; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        CControlBar* candidate = BarOf(child);
        if (candidate && (candidate->GetSafeHwnd() == header->hwndFrom ||
                          reinterpret_cast<HWND>(candidate->SendMessage(TB_GETTOOLTIPS)) == header->hwndFrom))
            bar = candidate;
    }
    if (!bar || !(bar->GetBarStyle() & CBRS_TOOLTIPS)) return FALSE;
    const std::string tip = StringPart(id, 1);
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        lstrcpynA(info->szText, tip.c_str(), sizeof info->szText);
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, info->szText, sizeof info->szText / sizeof info->szText[0]);
        // When the tip does not fit, the conversion leaves the buffer without a terminator.
        info->szText[sizeof info->szText / sizeof info->szText[0] - 1] = 0;
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTA* cs) {
    // -1 makes the window's creation fail, which LoadFrame then sees as a failed Create.
    if (!OnCreateClient(cs)) return -1;
    // The status bar the frame's creation makes next shows "Ready" first.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return 0;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // Just the main window's frame asks about unsaved work; a refusal leaves the window open.
    if (app && app->m_pMainWnd == this && !app->SaveAllModified()) return;
    DestroyWindow();
}

BOOL CFrameWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_CREATE:
        *result = OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
        return TRUE;
    case WM_SIZE:
        RecalcLayout();
        return TRUE;
    case WM_SETFOCUS:
        if (!activeView_) return FALSE;
        activeView_->SetFocus();
        return TRUE;
    case WM_COMMAND:
        // Menus (0) and accelerators (1); tool-bar buttons send 0 too.
        if (wincore::CommandCode(wParam) > 1) return FALSE;
        return OnCmdMsg(static_cast<UINT>(wincore::CommandId(wParam)), nullptr);
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam)) return FALSE;  // the system menu keeps its own states
        AfxUpdateMenuStates(reinterpret_cast<HMENU>(wParam), this);
        return TRUE;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return TRUE;
    case WM_SETMESSAGESTRING:
        *result = m_nIDLastMessage;
        // The previous id has already been put in the result, since this call overwrites it.
        // `lParam` counts as text only when `wParam` is 0.
        if (wParam) SetMessageText(static_cast<UINT>(wParam));
        else if (lParam) SetMessageText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW) return FALSE;
        return OnToolTipText(header);
    }
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_NCDESTROY:
        if (CWinApp* app = AfxGetApp()) {
            if (app->m_pMainWnd == this) {
                // Cleared while the frame object still exists, so the application is not left
                // pointing at a deleted frame.
                app->m_pMainWnd = nullptr;
                PostQuitMessage(0);
            }
        }
        return FALSE;
    default:
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
}
