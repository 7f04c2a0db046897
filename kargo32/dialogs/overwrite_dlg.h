#pragma once
// COverwriteDlg: asks what to do with an item whose name the destination
// already holds. The result is the chosen button's id: IDYES, IDC_YES_TO_ALL,
// IDC_OVERWRITE_RENAME, IDC_SKIP, IDC_SKIP_ALL or IDCANCEL.
#include "afx_dialog.h"

class COverwriteDlg : public CDialog {
public:
    // `messageId`: a question with "%1" for the name (the file's or the
    // session's).
    COverwriteDlg(UINT messageId, const char* fileName, CWnd* parent);

    const CString& Message() const { return message_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CString message_;
};
