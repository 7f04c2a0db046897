/*
 * Asks for a file mask under a caption that depends on select_, and returns "*.*" when the user
 * confirms an empty field.
 */
#include "wildcard_dlg.h"

#include "afx_ddx.h"
#include "kargo32_ids.h"

CWildcardDlg::CWildcardDlg(BOOL select, const char* wildcard, CWnd* parent)
    : CDialog(IDD_WILDCARD, parent), m_wildcard(wildcard), select_(select) {}

void CWildcardDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_WILDCARD, edit_);
    DDX_Text(exchange, IDC_WILDCARD, m_wildcard);
}

BOOL CWildcardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString caption;
    caption.LoadString(select_ ? IDS_SELECT_FILES : IDS_UNSELECT_FILES);
    SetWindowText(caption);
    CenterWindow();
    return TRUE;
}

void CWildcardDlg::OnOK() {
    // m_wildcard holds the old text until this call, so the empty test has to follow it.
    if (!UpdateData(TRUE)) return;
    if (m_wildcard.IsEmpty()) m_wildcard = "*.*";
    EndDialog(IDOK);
}
