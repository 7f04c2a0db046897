#pragma once
// The pages' directory picker (Input dir / Output dir buttons): the system's
// folder browser with the given title, opened on the given directory. It
// returns the chosen directory with a trailing backslash and accepts only
// directories that exist. It writes nothing into the directory.
#include "afx_wnd.h"

class CSpecialFileDialog {
public:
    CSpecialFileDialog(CWnd* parent, const char* title, const char* initialDirectory);

    // IDOK with a directory chosen, IDCANCEL otherwise (cancelled, or a
    // choice that is not an existing directory: that one also beeps).
    INT_PTR DoModal();
    // The chosen directory, ending in a backslash.
    const CString& GetDirectory() const { return directory_; }

private:
    static int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

    CWnd* parent_;
    CString title_;
    CString initial_;
    CString directory_;
};

// True when `path` names an existing directory.
bool IsExistingDirectory(const char* path);
