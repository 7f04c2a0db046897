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

// The entry chosen in drop-down list `id` of `dialog` (another process's:
// asked by message, which carries the text across).
std::string ChosenEntry(HWND dialog, int id) {
    char text[64] = {};
    SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}
}  // namespace

HWND WaitForDownloadWindow(DWORD processId, DWORD timeoutMs) {
    return WaitForWindow(nullptr, timeoutMs, processId, "Download");
}

void PostDownloadCommand(HWND frame, UINT id) { PostMessageA(frame, WM_COMMAND, id, 0); }

void SendDownloadCommand(HWND frame, UINT id) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(frame, WM_COMMAND, id, 0, SMTO_NORMAL, 60000, &ignored);
}

HWND PaneWindow(HWND frame, int column) {
    HWND splitter = GetDlgItem(frame, AFX_IDW_PANE_FIRST);
    return splitter ? GetDlgItem(splitter, static_cast<int>(AFX_IDW_PANE_FIRST) + column) : nullptr;
}

HWND PaneFileList(HWND frame, int column) {
    HWND pane = PaneWindow(frame, column);
    return pane ? GetDlgItem(pane, IDC_DIR_LIST) : nullptr;
}

void DragPaneBar(HWND frame, int width) {
    HWND splitter = GetDlgItem(frame, AFX_IDW_PANE_FIRST);
    HWND left = PaneWindow(frame, 0);
    if (!splitter || !left) return;
    RECT pane = {};
    GetWindowRect(left, &pane);
    MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&pane), 2);
    // The bar starts where the left pane ends.
    const int y = (pane.top + pane.bottom) / 2;
    PostMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pane.right + 1, y));
    PostMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(width, y));
    PostMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(width, y));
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

bool OfferedConnection(HWND frame, DWORD processId, std::string* port, std::string* baud) {
    PostDownloadCommand(frame, ID_CONNECT_CABLE);
    HWND dialog = WaitForWindow("Connect via Cable", 20000, processId);
    if (!dialog) return false;
    *port = ChosenEntry(dialog, IDC_PORTIX_PORT);
    *baud = ChosenEntry(dialog, IDC_PORTIX_BAUD);
    PostClick(dialog, IDCANCEL);
    WaitUntil([&] { return !IsWindow(dialog); }, 10000);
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
