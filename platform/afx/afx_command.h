#pragma once
// Commands from menus, accelerators and tool-bar buttons, and the questions
// for their state. A command target answers both in its one OnCmdMsg; a
// frame routes them to its active view, then itself, then the application.
// Menus ask when a popup opens, tool bars at idle time.
#include <windows.h>

#include "afx_object.h"

// The framework's command, string, window and help ids (the numbers the
// programs' resources use).
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;  // the status text at rest ("Ready")
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_HELP_INDEX = 0xE142;
constexpr UINT ID_HELP_FINDER = 0xE143;
constexpr UINT ID_CONTEXT_HELP = 0xE145;  // Shift+F1
constexpr UINT ID_DEFAULT_HELP = 0xE147;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;     // shows or hides the bar of id AFX_IDW_TOOLBAR
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;  // ... of id AFX_IDW_STATUS_BAR
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;  // the frame's client; splitter panes count up from it
// Help contexts: a command's is its id plus HID_BASE_COMMAND, a resource's
// (a frame, a dialog) its id plus HID_BASE_RESOURCE.
constexpr DWORD HID_BASE_COMMAND = 0x10000;
constexpr DWORD HID_BASE_RESOURCE = 0x20000;

// The framework's private window messages.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;  // wParam string id, or 0 and lParam the text: status text
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;   // to control bars at idle: update the buttons' states
constexpr UINT WM_INITIALUPDATE = 0x0364;     // to a view once its frame stands
constexpr UINT WM_HELPHITTEST = 0x0366;       // lParam client point; answer a help context or 0

class CCmdTarget;

// One command's user-interface item (menu item, tool-bar button) while its
// state is asked. The target that handles the command sets what applies;
// DoUpdate enables an item whose command has a handler that set nothing.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    void Enable(BOOL on = TRUE) {
        m_bEnableChanged = TRUE;
        ShowEnabled(on);
    }
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int check = 1) = 0;
    // Checked with the radio mark instead of the check mark.
    virtual void SetRadio(BOOL on = TRUE) = 0;

    // Asks `target` (which routes the question on); an item whose command
    // nobody handles is disabled when `disableIfNoHandler`. TRUE when a
    // target handled it.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;     // the command
    UINT m_nIndex = 0;  // the item's position in its menu or bar

protected:
    virtual void ShowEnabled(BOOL on) = 0;

private:
    BOOL m_bEnableChanged = FALSE;
};

class CCmdTarget : public CObject {
public:
    // Command `id`: with `ui` null, run it; with `ui`, set its state there.
    // TRUE when this target handles the command; the default handles none.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui) { return FALSE; }

    // The application's wait cursor: begin, end, and show it again after
    // something changed the cursor. Begins and ends nest.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();
};
