#include "download_window_remote.h"

#include <commctrl.h>

#include <string>

#include "afx_command.h"
#include "kargo32_ids.h"
#include "portix_ids.h"
#include "window_driver.h"

namespace {
// Chooses the entry `text` of combo box `id` of `dialog` as a person does.
bool Choose(HWND dialog, int id, const std::string& text) {
    HWND combo = GetDlgItem(dialog, id);
    LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (index == CB_ERR) return false;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}
}  // namespace

HWND WaitForDownloadWindow(DWORD processId, DWORD timeoutMs) {
    return WaitForWindow(nullptr, timeoutMs, processId, "Download");
}

void PostDownloadCommand(HWND frame, UINT id) { PostMessageA(frame, WM_COMMAND, id, 0); }

HWND PaneFileList(HWND frame, int column) {
    HWND splitter = GetDlgItem(frame, AFX_IDW_PANE_FIRST);
    HWND pane = splitter ? GetDlgItem(splitter, static_cast<int>(AFX_IDW_PANE_FIRST) + column) : nullptr;
    return pane ? GetDlgItem(pane, IDC_DIR_LIST) : nullptr;
}

int FileListCount(HWND list) { return list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0; }

bool ConnectViaCable(HWND frame, DWORD processId, int port, long baud, std::string* why) {
    PostDownloadCommand(frame, ID_CONNECT_CABLE);
    HWND dialog = WaitForWindow("Connect via Cable", 20000, processId);
    std::string reason;
    if (!dialog) reason = "no connection dialog";
    else if (!Choose(dialog, IDC_PORTIX_PORT, "COM" + std::to_string(port))) reason = "no port COM" + std::to_string(port);
    else if (!Choose(dialog, IDC_PORTIX_BAUD, std::to_string(baud))) reason = "no speed " + std::to_string(baud);
    if (!reason.empty()) {
        if (dialog) PostClick(dialog, IDCANCEL);
        if (why) *why = reason;
        return false;
    }
    PostClick(dialog, IDOK);
    return true;
}

bool SelectFiles(HWND frame, DWORD processId, const char* pattern) {
    PostDownloadCommand(frame, ID_SELECT);
    HWND dialog = WaitForWindow("Select files", 10000, processId);
    if (!dialog) return false;
    SendMessageA(GetDlgItem(dialog, IDC_WILDCARD), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pattern));
    PostClick(dialog, IDOK);
    return true;
}
