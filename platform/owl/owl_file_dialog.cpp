/*
 * Asks for a file name through an installed runner or, without one, the system's open or save
 * dialog. The runner is one static object shared by all callers, and when set it replaces the
 * system dialog entirely.
 */
#include "owl_file_dialog.h"

#include <commdlg.h>

#include <vector>

namespace owl {
namespace {
TOpenSaveDialog::Runner& CurrentRunner() {
    static TOpenSaveDialog::Runner runner;
    return runner;
}
}  // namespace

void TOpenSaveDialog::SetRunner(Runner runner) { CurrentRunner() = std::move(runner); }

int TOpenSaveDialog::Execute(HWND parent, TData& data, Kind kind) {
    if (CurrentRunner()) return CurrentRunner()(parent, data, kind);
    // The system wants the filter's pairs separated by zeros and ended by two.
    std::vector<char> filter(data.filter.begin(), data.filter.end());
    for (char& c : filter) {
        if (c == '|') c = '\0';
    }
    // The string's own terminator was not copied, so both zeros are added here: "Text|*.txt"
    // becomes Text, zero, *.txt, zero, zero.
    filter.push_back('\0');
    filter.push_back('\0');
    char file[MAX_PATH] = {};
    lstrcpynA(file, data.fileName.c_str(), MAX_PATH);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = parent;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = data.initialDir.empty() ? nullptr : data.initialDir.c_str();
    ofn.lpstrDefExt = data.defaultExt.empty() ? nullptr : data.defaultExt.c_str();
    ofn.lpstrTitle = data.title.empty() ? nullptr : data.title.c_str();
    ofn.Flags = data.flags;
    BOOL chosen = kind == Open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    // Cancelling and a failed dialog both end here, leaving data.fileName as it was.
    if (!chosen) return IDCANCEL;
    data.fileName = file;
    return IDOK;
}

}  // namespace owl
