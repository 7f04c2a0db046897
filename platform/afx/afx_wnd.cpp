#include "afx_wnd.h"

#include <map>
#include <memory>

namespace {
// Wrappers for windows no object routes, per thread (as the class library's
// temporary map).
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporary;
}  // namespace

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    if (auto* routed = dynamic_cast<CWnd*>(wincore::WindowObject::FromHandle(hwnd))) return routed;
    std::unique_ptr<CWnd>& wrapper = t_temporary[hwnd];
    if (!wrapper) wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    return wrapper.get();
}

void CWnd::GetWindowText(CString& text) const {
    char buffer[1024] = {};
    ::GetWindowTextA(m_hWnd, buffer, sizeof buffer);
    text = buffer;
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
    LRESULT result = 0;
    if (OnMessage(message, wParam, lParam, &result)) return result;
    return CallDefault(message, wParam, lParam);
}

INT_PTR CWnd::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnMessage(message, wParam, lParam, &result)) return FALSE;
    // WM_INITDIALOG answers the focus choice directly; the rest through
    // DWLP_MSGRESULT.
    if (message == WM_INITDIALOG) return result;
    SetResult(result);
    return TRUE;
}
