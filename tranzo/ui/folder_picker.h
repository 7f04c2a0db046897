#pragma once
// The pages' directory picker (Input dir / Output dir buttons): the system's
// save dialog with its file-name box hidden, its folder label and accept
// button saying that a folder is chosen ("Folder:", "Select") in place of
// the save dialog's own words. The user browses to a directory and accepts;
// the directory part of the returned path is the choice. On accept one
// temporary "~~~" file is created in the directory and deleted at once,
// showing that the directory takes new files; the directory is chosen
// whatever that probe says.
#include <string>

#include "afx_filedialog.h"

// The file name the pickers start with; never created.
constexpr const char* kFolderPickerFileName = "~~__~~$$.~$~";
// Hide read-only, path must exist, file must exist, no test file.
constexpr DWORD kFolderPickerFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE;

class CSpecialFileDialog : public CFileDialog {
public:
    // The file dialog's six arguments; the child template that hides the
    // file-name box is added.
    CSpecialFileDialog(BOOL openDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                       const char* filter, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnFileNameOK() override;
    // The system dialog may name its controls again when the folder or the
    // selection changes: the picker's words are put back.
    void OnFolderChange() override;
    void OnFileNameChange() override;

private:
    void ShowPickerTexts();
};

// The system save dialog's file-name box: the edit box 1152, or in dialogs
// that show the name in a combo box instead, that combo box (1148).
HWND FolderPickerFileNameBox(HWND systemDialog);

// Creates and deletes one uniquely named "~~~" file in `directory` (ending in
// a backslash) and returns its file name, or "~~~~$$$$.~~$" when no file could
// be created there.
std::string ProbeDirectoryForNewFiles(const std::string& directory);
