#pragma once
// CWildcardDlg: the pattern of the files to select or unselect ("*.*" when
// the user leaves it empty). Asterisk and question mark can be typed; the
// characters no name can hold cannot.
#include "afx_dialog.h"
#include "file_name_edit.h"

class CWildcardDlg : public CDialog {
public:
    // `select` nonzero: "Select files", else "Unselect files".
    CWildcardDlg(BOOL select, const char* wildcard, CWnd* parent);

    CString m_wildcard;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    BOOL select_;
    CWildcardEdit edit_;
};
