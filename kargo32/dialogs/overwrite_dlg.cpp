/*
 * Builds the question in the constructor, before any window exists, and ends the dialog with the
 * id of the answer button that was clicked.
 */
#include "overwrite_dlg.h"

#include "afx_message_box.h"
#include "kargo32_ids.h"
#include "message_crack.h"

COverwriteDlg::COverwriteDlg(UINT messageId, const char* fileName, CWnd* parent) : CDialog(IDD_OVERWRITE, parent) {
    AfxFormatString1(message_, messageId, fileName);
}

BOOL COverwriteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_OVERWRITE_MESSAGE, message_);
    return TRUE;
}

BOOL COverwriteDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && wincore::CommandCode(wParam) == BN_CLICKED) {
        switch (wincore::CommandId(wParam)) {
        case IDYES:
        case IDC_YES_TO_ALL:
        case IDC_OVERWRITE_RENAME:
        case IDC_SKIP:
        case IDC_SKIP_ALL:
            // The button's id is passed on as the dialog result, so no separate result codes have
            // to be kept in step.
            EndDialog(wincore::CommandId(wParam));
            *result = 0;
            return TRUE;
        // IDCANCEL is not among the cases and reaches CDialog::OnMessage below.
        default:
            break;
        }
    }
    return CDialog::OnMessage(message, wParam, lParam, result);
}
