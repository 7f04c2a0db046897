#pragma once
// CFileDialog: the system's open or save dialog. The filter is given as the
// class library writes it, "Text (*.txt)|*.txt|All files (*.*)|*.*||".
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "afx_wnd.h"

class CFileDialog {
public:
    CFileDialog(BOOL openDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL.
    INT_PTR DoModal();
    // The chosen path, its file name part.
    CString GetPathName() const { return CString(file_); }
    CString GetFileName() const;

    // Filled by the constructor; callers may set lpstrTitle and
    // lpstrInitialDir before DoModal.
    OPENFILENAMEA m_ofn = {};

    // The filter with each '|' turned into the NUL the system expects.
    static std::string SystemFilter(const char* filter);

private:
    BOOL open_;
    std::string filter_;
    std::string defaultExtension_;
    char file_[MAX_PATH] = {};
    char title_[MAX_PATH] = {};
};
