#pragma once
// The converter's About box (template 142): the program name, "Version" and
// the program's ProductVersion as the conversion library reads it.
#include "afx_dialog.h"

class DialogAbout : public CDialog {
public:
    DialogAbout();

    // The version line: string 815, one blank, the ProductVersion of the
    // running program (nothing after the blank when it cannot be read).
    static CString VersionLine();

protected:
    BOOL OnInitDialog() override;
    // F1 in the About box opens no help.
    BOOL OnCommandHelp(LPARAM) override { return TRUE; }
};

// Shows the About box modally over the active window; the conversion pages
// answer the sheet's About (Apply) button with it.
void ShowAboutBox();
