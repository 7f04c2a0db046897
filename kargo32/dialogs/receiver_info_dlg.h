#pragma once
// CReceiverInfoDlg: the connected receiver's type, serial number and
// firmware, read-only.
#include "afx_dialog.h"

class CReceiverInfoDlg : public CDialog {
public:
    CReceiverInfoDlg(const char* typeName, const char* serialNumber, const char* firmware, CWnd* parent);

    CString m_typeName;
    CString m_serialNumber;
    CString m_firmware;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
