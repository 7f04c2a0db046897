#pragma once
// CMenu: a menu loaded from the current module's resource chain (the
// language library first), its popups, and a popup tracked at a point.
// The states of a popup's items are asked from a command target when the
// popup opens (AfxUpdateMenuStates, called by the frame).
#include <windows.h>

#include "afx_command.h"

class CWnd;

class CMenu : public CObject {
public:
    CMenu() = default;
    // Destroys the menu it holds (not a temporary's).
    ~CMenu() override;

    // A temporary wrapper of `menu` that lives until the thread ends (it
    // never destroys the menu). Null for a null handle.
    static CMenu* FromHandle(HMENU menu);

    // Menu resource `id`; FALSE when neither module has it.
    BOOL LoadMenu(UINT id);
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL DestroyMenu();

    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The popup at position `position` (a temporary), or null.
    CMenu* GetSubMenu(int position) const;
    // Shows the popup at screen point (x, y); its commands go to `owner`.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr) const;

    HMENU m_hMenu = nullptr;

private:
    bool temporary_ = false;
};

// Asks `target` for the state of every command item of `popup` (enable,
// check, radio); items whose command no target handles are disabled.
void AfxUpdateMenuStates(HMENU popup, CCmdTarget* target);

// The framework's bitmap for radio-checked menu items (a dot), of the
// system's check-mark size; created on first use, kept for the process.
HBITMAP AfxMenuDotBitmap();
