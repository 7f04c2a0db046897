#include "folder_picker.h"

#include <shlobj.h>

#include <string>

#include "seams.h"

namespace {
// The folder of an item list as a path, empty for items outside the file
// system (the desktop's virtual folders).
std::string PathOfItem(LPCITEMIDLIST item) {
    char path[MAX_PATH] = {};
    return item && SHGetPathFromIDListA(item, path) ? std::string(path) : std::string();
}
}  // namespace

bool IsExistingDirectory(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CSpecialFileDialog::CSpecialFileDialog(CWnd* parent, const char* title, const char* initialDirectory)
    : parent_(parent), title_(title), initial_(initialDirectory) {}

int CALLBACK CSpecialFileDialog::BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data) {
    auto* self = reinterpret_cast<CSpecialFileDialog*>(data);
    if (message == BFFM_INITIALIZED) {
        SetWindowTextA(hwnd, self->title_);
        std::string start = self->initial_.Str();
        // The browser selects "C:\DATA", not "C:\DATA\"; a root keeps its.
        if (start.size() > 3 && start.back() == '\\') start.pop_back();
        if (!start.empty()) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
    } else if (message == BFFM_SELCHANGED) {
        std::string path = PathOfItem(reinterpret_cast<LPCITEMIDLIST>(lParam));
        SendMessageA(hwnd, BFFM_ENABLEOK, 0, !path.empty() && IsExistingDirectory(path.c_str()));
    }
    return 0;
}

INT_PTR CSpecialFileDialog::DoModal() {
    char display[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = parent_ ? parent_->GetSafeHwnd() : GetActiveWindow();
    info.pszDisplayName = display;
    info.lpszTitle = title_;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (!chosen) return IDCANCEL;
    std::string path = PathOfItem(chosen);
    CoTaskMemFree(chosen);
    if (path.empty() || !IsExistingDirectory(path.c_str())) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    if (path.back() != '\\') path += '\\';
    directory_ = path;
    return IDOK;
}
