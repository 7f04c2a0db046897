/*
 * Shows a modal About box and fills its version label in OnInitDialog, once the controls exist.
 */
#include "about_dialog.h"

#include "program_paths.h"
#include "tranzolib.h"
#include "tranzo_ids.h"

DialogAbout::DialogAbout() : CDialog(IDD_ABOUT) {}

CString DialogAbout::VersionLine() {
    char version[100] = {};
    // A failed read empties the buffer, so the line ends after the blank.
    if (!GetVersionProgA(version, sizeof version)) version[0] = '\0';
    return CString(LoadStr(IDS_VERSION)) + " " + version;
}

BOOL DialogAbout::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_ABOUT_VERSION)->SetWindowText(VersionLine());
    return TRUE;
}

void ShowAboutBox() {
    DialogAbout about;
    about.DoModal();
}
