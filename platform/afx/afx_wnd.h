#pragma once
// CWnd: a window as the class library shows it, over the core's routed
// window and dialog objects. A CWnd either owns the routing of its window
// (a dialog, a property page or sheet, a subclassed control) or is a
// temporary wrapper that FromHandle hands out for a window nobody routes.
//
// Handlers: OnMessage is the one dispatch point of every routed CWnd (both
// the window and the dialog route end there); classes answer the messages
// they own and pass the rest to their base class.
#include <windows.h>

#include "afx_string.h"
#include "dialog_object.h"

// The class library's help request, sent to the window that should answer
// F1 or the Help button; lParam is a help context or 0. Answer nonzero when
// handled.
constexpr UINT WM_COMMANDHELP = 0x0365;
// The class library's standard Help command.
constexpr UINT ID_HELP = 0xE146;

class CWnd : public wincore::DialogObject {
public:
    CWnd() = default;
    ~CWnd() override = default;

    // The routed CWnd of `hwnd`, or a temporary wrapper that lives until the
    // thread ends. Null for a null handle.
    static CWnd* FromHandle(HWND hwnd);

    HWND GetSafeHwnd() const { return m_hWnd; }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString& text) const;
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
    // Removes and adds window style bits; true when the style changed.
    BOOL ModifyStyle(DWORD remove, DWORD add);
    HMENU GetSystemMenu(BOOL revert) const { return ::GetSystemMenu(m_hWnd, revert); }
    HICON SetIcon(HICON icon, BOOL big);
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }

    // Routes control `id` of `parent` to this object (MFC's subclassing of a
    // dialog control); false when there is no such control or it is routed.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Owner draw of this control, called by its dialog (the defaults draw
    // nothing).
    virtual void DrawItem(const DRAWITEMSTRUCT* item) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) {}

    HWND m_hWnd = nullptr;

protected:
    // The one dispatch point. Return TRUE and set *result when the message
    // was answered; FALSE to pass it on to the default handling.
    virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { return FALSE; }
    // Default handling of the window route (the previous procedure).
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) { return CallDefault(message, wParam, lParam); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttach() override { m_hWnd = Handle(); }
    void OnDetach() override { m_hWnd = nullptr; }
};
