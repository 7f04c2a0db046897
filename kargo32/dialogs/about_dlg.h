#pragma once
// CAboutDlg: the program's name and the product version of its version
// block.
#include "afx_dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
};
