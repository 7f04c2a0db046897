/*
 * Builds an MDI frame from a menu, two optional gadget bars and a client, and routes commands and
 * enablers through them. Create makes the windows in order, and Layout then divides the frame's
 * area among them, again on each WM_SIZE. Messages pass through the frame's WindowProc, which
 * handles menus, help, size and closing itself and leaves the rest to the base class or to
 * DefFrameProcA. MDI children are created and destroyed by messages to the client, which keeps its
 * own list of them.
 */
#include "owl_mdi.h"

#include "owl_application.h"
#include "owl_commands.h"

namespace owl {
namespace {
// Menu ids of the children listed in the window menu start here, above
// every command number of the programs.
constexpr UINT kFirstChildId = 30000;
}  // namespace

// ---- client

TMDIClient::TMDIClient() : TWindow(nullptr) {
    Attr.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    Attr.exStyle = WS_EX_CLIENTEDGE;
}

const TResponseTableBase& TMDIClient::Table() {
    using T = TResponseTable<TMDIClient>;
    static const T table(&TWindow::Table(), {
        T::Command(CM_CASCADECHILDREN, &TMDIClient::CmCascadeChildren),
        T::Command(CM_TILECHILDREN, &TMDIClient::CmTileChildren),
        T::Command(CM_ARRANGEICONS, &TMDIClient::CmArrangeIcons),
    });
    return table;
}

bool TMDIClient::CreateIn(TWindow& frame, HMENU windowMenu) {
    parent_ = &frame;
    // The client adds its children to windowMenu and numbers them upward from this id: 30000,
    // 30001 and so on.
    CLIENTCREATESTRUCT create = {windowMenu, kFirstChildId};
    HWND hwnd = CreateWindowExA(Attr.exStyle, "MDICLIENT", nullptr, Attr.style, 0, 0, 0, 0, frame.GetHandle(),
                                nullptr, GetModuleHandleA(nullptr), &create);
    // MDICLIENT is a system class with its own window procedure, so the window has to be
    // subclassed before this object sees its messages.
    if (!hwnd || !Subclass(hwnd)) return false;
    RunSetup();
    return true;
}

TMDIChild* TMDIClient::GetActiveMDIChild() const {
    if (!GetHandle()) return nullptr;
    HWND active = reinterpret_cast<HWND>(::SendMessageA(GetHandle(), WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TMDIChild*>(FromHandle(active));
}

void TMDIClient::CmCascadeChildren() { SendMessage(WM_MDICASCADE); }
void TMDIClient::CmTileChildren() { SendMessage(WM_MDITILE, MDITILE_VERTICAL); }
void TMDIClient::CmArrangeIcons() { SendMessage(WM_MDIICONARRANGE); }

// ---- child

TMDIChild::TMDIChild(TMDIClient& client, const char* title) : TWindow(&client, title), client_(client) {
    Attr.style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

bool TMDIChild::Create() {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    // The class starts with the default MDI procedure; the object takes over the messages when
    // Create subclasses the new window.
    wc.lpfnWndProc = DefMDIChildProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = IconName() ? LoadIconA(wc.hInstance, IconName()) : nullptr;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = ClassName();
    // A second child of the same class finds it registered already, which is no failure.
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    MDICREATESTRUCTA create = {};
    create.szClass = ClassName();
    create.szTitle = title_.c_str();
    create.hOwner = wc.hInstance;
    create.x = Attr.x;
    create.y = Attr.y;
    create.cx = Attr.w;
    create.cy = Attr.h;
    create.style = Attr.style;
    // The client must make the window itself so that it can track activation and list the child in
    // the window menu.
    HWND hwnd = reinterpret_cast<HWND>(client_.SendMessage(WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    if (!hwnd || !Subclass(hwnd)) return false;
    RunSetup();
    Invalidate(true);
    return true;
}

LRESULT TMDIChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        LRESULT result = 0;
        if (HandleMessage(message, wParam, lParam, result)) return result;
        // WM_MDIDESTROY rather than DestroyWindow lets the client drop the child from its list and
        // the window menu. A refusal from CanClose leaves the child open.
        if (CanClose()) client_.SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(GetHandle()));
        return 0;
    }
    return TWindow::WindowProc(message, wParam, lParam);
}

// ---- frame

TDecoratedMDIFrame::TDecoratedMDIFrame(const char* title, UINT menuId, TMDIClient* client, bool trackMenuSelection)
    : TWindow(nullptr, title), client_(client), menuId_(menuId), trackMenuSelection_(trackMenuSelection) {
    Attr.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

TDecoratedMDIFrame::~TDecoratedMDIFrame() {
    // The window goes while the bars and client still exist, and while WM_DESTROY can still reach
    // this class's override.
    if (GetHandle() && IsWindow(GetHandle())) DestroyWindow(GetHandle());
    if (icon_) DestroyIcon(icon_);
}

void TDecoratedMDIFrame::Insert(TGadgetWindow* bar, TLocation location) {
    bar->SetHintTarget(this);
    // The owning pointer deletes a bar inserted earlier at the same place; the plain pointer is
    // what the other methods use.
    if (location == Top) {
        ownedTop_.reset(bar);
        top_ = bar;
    } else {
        ownedBottom_.reset(bar);
        bottom_ = bar;
    }
}

TStatusBar* TDecoratedMDIFrame::GetStatusBar() const { return dynamic_cast<TStatusBar*>(bottom_); }

void TDecoratedMDIFrame::SetIcon(HICON icon) {
    if (GetHandle()) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

bool TDecoratedMDIFrame::Create() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterWindowClass(ClassName(), instance, CS_HREDRAW | CS_VREDRAW, nullptr, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1))) {
        return false;
    }
    TApplication* app = TApplication::Current();
    HMENU menu = app ? app->LoadMenu(menuId_) : nullptr;
    HWND hwnd = WindowObject::Create(Attr.exStyle, ClassName(), title_.c_str(), Attr.style, Attr.x, Attr.y, Attr.w,
                                     Attr.h, nullptr, menu, instance);
    if (!hwnd) {
        // A menu belongs to its window only once that window exists, so until then it must be
        // freed here.
        if (menu) DestroyMenu(menu);
        return false;
    }
    // The window menu: the popup that holds the cascade command.
    HMENU windowMenu = nullptr;
    // GetMenuState returns -1 for a popup without the command. With no match, or no menu, the
    // client gets a null window menu.
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        HMENU popup = GetSubMenu(menu, i);
        if (popup && GetMenuState(popup, CM_CASCADECHILDREN, MF_BYCOMMAND) != static_cast<UINT>(-1)) windowMenu = popup;
    }
    if (top_) top_->Create();
    if (bottom_) bottom_->Create();
    if (client_ && !client_->CreateIn(*this, windowMenu)) return false;
    // Setup runs once the bars and the client exist, so an override can use them. Layout follows
    // so that it sees sizes or offsets changed there.
    SetupWindow();
    Layout();
    return true;
}

void TDecoratedMDIFrame::Layout() {
    // WM_SIZE can arrive while the frame is still being created, so each part is placed only if
    // its window exists.
    if (!GetHandle()) return;
    RECT area = {};
    GetClientRect(GetHandle(), &area);
    int top = 0;
    int bottom = area.bottom;
    if (top_ && top_->GetHandle()) {
        int h = top_->DesiredHeight();
        MoveWindow(top_->GetHandle(), 0, 0, area.right, h, TRUE);
        top_->LayoutSession();
        top = h;
    }
    if (bottom_ && bottom_->GetHandle()) {
        int h = bottom_->DesiredHeight();
        bottom = std::max<int>(top, area.bottom - h);
        MoveWindow(bottom_->GetHandle(), 0, bottom, area.right, h, TRUE);
        bottom_->LayoutSession();
    }
    if (client_ && client_->GetHandle()) {
        // In an area 600 high with a 30-pixel tool bar, a 24-pixel status bar and an offset of 10,
        // bottom is 576 and the client runs from 40 for 536 pixels. In an area only 40 high,
        // bottom is held at 30 and the client shrinks to height 0, never negative.
        int clientTop = std::min<int>(bottom, top + clientTopOffset_);
        MoveWindow(client_->GetHandle(), 0, clientTop, area.right, bottom - clientTop, TRUE);
    }
}

bool TDecoratedMDIFrame::RouteCommand(UINT id) {
    if (client_) {
        if (TMDIChild* child = client_->GetActiveMDIChild()) {
            if (child->HandleCommand(id)) return true;
        }
        if (client_->HandleCommand(id)) return true;
    }
    if (HandleCommand(id)) return true;
    // The exit command has a default only when nobody on the route took it. Posting WM_CLOSE sends
    // it through the same CanClose checks as the close box.
    if (id == CM_EXIT) {
        PostMessage(WM_CLOSE);
        return true;
    }
    return false;
}

bool TDecoratedMDIFrame::IsCommandEnabled(UINT id) {
    TCommandEnabler enabler(id);
    if (client_) {
        TMDIChild* child = client_->GetActiveMDIChild();
        // The client is asked only if there is no active child or the child did not answer; the
        // frame comes last.
        if (!(child && child->HandleEnabler(enabler))) client_->HandleEnabler(enabler);
    }
    if (!enabler.Handled()) HandleEnabler(enabler);
    return enabler.Enabled();
}

void TDecoratedMDIFrame::ShowHint(UINT id) {
    TStatusBar* status = GetStatusBar();
    if (!status) return;
    if (id == 0) {
        status->SetHintText(nullptr);
        return;
    }
    TApplication* app = TApplication::Current();
    std::string hint = app ? app->LoadString(id) : std::string();
    // A command without a string gives an empty hint, which blanks the message, whereas null would
    // bring it back.
    status->SetHintText(hint.c_str());
}

void TDecoratedMDIFrame::IdleAction(long) {
    // Only the tool bar is polled; menu items are brought up to date when their popup opens.
    if (top_) top_->UpdateEnablers(*this);
}

void TDecoratedMDIFrame::EnableMenuItems(HMENU popup) {
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        UINT id = GetMenuItemID(popup, i);
        // Separators report id 0 and submenus -1, and the listed children are not commands, so
        // none of these has an enabler to ask.
        if (id == 0 || id == static_cast<UINT>(-1) || id >= kFirstChildId) continue;
        EnableMenuItem(popup, id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
    }
}

LRESULT TDecoratedMDIFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        // A zero lParam marks a menu, an accelerator or a gadget button; control notifications
        // carry a window handle. Unanswered ids must go on to DefProc, which activates the child
        // chosen from the window menu.
        if (lParam == 0 && RouteCommand(LOWORD(wParam))) return 0;
        return DefProc(message, wParam, lParam);
    case WM_INITMENUPOPUP:
        // The high word is set for the system menu, whose items Windows manages.
        if (!HIWORD(lParam)) EnableMenuItems(reinterpret_cast<HMENU>(wParam));
        return DefProc(message, wParam, lParam);
    case WM_MENUSELECT:
        if (trackMenuSelection_) {
            UINT flags = HIWORD(wParam);
            // These values together mean the menu has closed, so the message returns. For a popup
            // the low word is a position, not a command id, so it is never looked up and the hint
            // is left blank.
            if (flags == 0xFFFF && lParam == 0) ShowHint(0);
            else if (flags & (MF_POPUP | MF_SEPARATOR)) {
                if (TStatusBar* status = GetStatusBar()) status->SetHintText("");
            } else ShowHint(LOWORD(wParam));
        }
        return DefProc(message, wParam, lParam);
    case WM_HELP:
        if (HandleMessage(message, wParam, lParam, result)) return result;
        if (TApplication* app = TApplication::Current()) {
            if (app->HelpRequest(*reinterpret_cast<const HELPINFO*>(lParam))) return TRUE;
        }
        return DefProc(message, wParam, lParam);
    case WM_SIZE:
        if (HandleMessage(message, wParam, lParam, result)) return result;
        // DefFrameProcA is not called after this, because it would stretch the client over the
        // whole frame and cover the bars.
        Layout();
        return 0;
    case WM_CLOSE:
        if (HandleMessage(message, wParam, lParam, result)) return result;
        // The client is asked before the frame, and either can refuse; the window then stays open.
        if ((!client_ || client_->CanClose()) && CanClose()) DestroyWindow(GetHandle());
        return 0;
    case WM_DESTROY: {
        LRESULT r = TWindow::WindowProc(message, wParam, lParam);
        TApplication* app = TApplication::Current();
        // Only the application's main window ends the message loop; another frame can close
        // without stopping the program.
        if (app && app->GetMainWindow() == this) PostQuitMessage(0);
        return r;
    }
    default:
        return TWindow::WindowProc(message, wParam, lParam);
    }
}

LRESULT TDecoratedMDIFrame::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = client_ ? client_->GetHandle() : nullptr;
    // DefFrameProcA needs the client's handle for its MDI work; before the client exists it gets
    // null and acts like DefWindowProc.
    return DefFrameProcA(GetHandle(), client, message, wParam, lParam);
}

}  // namespace owl
