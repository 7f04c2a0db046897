/*
 * Asks the user for a file or directory through the common dialogs, behind an object that can be
 * replaced. CurrentFileChoosers returns the installed one, or the system one when none is
 * installed.
 */
#include "file_choosers.h"

#include "afx_filedialog.h"
#include "folder_picker.h"
#include "path_names.h"

namespace {
FileChoosers g_systemChoosers;
FileChoosers* g_installed = nullptr;
}  // namespace

bool FileChoosers::ChooseFile(CWnd* parent, const FileChoiceRequest& request, std::string* path) {
    CFileDialog dialog(request.open, nullptr, nullptr, request.flags, request.filter.c_str(), parent);
    // The dialog structure keeps bare pointers, so the request's strings must stay alive until
    // DoModal returns.
    dialog.m_ofn.lpstrTitle = request.title.c_str();
    if (!request.initialDir.empty()) dialog.m_ofn.lpstrInitialDir = request.initialDir.c_str();
    if (dialog.DoModal() != IDOK) return false;
    *path = dialog.GetPathName().Str();
    return true;
}

bool FileChoosers::ChooseDirectory(CWnd* parent, const std::string& title, const std::string& filter,
                                   const std::string& initialDir, std::string* directory) {
    CSpecialFileDialog picker(FALSE, nullptr, kFolderPickerFileName, kFolderPickerFlags, filter.c_str(), parent);
    picker.m_ofn.lpstrTitle = title.c_str();
    // The label's text, at most 259 characters, as the start directory.
    const std::string start = initialDir.substr(0, MAX_PATH - 1);
    // `start` is a named local so that its text outlives the DoModal call.
    if (!start.empty()) picker.m_ofn.lpstrInitialDir = start.c_str();
    if (picker.DoModal() != IDOK) return false;
    *directory = GetPathDir(picker.GetPathName().Str().c_str());
    // An empty directory counts as no choice, though the output has been written by then.
    return !directory->empty();
}

FileChoosers& CurrentFileChoosers() { return g_installed ? *g_installed : g_systemChoosers; }

// Scopes nest and must end in reverse order; `choosers` must outlive its scope.
ScopedFileChoosers::ScopedFileChoosers(FileChoosers& choosers) : previous_(g_installed) { g_installed = &choosers; }

ScopedFileChoosers::~ScopedFileChoosers() { g_installed = previous_; }
