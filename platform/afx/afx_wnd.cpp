/*
 * Carries window messages to CWnd objects and wraps the window calls they need. A message enters
 * through WindowProc or DialogProc, which record it as the thread's current message and hand it to
 * Dispatch; that offers it to OnMessage and, for messages naming a routed control, to the
 * control's OnChildNotify. The two entries differ in how they return the answer. Handles become
 * objects through FromHandle, which prefers the routed object and falls back to a wrapper kept per
 * thread.
 */
#include "afx_wnd.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "afx_app.h"
#include "afx_ddx.h"
#include "afx_frame.h"
#include "message_crack.h"
#include "window_placement.h"

namespace {
// Wrappers for windows no object routes, per thread (as the class library's
// temporary map).
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporary;
// Points into the innermost AfxCurrentMessage of this thread, so it is valid only while that
// object lives.
thread_local const MSG* t_currentMessage = nullptr;

// The routed control that a notification, owner-draw or colour message
// names; null for menus, for the window itself and for unrouted controls.
CWnd* NamedControl(HWND self, UINT message, LPARAM lParam) {
    HWND control = nullptr;
    switch (message) {
    case WM_COMMAND:
        control = wincore::CommandControl(lParam);
        break;
    case WM_NOTIFY:
        control = wincore::NotifyHeader(lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        // For a menu item hwndItem holds the menu's handle, which must not be looked up as a
        // window.
        if (wincore::DrawItemOf(lParam)->CtlType != ODT_MENU) control = wincore::DrawItemOf(lParam)->hwndItem;
        break;
    case WM_MEASUREITEM: {
        const MEASUREITEMSTRUCT* item = wincore::MeasureItemOf(lParam);
        // This structure carries no window handle, only the control's id, so the control is looked
        // up among the children of `self`.
        if (item->CtlType != ODT_MENU) control = ::GetDlgItem(self, static_cast<int>(item->CtlID));
        break;
    }
    case WM_COMPAREITEM:
        control = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_DELETEITEM:
        control = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        control = reinterpret_cast<HWND>(lParam);
        break;
    default:
        break;
    }
    // A command from a menu or accelerator has a null lParam and ends here.
    if (!control || control == self) return nullptr;
    return dynamic_cast<CWnd*>(wincore::WindowObject::FromHandle(control));
}

// Notifications go to the control before the parent sees them; owner-draw
// and colour requests only when the parent leaves them.
bool ReflectedFirst(UINT message) { return message == WM_COMMAND || message == WM_NOTIFY; }

// Dialog procedures answer these directly instead of through
// DWLP_MSGRESULT.
bool AnsweredDirectly(UINT message) {
    switch (message) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    // Asks about the dialog itself, so NamedControl has no case for it, but its brush is still
    // returned directly.
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}
}  // namespace

const char* AfxRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
    // Names live as long as the process, as registered classes do.
    static std::set<std::string> names;
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", style, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    if (!wincore::WindowObject::RegisterWindowClass(name, AfxGetInstanceHandle(), style, icon, cursor, background))
        return nullptr;
    // A set never moves its elements, so the pointer stays valid as more names are added; a
    // repeated name yields the pointer of the first call.
    return names.insert(name).first->c_str();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    // The routed object is looked for first, so a window that got a wrapper earlier and was routed
    // later yields its real object.
    if (auto* routed = dynamic_cast<CWnd*>(wincore::WindowObject::FromHandle(hwnd))) return routed;
    std::unique_ptr<CWnd>& wrapper = t_temporary[hwnd];
    if (!wrapper) wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    return wrapper.get();
}

const MSG* CWnd::GetCurrentMessage() { return t_currentMessage; }

// The message is copied because callers pass a temporary; the pointer set below must refer to the
// member, not to the argument.
AfxCurrentMessage::AfxCurrentMessage(const MSG& message) : message_(message), previous_(t_currentMessage) {
    t_currentMessage = &message_;
}

