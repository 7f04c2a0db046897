#include "file_choosers.h"

#include "afx_filedialog.h"
#include "folder_picker.h"

namespace {
FileChoosers g_systemChoosers;
FileChoosers* g_installed = nullptr;
}  // namespace

bool FileChoosers::ChooseFile(CWnd* parent, const FileChoiceRequest& request, std::string* path) {
    CFileDialog dialog(request.open, nullptr, nullptr, request.flags, request.filter.c_str(), parent);
    dialog.m_ofn.lpstrTitle = request.title.c_str();
    if (!request.initialDir.empty()) dialog.m_ofn.lpstrInitialDir = request.initialDir.c_str();
    if (dialog.DoModal() != IDOK) return false;
    *path = dialog.GetPathName().Str();
    return true;
}

bool FileChoosers::ChooseDirectory(CWnd* parent, const std::string& title, const std::string& initialDir,
                                   std::string* directory) {
    CSpecialFileDialog picker(parent, title.c_str(), initialDir.c_str());
    if (picker.DoModal() != IDOK) return false;
    *directory = picker.GetDirectory().Str();
    return true;
}

FileChoosers& CurrentFileChoosers() { return g_installed ? *g_installed : g_systemChoosers; }

ScopedFileChoosers::ScopedFileChoosers(FileChoosers& choosers) : previous_(g_installed) { g_installed = &choosers; }

ScopedFileChoosers::~ScopedFileChoosers() { g_installed = previous_; }
