/*
 * Runs dialogs modal or modeless and turns their messages into calls of the overridable handlers.
 * WM_INITDIALOG leads to OnInitDialog, which fills the controls, and IDOK to OnOK, which reads
 * them back before closing; help requests meet in OnCommandHelp.
 */
#include "afx_dialog.h"

#include "afx_app.h"
#include "help_key.h"
#include "message_crack.h"

namespace {
// The window a modal dialog without a parent is owned by (and disables):
// the application's main window, else the active window, as top level.
HWND DefaultOwner() {
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    // The main window may be gone or not yet created.
    if (!owner || !IsWindow(owner)) owner = GetActiveWindow();
    return owner ? GetAncestor(owner, GA_ROOT) : nullptr;
}
}  // namespace

INT_PTR CDialog::DoModal() {
    // A local, so the filter lasts exactly as long as the modal run.
    wincore::HelpKeyFilter helpKey(ID_HELP);
    return RunModal(AfxGetResources(), templateId_, parent_ ? parent_->GetSafeHwnd() : DefaultOwner());
}

// Without a parent the dialog gets no owner; DefaultOwner serves modal runs only.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    templateId_ = templateId;
    parent_ = parent;
    return CreateModeless(AfxGetResources(), templateId, parent ? parent->GetSafeHwnd() : nullptr) != nullptr;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

BOOL CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_INITDIALOG:
        *result = OnInitDialog();
        return TRUE;
    case WM_COMMAND:
        // Enter arrives as IDOK with code 0, which equals BN_CLICKED, so it passes this test as a
        // click does.
        if (wincore::CommandId(wParam) == IDOK && wincore::CommandCode(wParam) == BN_CLICKED) {
            OnOK();
            return TRUE;
        }
        if (wincore::CommandId(wParam) == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
        // The Help button is sent on as WM_COMMANDHELP, so it takes the same path as F1.
        if (wincore::CommandId(wParam) == static_cast<int>(ID_HELP)) {
            *result = SendMessage(WM_COMMANDHELP, 0, 0);
            return TRUE;
        }
        return FALSE;
    case WM_HELP:
        // F1 anywhere in the dialog: the class library's help request.
        *result = SendMessage(WM_COMMANDHELP, 0, 0);
        return TRUE;
    case WM_COMMANDHELP:
        *result = OnCommandHelp(lParam);
        return TRUE;
    default:
        return FALSE;
    }
}
