#pragma once
// CSubclassWnd: an object that sees a window's messages before the window
// does, without being a window itself (the menu manager hooks the main
// frame this way). Several hooks of one window form a chain, the newest
// first; each passes what it does not take on with Default. The window's
// final destroy message unhooks them all.
#include <windows.h>

#include "afx_object.h"

class CSubclassWnd : public CObject {
public:
    CSubclassWnd() = default;
    // Unhooks when still hooked.
    ~CSubclassWnd() override;

    // Hooks `window`, in front of the hooks it has; a null window unhooks.
    // FALSE when `window` is not a window or this object hooks one already.
    BOOL HookWindow(HWND window);
    BOOL IsHooked() const { return m_hWnd != nullptr; }

    HWND m_hWnd = nullptr;  // the hooked window

protected:
    // The hooked window's messages. The default passes them on: to the next
    // hook, or to the window's own procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the thread's current message on down the chain.
    LRESULT Default();

private:
    static LRESULT CALLBACK HookProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Unhook();

    WNDPROC m_pOldWndProc = nullptr;   // the window's procedure before the first hook
    CSubclassWnd* m_pNext = nullptr;  // the next (older) hook of the same window
};
