/*
 * Assembles three pages over one file entry and adapts the sheet's OK button and help command. The
 * pages are members built from the same entry reference and keep its address, so the entry must
 * outlive the sheet.
 */
#include "session_info_sheet.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "afx_app.h"
#include "kargo32_ids.h"
#include "message_crack.h"

CSessinfoPropertySheet::CSessinfoPropertySheet(const char* caption, FileEntry& entry, int beforeDownload,
                                               CWnd* parent)
    : CPropertySheet(caption, parent),
      antennaHeightPage(entry),
      meteoPage(entry),
      commentPage(entry),
      beforeDownload_(beforeDownload) {
    // The flags are read when the sheet is created, so they have to be set before that.
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    AddPage(&antennaHeightPage);
    AddPage(&meteoPage);
    AddPage(&commentPage);
}

BOOL CSessinfoPropertySheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    if (beforeDownload_) {
        CString text;
        text.LoadString(IDS_DOWNLOAD_BUTTON);
        // Only the label changes; the button keeps the id IDOK and confirms the sheet as usual.
        SetDlgItemText(IDOK, text);
    }
    return TRUE;
}

BOOL CSessinfoPropertySheet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && wincore::CommandId(wParam) == ID_HELP) {
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMANDHELP, 0, 0);
        *result = 0;
        return TRUE;
    }
    return CPropertySheet::OnMessage(message, wParam, lParam, result);
}

CString SessionInfoCaption(const FileEntry& entry) {
    CString format;
    format.LoadString(IDS_SESSION_CAPTION);
    // strnlen stops at the array's size, since a site that fills the array has no terminating
    // zero.
    const std::string site(entry.site, strnlen(entry.site, sizeof entry.site));
    char text[128];
    // The loaded string serves as the format, so its placeholders must stay a %s followed by a %c.
    std::snprintf(text, sizeof text, format, site.c_str(), entry.sessionLetter);
    return CString(text);
}
