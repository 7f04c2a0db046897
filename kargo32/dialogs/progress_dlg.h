#pragma once
// CProgressDlg: the modeless progress window of a long copy, move or memory
// dump: a clip, the caller's text line, a bar with percent and bytes, and
// Cancel. While its window exists it is the program's current progress
// dialog; the running operation takes its disappearance as the user's
// cancel. The caller owns the object and shows the window after Create.
#include "afx_cmnctrl.h"
#include "afx_dialog.h"

class CProgressDlg : public CDialog {
public:
    // `captionId`: the string shown as the caption (copying, moving,
    // dumping memory).
    CProgressDlg(UINT captionId, CWnd* parent);
    ~CProgressDlg() override;

    // Creates the window (hidden, as the template is).
    BOOL Create();
    // `percent` 0..100 on the bar and as a number; `bytes` as a number.
    void Update(int percent, long bytes);
    // Shows or hides Cancel (hidden for transfers that cannot stop midway).
    void ShowCancel(BOOL show);

protected:
    BOOL OnInitDialog() override;
    // Beeps; for the receivers that abort a transfer on request, shows the
    // wait box and raises the abort atom; then closes the window.
    void OnCancel() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    UINT captionId_;
    CWnd* parent_;
    CProgressCtrl bar_;
    CAnimateCtrl clip_;
};
