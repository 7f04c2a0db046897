#pragma once
// CWaitBox: a small topmost box with one line ("Aborting transfer...",
// "Enumerating COM ports...") shown at once while the program works. It is
// the program's current wait box while its window exists; whoever finishes
// the work closes it (CloseWaitBox). It lives on the heap and deletes
// itself when its window is gone.
#include "afx_dialog.h"

class CWaitBox : public CDialog {
public:
    // The box on the screen at once; null when its window cannot be made.
    static CWaitBox* Open(const char* text, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    // Escape does not close it: the work it waits for does.
    void OnCancel() override {}
    void PostNcDestroy() override;

private:
    CWaitBox(const char* text, CWnd* parent);
    ~CWaitBox() override = default;
    CString text_;
};

// Destroys the current wait box's window, if there is one.
void CloseWaitBox();
