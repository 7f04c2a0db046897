/*
 * The system's save dialog is turned into a directory picker by hiding and renaming its controls,
 * which belong to the parent of this class's own child window. ShowPickerTexts sets the words at
 * the start and again after each folder or file-name notification. On accept, a probe file's name
 * goes into the hidden name box.
 */
#include "folder_picker.h"

#include "path_names.h"
#include "tranzo_ids.h"
#include "program_paths.h"

namespace {
// The system save dialog's own controls.
constexpr int kFileNameCaption = 1090;
constexpr int kFileTypeCaption = 1089;
constexpr int kFolderCaption = 1091;  // "Save in:" over the folder box
}  // namespace

HWND FolderPickerFileNameBox(HWND systemDialog) {
    HWND edit = GetDlgItem(systemDialog, 1152);
    return edit ? edit : GetDlgItem(systemDialog, 1148);
}

// GetTempFileNameA with number 0 creates the file it names, so the file has to be deleted here or
// each accept would leave one behind.
std::string ProbeDirectoryForNewFiles(const std::string& directory) {
    char temporary[MAX_PATH] = {};
    if (!GetTempFileNameA(directory.c_str(), "~~~", 0, temporary)) return "~~~~$$$$.~~$";
    DeleteFileA(temporary);
    return GetPathFileName(temporary);
}

CSpecialFileDialog::CSpecialFileDialog(BOOL openDialog, const char* defaultExtension, const char* fileName,
                                       DWORD flags, const char* filter, CWnd* parent)
    : CFileDialog(openDialog, defaultExtension, fileName, flags, filter, parent) {
    SetChildTemplate(IDD_FOLDER_PICKER_CHILD);
}

BOOL CSpecialFileDialog::OnInitDialog() {
    const BOOL result = CFileDialog::OnInitDialog();
    if (result != TRUE) return result;
    HWND system = GetParent(m_hWnd);
    ShowWindow(FolderPickerFileNameBox(system), SW_HIDE);
    SetDlgItemTextA(system, kFileNameCaption, "");
    SetDlgItemTextA(system, kFileTypeCaption, LoadStr(IDS_FILES_OF_TYPE).c_str());
    ShowPickerTexts();
    return result;
}

void CSpecialFileDialog::ShowPickerTexts() {
    HWND system = GetParent(m_hWnd);
    SetDlgItemTextA(system, kFolderCaption, LoadStr(IDS_FOLDER_LABEL).c_str());
    SetDlgItemTextA(system, IDOK, LoadStr(IDS_FOLDER_SELECT).c_str());
}

void CSpecialFileDialog::OnFolderChange() { ShowPickerTexts(); }

void CSpecialFileDialog::OnFileNameChange() { ShowPickerTexts(); }

// Returning FALSE lets the dialog close with its choice; a nonzero value would keep it open. The
// probe's result affects just the name, not the acceptance.
BOOL CSpecialFileDialog::OnFileNameOK() {
    const std::string probeName = ProbeDirectoryForNewFiles(GetPathDir(m_ofn.lpstrFile));
    SetWindowTextA(FolderPickerFileNameBox(GetParent(m_hWnd)), probeName.c_str());
    return FALSE;
}
