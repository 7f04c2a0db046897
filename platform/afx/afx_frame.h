#pragma once
// CFrameWnd: a top-level frame made from one resource id (menu, accelerator
// table, icon and title string), with bars along its edges, a client (views
// or a splitter of views) in the rest, an active view and the framework's
// command routing: menu, accelerator and button commands, and the questions
// for their states, go to the active view, then the frame, then the
// application. The status bar's message pane shows the string of the menu
// item or button under the mouse (up to '\n'), and "Ready" (string
// AFX_IDS_IDLEMESSAGE) at rest.
//
// Frames and views belong to their windows: they are made with new and
// delete themselves when their window is destroyed. The frame that is the
// application's main window ends the message loop when it goes.
#include <windows.h>

#include "afx_wnd.h"

class CControlBar;
class CView;

class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame from resource `id`: menu `id`, accelerator table
    // `id`, icon `id` and the title (string `id` up to '\n'), each from the
    // current module's chain when it has them. FALSE when the window could
    // not be created (its creation handler failed); the frame is then
    // deleted.
    virtual BOOL LoadFrame(UINT id, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr);
    // Before the window is created: `cs.lpszClass` holds the framework's
    // frame class, which a frame may replace (by one whose windows route to
    // the frame, such as a copy of it under another name).
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs) { return TRUE; }
    // The accelerator table translates keys of the frame and its children.
    BOOL PreTranslateMessage(MSG* message) override;
    // Makes the client during creation (views, a splitter); FALSE fails the
    // frame. The default makes nothing.
    virtual BOOL OnCreateClient(CREATESTRUCTA* cs) { return TRUE; }
    // Sends every view its initial update, once, and activates the first
    // view when none is active; views made later get theirs when they are
    // made. Shows the frame when `makeVisible`.
    void InitialUpdateFrame(BOOL makeVisible);
    BOOL IsInitiallyUpdated() const { return initiallyUpdated_; }

    CView* GetActiveView() const { return activeView_; }
    // Makes `view` (or none) the active view; `notify` tells the views
    // (OnActivateView) and gives the new one the focus.
    virtual void SetActiveView(CView* view, BOOL notify = TRUE);
    // Lays the visible bars out along their edges and the client
    // (AFX_IDW_PANE_FIRST) over the rest.
    virtual void RecalcLayout();

    // The message pane's text: string `id` up to '\n', or `text`.
    void SetMessageText(UINT id);
    void SetMessageText(const char* text);
    // The status text of command `id`: its string up to '\n'.
    virtual void GetMessageString(UINT id, CString& message) const;
    // The bar of `id` (AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR, ...), or null.
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }

    // Command `id` (or its state) through the active view, this frame's own
    // commands (OnFrameCommand) and the application; TRUE when one of them
    // handled it.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    // The frame's own commands. The default shows and hides the tool bar and
    // the status bar (ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR); frames add theirs
    // and pass the rest on.
    virtual BOOL OnFrameCommand(UINT id, CCmdUI* ui);

    // Command help: the help context of the menu item being tracked, else of
    // the last status message, else of the frame, to the application's
    // WinHelp.
    void OnHelp();
    // Shift+F1 mode: the mouse becomes the help cursor until a click, which
    // asks the window under it (then its parents) for a help context
    // (WM_HELPHITTEST) and gives that to the application's WinHelp; Escape
    // or the right button leaves without help.
    void OnContextHelp();
    BOOL IsTracking() const;

    HACCEL m_hAccelTable = nullptr;  // from LoadFrame; the system frees it with the module
    UINT m_nIDHelp = 0;              // the resource id the frame was made from
    UINT m_nIDTracking = 0;          // the menu item under the mouse while a menu is open
    UINT m_nIDLastMessage = 0;       // the string the message pane shows last

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The creation handler: the client (OnCreateClient). -1 fails.
    int OnCreate(CREATESTRUCTA* cs);
    // The close request: the application's save hook, then the window goes.
    void OnClose();
    void PostNcDestroy() override {
        if (m_bAutoDelete) delete this;
    }

    BOOL m_bAutoDelete = TRUE;  // off while LoadFrame creates the window

private:
    friend class CView;
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    BOOL OnToolTipText(NMHDR* header);
    DWORD HelpHitTest(POINT screenPoint);

    CView* activeView_ = nullptr;
    bool initiallyUpdated_ = false;
    bool helpMode_ = false;
};
