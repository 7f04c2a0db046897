#pragma once
// CFileDialog: the system's open or save dialog. The filter is given as the
// class library writes it, "Text (*.txt)|*.txt|All files (*.*)|*.*||".
// Derived dialogs may add a child template (SetChildTemplate) and hear of
// its creation (OnInitDialog), of the folder or selection changing
// (OnFolderChange, OnFileNameChange) and of the user's accept (OnFileNameOK).
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "afx_wnd.h"

class CFileDialog {
public:
    CFileDialog(BOOL openDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;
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

    // The child dialog inside the system's dialog while it is shown (the
    // child template's window, else the system's empty one); its parent is
    // the system's dialog.
    HWND m_hWnd = nullptr;

    // The filter with each '|' turned into the NUL the system expects.
    static std::string SystemFilter(const char* filter);

protected:
    // Places child template `id` (from the application's resource chain:
    // the language library's, else the module's own) into the dialog.
    // False when neither holds it; the dialog then shows without it.
    bool SetChildTemplate(UINT id);
    // The child dialog was created; the system's dialog is its parent.
    virtual BOOL OnInitDialog() { return TRUE; }
    // The user accepted a name: FALSE lets the dialog close, TRUE keeps it
    // open.
    virtual BOOL OnFileNameOK() { return FALSE; }
    // The dialog shows another folder (CDN_FOLDERCHANGE) / another item is
    // selected in its list (CDN_SELCHANGE); the system may have set its own
    // control texts again.
    virtual void OnFolderChange() {}
    virtual void OnFileNameChange() {}

private:
    static UINT_PTR CALLBACK HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL open_;
    std::string filter_;
    std::string defaultExtension_;
    char file_[MAX_PATH] = {};
    char title_[MAX_PATH] = {};
};
