#include "afx_wnd.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "afx_app.h"
#include "afx_frame.h"

namespace {
// Wrappers for windows no object routes, per thread (as the class library's
// temporary map).
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporary;
thread_local const MSG* t_currentMessage = nullptr;
}  // namespace

const char* AfxRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
    // Names live as long as the process, as registered classes do.
    static std::set<std::string> names;
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", style, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    if (!wincore::WindowObject::RegisterWindowClass(name, AfxGetInstanceHandle(), style, icon, cursor, background))
        return nullptr;
    return names.insert(name).first->c_str();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    if (auto* routed = dynamic_cast<CWnd*>(wincore::WindowObject::FromHandle(hwnd))) return routed;
    std::unique_ptr<CWnd>& wrapper = t_temporary[hwnd];
    if (!wrapper) wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    return wrapper.get();
}

const MSG* CWnd::GetCurrentMessage() { return t_currentMessage; }

AfxCurrentMessage::AfxCurrentMessage(const MSG& message) : message_(message), previous_(t_currentMessage) {
    t_currentMessage = &message_;
}

AfxCurrentMessage::~AfxCurrentMessage() { t_currentMessage = previous_; }

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
    HWND parentHandle = parent ? parent->GetSafeHwnd() : nullptr;
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    return Create(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parentHandle, menuOrId, AfxGetInstanceHandle()) != nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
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
        if (deep && ::IsWindow(child)) SendToChildren(child, message, wParam, lParam, deep);
    }
}
}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const {
    SendToChildren(m_hWnd, message, wParam, lParam, deep);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND control = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id));
    return control && Subclass(control);
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    Unsubclass();
    return hwnd;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    AfxCurrentMessage current(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT result = 0;
    if (OnMessage(message, wParam, lParam, &result)) return result;
    return CallDefault(message, wParam, lParam);
}

INT_PTR CWnd::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    AfxCurrentMessage current(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT result = 0;
    if (!OnMessage(message, wParam, lParam, &result)) return FALSE;
    // WM_INITDIALOG answers the focus choice directly; the rest through
    // DWLP_MSGRESULT.
    if (message == WM_INITDIALOG) return result;
    SetResult(result);
    return TRUE;
}
