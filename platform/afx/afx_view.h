#pragma once
// CView: a frame's view without a document. It gets its initial update once
// its frame and the other views stand (or when it is made later), becomes
// the frame's active view when clicked, and draws in OnDraw. Commands sent
// to it (WM_COMMAND) reach its OnCmdMsg, as routed ones do.
//
// A view belongs to its window: it is made with new (a splitter makes it by
// its class record) and deletes itself when its window is destroyed.
#include <windows.h>

#include "afx_wnd.h"

class COleDataObject;
// What a drop would do (DROPEFFECT_NONE, _COPY, _MOVE ...).
typedef DWORD DROPEFFECT;

class CView : public CWnd {
public:
    // The view's window as child `id` of `parent`, at `rect` (pixels in the
    // parent's client area). False on failure (the object stays the caller's).
    virtual BOOL Create(CWnd* parent, UINT id, const RECT& rect, DWORD exStyle = 0);

    // Called once the frame and all views stand (WM_INITIALUPDATE).
    virtual void OnInitialUpdate() {}
    // The frame's active view changed: `activate` tells whether this view is
    // now active. The default gives the newly active view the focus.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // Paints the view (WM_PAINT).
    virtual void OnDraw(HDC dc) = 0;

    // OLE drag and drop over the view, once a COleDropTarget registered it:
    // `keyState` the MK_ flags, `point` in client coordinates. The effect
    // the drop would have (the default: none).
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, POINT point) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, POINT point) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    // Whether the drop was taken.
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, POINT point) { return FALSE; }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override {
        if (m_bAutoDelete) delete this;
    }

    BOOL m_bAutoDelete = TRUE;  // off while the window is being created
};
