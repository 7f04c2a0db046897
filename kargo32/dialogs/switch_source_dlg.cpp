/*
 * Shows the prompt and exchanges m_link with the radio group starting at IDC_CABLE, as the
 * zero-based position of the checked button.
 */
#include "switch_source_dlg.h"

#include "afx_ddx.h"
#include "kargo32_ids.h"

CSwitchSourceDlg::CSwitchSourceDlg(const char* prompt, int link, CWnd* parent)
    : CDialog(IDD_SWITCH_SOURCE, parent), m_prompt(prompt), m_link(link) {}

void CSwitchSourceDlg::DoDataExchange(CDataExchange* exchange) { DDX_Radio(exchange, IDC_CABLE, m_link); }

BOOL CSwitchSourceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SWITCH_PROMPT, m_prompt);
    CenterWindow();
    return TRUE;
}
