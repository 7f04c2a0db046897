#pragma once
// CSwitchSourceDlg: asks the user to plug in the next device and to choose
// the link to it; m_link is 0 for the cable, 1 for IR.
#include "afx_dialog.h"

class CSwitchSourceDlg : public CDialog {
public:
    CSwitchSourceDlg(const char* prompt, int link, CWnd* parent);

    CString m_prompt;
    int m_link;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
