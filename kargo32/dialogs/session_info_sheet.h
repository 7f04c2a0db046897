#pragma once
// The session-information sheet: antenna heights, weather readings and the
// identification fields of one receiver file entry, edited in place before
// the caller hands the entry back to the engine (SetFileInfo). Pages:
// antenna height, meteo, comment. On OK every page that was shown writes
// its fields into the entry; a page never shown writes nothing; Cancel
// writes nothing. The sheet never calls the engine.
#include "afx_propsheet.h"
#include "session_info_pages.h"
#include "wendel32.h"

class CSessinfoPropertySheet : public CPropertySheet {
public:
    // `caption`: SessionInfoCaption of the entry. `beforeDownload` nonzero:
    // the sheet is shown as part of a download and its OK reads "Download".
    CSessinfoPropertySheet(const char* caption, FileEntry& entry, int beforeDownload, CWnd* parent = nullptr);

    CAntennaHeightPage antennaHeightPage;
    CMeteoPage meteoPage;
    CCommentPage commentPage;

protected:
    BOOL OnInitDialog() override;
    // The help command asks the program's main window for its help.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int beforeDownload_;
};

// "Site: %s    Session: %c" with the entry's site (at most its 5 bytes) and
// session letter.
CString SessionInfoCaption(const FileEntry& entry);
