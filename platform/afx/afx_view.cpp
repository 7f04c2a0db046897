/*
 * Gives a view its window and its part in the frame around it. Creation goes through
 * CWnd::CreateEx; from then on messages arrive in OnMessage, which turns painting, the initial
 * update and menu commands into calls of the view's virtual methods. The frame's activeView_ is
 * the state shared with the frame: a click sets it through SetActiveView, and destruction clears
 * it.
 */
#include "afx_view.h"

#include "afx_frame.h"
#include "gdi_objects.h"
#include "message_crack.h"

BOOL CView::Create(CWnd* parent, UINT id, const RECT& rect, DWORD exStyle) {
    const char* className =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),  // IDC_ARROW
                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A failed creation must not delete the object under its caller.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    BOOL created = CreateEx(exStyle, className, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
    m_bAutoDelete = autoDelete;
    return created;
}

void CView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
    if (activate && activated == this) SetFocus();
}

BOOL CView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_PAINT: {
        wincore::PaintContext paint(m_hWnd);
        OnDraw(paint.Dc());
        *result = 0;
        return TRUE;
    }
    case WM_INITIALUPDATE:
        OnInitialUpdate();
        *result = 0;
        return TRUE;
    case WM_MOUSEACTIVATE: {
        // A click into the view (or a child of it) makes it the active view.
        *result = Default(message, wParam, lParam);
        // Default handling has run by now, so its answer is kept while the active view changes.
        CFrameWnd* frame = GetParentFrame();
        if (frame && frame->GetActiveView() != this) frame->SetActiveView(this);
        return TRUE;
    }
    case WM_DESTROY:
        if (CFrameWnd* frame = GetParentFrame()) {
            // Cleared here because the view deletes itself after its window is gone, which would
            // leave the frame a dangling pointer.
            if (frame->activeView_ == this) frame->activeView_ = nullptr;
        }
        return FALSE;
    case WM_COMMAND:
        // Codes 0 (menu) and 1 (accelerator) are commands; higher ones are control notifications.
        if (wincore::CommandCode(wParam) > 1 || !OnCmdMsg(static_cast<UINT>(wincore::CommandId(wParam)), nullptr))
            return FALSE;
        *result = 0;
        return TRUE;
    default:
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
}
