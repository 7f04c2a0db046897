#pragma once
// CRenameDlg: a new name for an item, typed in the masked file-name edit
// in overwrite mode and a fixed-pitch font so that the name's shape stays
// visible. An empty name, the unchanged name and a name the item's files
// cannot take (FaultOfTargetName) are refused with their message and the
// prompt stays open; a change of letter case is a new name.
#include <windows.h>

#include "afx_dialog.h"
#include "masked_file_name_edit.h"

class CRenameDlg : public CDialog {
public:
    // `mask`: the edit mask of the item's kind (empty: any name).
    CRenameDlg(const char* mask, const char* currentName, CWnd* parent);
    ~CRenameDlg() override;

    CString m_name;  // the text to edit; the new name after OK

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CString oldName_;
    CMaskedFileNameEdit edit_;
    HFONT font_ = nullptr;
};
