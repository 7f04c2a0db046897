#pragma once
// CWnd: a window as the class library shows it, over the core's routed
// window and dialog objects. A CWnd either owns the routing of its window
// (a frame, view or bar it created, a dialog, a property page or sheet, a
// subclassed control) or is a temporary wrapper that FromHandle hands out for
// a window nobody routes.
//
// Handlers: OnMessage is the one dispatch point of every routed CWnd (both
// the window and the dialog route end there); classes answer the messages
// they own and pass the rest to their base class. While a routed window
// handles a message, that message is the thread's current message.
//
// Reflection: a parent gives its routed controls their own notifications
// first (WM_COMMAND from a control, WM_NOTIFY) and, when its OnMessage
// leaves them, their owner-draw and colour messages (WM_DRAWITEM,
// WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM, WM_CTLCOLOR...), whatever
// the parent is (a dialog, a view, a status bar). The control answers in
// OnChildNotify; the default draws and measures owner-drawn items
// (DrawItem, MeasureItem) and leaves the rest to the parent.
#include <windows.h>

#include "afx_command.h"
#include "afx_string.h"
#include "dialog_object.h"

// The class library's help request, sent to the window that should answer
// F1 or the Help button; lParam is a help context or 0. Answer nonzero when
// handled.
constexpr UINT WM_COMMANDHELP = 0x0365;
// The class library's standard Help command.
constexpr UINT ID_HELP = 0xE146;

class CFrameWnd;
class CDataExchange;

// A window class of the framework for windows a CWnd creates (frames,
// views, splitters), registered on first use; the same arguments give the
// same name. Its windows route to the CWnd that creates them.
const char* AfxRegisterWndClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                HICON icon = nullptr);

class CWnd : public wincore::DialogObject, public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override = default;

    // The routed CWnd of `hwnd`, or a temporary wrapper that lives until the
    // thread ends. Null for a null handle.
    static CWnd* FromHandle(HWND hwnd);
    // The message the thread handles now: the innermost one that a routed
    // window (or a hook that records it) is handling; null outside one.
    static const MSG* GetCurrentMessage();

    // Creates the window of a framework class (AfxRegisterWndClass) or of a
    // class registered through the core, routed to this object; a child when
    // `parent` is given (then `id` is its control id). False on failure.
    // A class of the system or of comctl32 (an edit, a list view, a
    // status bar) is routed from the end of its creation on.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id);

    HWND GetSafeHwnd() const { return m_hWnd; }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // The owner of a top-level window, else the parent of a child.
    CWnd* GetOwner() const;
    // The frame window this window lies in (not itself), or null.
    CFrameWnd* GetParentFrame() const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
    }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }
    void ScreenToClient(RECT* rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }
    // Centres this top-level window on `alternate`, else on its owner, else
    // on the screen's work area; it stays inside the work area.
    void CenterWindow(CWnd* alternate = nullptr);
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    // Sends `message` to every child window (and, when `deep`, theirs).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE) const;
    // Removes and adds window style bits; true when the style changed.
    BOOL ModifyStyle(DWORD remove, DWORD add);
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    HMENU GetSystemMenu(BOOL revert) const { return ::GetSystemMenu(m_hWnd, revert); }
    HICON SetIcon(HICON icon, BOOL big);
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }

    // Routes control `id` of `parent` to this object (MFC's subclassing of a
    // dialog control); false when there is no such control or it is routed.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL SubclassWindow(HWND hwnd);
    HWND UnsubclassWindow();

    // Dialog data exchange: `saveAndValidate` FALSE shows the members in
    // the controls, TRUE reads and checks them (DoDataExchange); FALSE when
    // a check refused a value (its message was shown and the refused
    // control has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // A message on its way from the queue to this window or one of its
    // children: TRUE when this window consumed it (an accelerator, ...).
    virtual BOOL PreTranslateMessage(MSG* message) { return FALSE; }

    // Owner draw of this control, called by its dialog (the defaults draw
    // nothing).
    virtual void DrawItem(const DRAWITEMSTRUCT* item) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) {}
    // A notification of this control reflected by its parent (see above).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    HWND m_hWnd = nullptr;

protected:
    // The one dispatch point. Return TRUE and set *result when the message
    // was answered; FALSE to pass it on to the default handling.
    virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { return FALSE; }
    // Default handling of the window route (the previous procedure).
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) { return CallDefault(message, wParam, lParam); }
    // After the window is gone: objects that belong to their window (views,
    // frames) delete themselves here.
    virtual void PostNcDestroy() {}
    // After the object was bound to an existing window (SubclassDlgItem,
    // SubclassWindow, or CreateEx of a system class).
    virtual void PreSubclassWindow() {}
    // The DDX and DDV calls of UpdateData; the default exchanges nothing.
    virtual void DoDataExchange(CDataExchange* exchange) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttach() override { m_hWnd = Handle(); }
    void OnDetach() override { m_hWnd = nullptr; }
    void OnFinalMessage() override { PostNcDestroy(); }

private:
    // Gives a control's notification, owner-draw or colour request to the
    // control's routed object; TRUE when that object answered.
    BOOL ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Both routes: reflection, OnMessage, reflection of what is left.
    BOOL Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

// Makes `message` the thread's current message for the scope; nests.
class AfxCurrentMessage {
public:
    explicit AfxCurrentMessage(const MSG& message);
    ~AfxCurrentMessage();
    AfxCurrentMessage(const AfxCurrentMessage&) = delete;
    AfxCurrentMessage& operator=(const AfxCurrentMessage&) = delete;

private:
    MSG message_;
    const MSG* previous_;
};
