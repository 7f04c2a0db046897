/*
 * Creates a bar's window and answers the idle message by having the visible bar query its parent
 * frame.
 */
#include "afx_controlbar.h"

#include "afx_app.h"
#include "afx_frame.h"

BOOL CControlBar::CreateBar(const char* className, DWORD style, DWORD controlStyle, CWnd* parent, UINT id) {
    // The style is split: 0x50008010 keeps 0x8010 as bar style and gives the window 0x50000000.
    m_dwStyle = style & 0xFFFF;
    HWND bar = CreateWindowExA(0, className, nullptr, (style & 0xFFFF0000) | controlStyle, 0, 0, 0, 0,
                               parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               AfxGetInstanceHandle(), nullptr);
    if (!bar) return FALSE;
    // A window that cannot be routed to this object is destroyed, so failure leaves none behind.
    if (Subclass(bar)) return TRUE;
    ::DestroyWindow(bar);
    return FALSE;
}

BOOL CControlBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_IDLEUPDATECMDUI) return CWnd::OnMessage(message, wParam, lParam, result);
    CFrameWnd* frame = GetParentFrame();
    if (frame && IsWindowVisible()) OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
    *result = 0;
    return TRUE;
}