// Restoring the outer message requires that nested objects end in reverse order, as locals on the
// stack do.
AfxCurrentMessage::~AfxCurrentMessage() { t_currentMessage = previous_; }

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
    HWND parentHandle = parent ? parent->GetSafeHwnd() : nullptr;
    // For a child window this parameter of the creation call carries the control id; for other
    // windows `id` is dropped and no menu is set.
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    HWND hwnd = Create(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parentHandle, menuOrId, AfxGetInstanceHandle());
    if (!hwnd) return FALSE;
    // A window of a framework class was bound to this object during its creation, which set
    // m_hWnd. With a system class m_hWnd does not match yet, and the window is subclassed below;
    // if that fails it is destroyed, so FALSE leaves no window behind.
    if (m_hWnd == hwnd) return TRUE;
    // Not a class of ours: routed from here on.
    if (SubclassWindow(hwnd)) return TRUE;
    ::DestroyWindow(hwnd);
    return FALSE;
}

CWnd* CWnd::GetOwner() const {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // Child windows have no owner, so for them the parent is taken.
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const {
    // For an owned popup ::GetParent gives the owner, so the climb also leads from a dialog to the
    // frame that owns it.
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd; hwnd = ::GetParent(hwnd)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wincore::WindowObject::FromHandle(hwnd))) return frame;
    }
    return nullptr;
}

void CWnd::GetWindowText(CString& text) const {
    char buffer[1024] = {};
    ::GetWindowTextA(m_hWnd, buffer, sizeof buffer);
    text = buffer;
}

namespace {
void SendToChildren(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
    for (HWND child = ::GetTopWindow(parent); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        // The child's handler may have destroyed it, so it is checked before its own children are
        // visited.
        if (deep && ::IsWindow(child)) SendToChildren(child, message, wParam, lParam, deep);
    }
}
}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const {
    SendToChildren(m_hWnd, message, wParam, lParam, deep);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    // `add` is applied last, so a bit in both masks ends up set: style 5 with remove 1 and add 3
    // gives 7.
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    // Windows caches frame data: after a change of border or caption bits the caller needs
    // SetWindowPos with SWP_FRAMECHANGED to make it show.
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::CenterWindow(CWnd* alternate) {
    wincore::CentreOver(m_hWnd, alternate ? alternate->GetSafeHwnd() : ::GetWindow(m_hWnd, GW_OWNER));
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    // A missing control gives a null handle, which SubclassWindow refuses.
    return SubclassWindow(::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id)));
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    // Binding comes first, so that PreSubclassWindow can already use the window.
    if (!hwnd || !Subclass(hwnd)) return FALSE;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Drawing and measuring count as answered even if the override does nothing; other messages
    // return FALSE and stay with the parent.
    if (message == WM_DRAWITEM) {
        DrawItem(wincore::DrawItemOf(lParam));
        *result = TRUE;
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(wincore::MeasureItemOf(lParam));
        *result = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* control = NamedControl(m_hWnd, message, lParam);
    return control && control->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Each message is reflected at most once. WM_NOTIFY goes to the control, then to OnMessage if
    // the control left it; WM_DRAWITEM goes to OnMessage, then to the control if OnMessage left
    // it. The first TRUE ends the path, and its *result is the answer.
    bool first = ReflectedFirst(message);
    if (first && ReflectToChild(message, wParam, lParam, result)) return TRUE;
    if (OnMessage(message, wParam, lParam, result)) return TRUE;
    return !first && ReflectToChild(message, wParam, lParam, result);
}

HWND CWnd::UnsubclassWindow() {
    // Read before Unsubclass, since detaching clears m_hWnd.
    HWND hwnd = m_hWnd;
    Unsubclass();
    return hwnd;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Time and cursor position are recorded as zero; only the window, message and parameters are
    // meaningful to readers of GetCurrentMessage.
    AfxCurrentMessage current(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT result = 0;
    if (Dispatch(message, wParam, lParam, &result)) return result;
    return CallDefault(message, wParam, lParam);
}

INT_PTR CWnd::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    AfxCurrentMessage current(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT result = 0;
    // FALSE lets the dialog manager do its default handling, so no default procedure is called
    // here as in WindowProc.
    if (!Dispatch(message, wParam, lParam, &result)) return FALSE;
    // WM_INITDIALOG answers the focus choice directly, colour requests
    // their brush; the rest through DWLP_MSGRESULT.
    if (AnsweredDirectly(message)) return result;
    SetResult(result);
    return TRUE;
}
