/*
 * Puts one shared window procedure in front of a window's own and hands each message to the newest
 * hook's WindowProc, from where it can travel down m_pNext to the original procedure. A
 * process-wide map, guarded by a mutex, finds the chain from the window handle. The original
 * procedure is put back when the last hook leaves, at the latest on WM_NCDESTROY.
 */
#include "subclass_wnd.h"

#include <map>
#include <mutex>

#include "afx_wnd.h"

namespace {
// The window map: each hooked window's newest hook. Windows may belong to
// any thread of the process.
struct WindowMap {
    std::mutex lock;
    std::map<HWND, CSubclassWnd*> first;
};

WindowMap& Map() {
    static WindowMap map;
    return map;
}

// The lock is released on return, before a WindowProc runs, so a handler can hook or unhook
// without blocking on the non-recursive mutex.
CSubclassWnd* FirstHook(HWND hwnd) {
    WindowMap& map = Map();
    std::lock_guard<std::mutex> guard(map.lock);
    auto found = map.first.find(hwnd);
    return found == map.first.end() ? nullptr : found->second;
}
}  // namespace

CSubclassWnd::~CSubclassWnd() { Unhook(); }

BOOL CSubclassWnd::HookWindow(HWND window) {
    if (!window) {
        Unhook();
        return TRUE;
    }
    if (m_hWnd || !IsWindow(window)) return FALSE;
    WindowMap& map = Map();
    std::lock_guard<std::mutex> guard(map.lock);
    CSubclassWnd*& first = map.first[window];
    if (first) {
        // HookProcedure is already installed here; taking it as the old procedure would make the
        // chain's end call back into the chain forever.
        m_pOldWndProc = first->m_pOldWndProc;
    } else {
        m_pOldWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookProcedure)));
    }
    m_pNext = first;
    first = this;
    m_hWnd = window;
    return TRUE;
}

void CSubclassWnd::Unhook() {
    if (!m_hWnd) return;
    WindowMap& map = Map();
    std::lock_guard<std::mutex> guard(map.lock);
    auto found = map.first.find(m_hWnd);
    if (found != map.first.end()) {
        CSubclassWnd** link = &found->second;
        while (*link && *link != this) link = &(*link)->m_pNext;
        // With C, B, A chained, B leaving makes C point to A; the window's procedure changes only
        // once the chain is empty.
        if (*link) *link = m_pNext;
        if (!found->second) {
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldWndProc));
            map.first.erase(found);
        }
    }
    m_hWnd = nullptr;
    m_pNext = nullptr;
}

LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pNext) return m_pNext->WindowProc(message, wParam, lParam);
    return CallWindowProcA(m_pOldWndProc, m_hWnd, message, wParam, lParam);
}

LRESULT CSubclassWnd::Default() {
    const MSG* current = CWnd::GetCurrentMessage();
    // The qualified call skips the override that called Default, which would otherwise re-enter
    // itself.
    return CSubclassWnd::WindowProc(current->message, current->wParam, current->lParam);
}

LRESULT CALLBACK CSubclassWnd::HookProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AfxCurrentMessage current(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    CSubclassWnd* first = FirstHook(hwnd);
    if (!first) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message != WM_NCDESTROY) return first->WindowProc(message, wParam, lParam);
    // The window goes: every hook leaves, and the window's own procedure
    // sees its last message.
    WNDPROC own = first->m_pOldWndProc;
    while (CSubclassWnd* hook = FirstHook(hwnd)) hook->Unhook();
    return CallWindowProcA(own, hwnd, message, wParam, lParam);
}
