/*
 * Works the download program from outside by window messages, and reads its list views through
 * memory allocated inside that program's process. A command that opens a dialog is posted rather
 * than sent, which leaves the caller free to wait for the dialog, fill in its controls and click a
 * button. ReadFileList makes one RemoteBlock and lends it to the helpers for every cell. They
 * reuse the same record and text areas, so each result is copied out before the next request.
 * ScreenShowsText goes another way and looks at the screen's pixels.
 */
#include "download_window_remote.h"

#include <commctrl.h>

#include <string>

#include "afx_command.h"
#include "dib_canvas.h"
#include "kargo32_ids.h"
#include "portix_ids.h"
#include "window_driver.h"

namespace {
// Chooses the entry `text` of combo box `id` of `dialog` as a person does.
bool Choose(HWND dialog, int id, const std::string& text) {
    HWND combo = GetDlgItem(dialog, id);
    // The search starts before the first entry (-1) and compares whole entries, so "COM1" does not
    // pick "COM10".
    LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (index == CB_ERR) return false;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the dialog would not learn of the choice without
    // this message.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}

// The entry chosen in drop-down list `id` of `dialog` (another process's:
// asked by message, which carries the text across).
std::string ChosenEntry(HWND dialog, int id) {
    char text[64] = {};
    // The size counts the terminating null, so at most 63 characters come back; with nothing to
    // read the buffer stays an empty string.
    SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// A block of memory inside another process, for the list view's messages
// whose pointers must point into the list's own process.
class RemoteBlock {
public:
    RemoteBlock(DWORD processId, size_t bytes) : bytes_(bytes) {
        // These three rights are what VirtualAllocEx, ReadProcessMemory and WriteProcessMemory ask
        // for. If the process cannot be opened, at_ stays null and Usable() tells the caller.
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_) at_ = VirtualAllocEx(process_, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBlock() {
        // MEM_RELEASE requires size 0 and the address the allocation returned, and the process
        // handle must still be open, so the memory goes before the handle.
        if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    // A copy would free the same remote memory and close the same handle a second time.
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    bool Usable() const { return at_ != nullptr; }
    // The block's address at `offset`, in the other process.
    char* At(size_t offset) const { return static_cast<char*>(at_) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const {
        // The block's end is checked first: 512 bytes at offset 256 just fit a block of 768, one
        // more is refused.
        return offset + size <= bytes_ && WriteProcessMemory(process_, At(offset), data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return offset + size <= bytes_ && ReadProcessMemory(process_, At(offset), data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* at_ = nullptr;
    size_t bytes_;
};

// Layout of the remote block: a record, then a text buffer.
constexpr size_t kRecordOffset = 0;
// The record area must stay larger than an LVITEMA and a RECT, the two structures written at
// offset 0, or a record would run into the text.
constexpr size_t kTextOffset = 256;
constexpr size_t kTextBytes = 512;

// The text of column `column` of row `row`, through the remote block.
std::string RemoteItemText(HWND list, const RemoteBlock& block, int row, int column) {
    LVITEMA item = {};
    item.iSubItem = column;
    // This is an address in the other process: the list writes the text there, and it must not be
    // followed from here.
    item.pszText = block.At(kTextOffset);
    item.cchTextMax = static_cast<int>(kTextBytes);
    // The row travels in the message's WPARAM and the message always asks for text, so the item's
    // mask and row number can stay zero.
    if (!block.Write(kRecordOffset, &item, sizeof item)) return std::string();
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.At(kRecordOffset)));
    char text[kTextBytes] = {};
    // One byte less than the buffer is read, so the last stays zero and ends the string. Remains
    // of a longer earlier text lie behind the new text's null and are cut off.
    block.Read(kTextOffset, text, sizeof text - 1);
    return text;
}

// The width (pixels) of `text` in the list's font.
int RemoteTextWidth(HWND list, const RemoteBlock& block, const std::string& text) {
    // The null goes across too, since the list measures up to it. The longest text RemoteItemText
    // returns, 511 characters, fills the text area exactly with it.
    if (!block.Write(kTextOffset, text.c_str(), text.size() + 1)) return 0;
    return static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(block.At(kTextOffset))));
}

// Rectangle `part` (LVIR_BOUNDS, LVIR_LABEL) of row `row`, or of its cell
// `column` in the full view.
RECT RemoteRect(HWND list, const RemoteBlock& block, int row, int column, int part) {
    // The list view reads its question from the rectangle it will fill: the part in left and, for
    // a cell, the column in top. Column 2 with LVIR_BOUNDS goes out as {LVIR_BOUNDS, 2, 0, 0}. A
    // column of -1 asks for the row, whose message does not use top.
    RECT rect = {part, column, 0, 0};
    if (!block.Write(kRecordOffset, &rect, sizeof rect)) return RECT{};
    const UINT message = column < 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT;
    if (!SendMessageA(list, message, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.At(kRecordOffset))))
        return RECT{};
    block.Read(kRecordOffset, &rect, sizeof rect);
    return rect;
}

}  // namespace

HWND WaitForDownloadWindow(DWORD processId, DWORD timeoutMs) {
    return WaitForWindow(nullptr, timeoutMs, processId, "Download");
}

void PostDownloadCommand(HWND frame, UINT id) { PostMessageA(frame, WM_COMMAND, id, 0); }

void SendDownloadCommand(HWND frame, UINT id) {
    DWORD_PTR ignored = 0;
    // The reply is not looked at, so a return after the full minute looks to the caller like a
    // finished command.
    SendMessageTimeoutA(frame, WM_COMMAND, id, 0, SMTO_NORMAL, 60000, &ignored);
}

HWND PaneWindow(HWND frame, int column) {
    HWND splitter = GetDlgItem(frame, AFX_IDW_PANE_FIRST);
    // In an MFC splitter the panes of the first row are numbered from AFX_IDW_PANE_FIRST, so the
    // column is simply added. The splitter itself bears the same number as a child of the frame.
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
    // Mapping two points converts both corners of the rectangle, here from screen coordinates to
    // the splitter's, which the mouse messages need.
    MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&pane), 2);
    // The bar starts where the left pane ends.
    const int y = (pane.top + pane.bottom) / 2;
    // A rectangle's right edge is already outside it, so one more pixel puts the press inside the
    // bar. The three messages are posted to one window and so arrive in this order.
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
    // The choices stop at the first that fails, so a missing port is reported even if the speed is
    // missing too. The dialog is cancelled to leave the program ready for the next command.
    if (!reason.empty()) {
        if (dialog) PostClick(dialog, IDCANCEL);
        if (why) *why = reason;
        return false;
    }
    PostClick(dialog, IDOK);
    // True means that the choices were made and OK was clicked; whether the connection came up is
    // for the caller to find out.
    return true;
}

bool OfferedConnection(HWND frame, DWORD processId, std::string* port, std::string* baud) {
    PostDownloadCommand(frame, ID_CONNECT_CABLE);
    HWND dialog = WaitForWindow("Connect via Cable", 20000, processId);
    if (!dialog) return false;
    *port = ChosenEntry(dialog, IDC_PORTIX_PORT);
    *baud = ChosenEntry(dialog, IDC_PORTIX_BAUD);
    PostClick(dialog, IDCANCEL);
    // Waiting for the dialog to go keeps the next search for "Connect via Cable" from finding this
    // one while it closes.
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

// The view is emptied first, so after a false return it holds nothing from an earlier reading.
bool ReadFileList(HWND list, DWORD processId, FileListView* view) {
    *view = FileListView();
    if (!list) return false;
    RemoteBlock block(processId, kTextOffset + kTextBytes);
    if (!block.Usable()) return false;
    // The view type is a number within the style, not a flag: LVS_LIST contains the bit of
    // LVS_REPORT, so the whole masked field is compared.
    view->fullView = (GetWindowLongPtrA(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
    GetClientRect(list, &view->client);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    if (header && IsWindowVisible(header)) {
        GetWindowRect(header, &view->header);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&view->header), 2);
    }
    for (int column = 0; column < 3; ++column)
        view->columnWidths[column] = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
    const int count = FileListCount(list);
    for (int row = 0; row < count; ++row) {
        FileListRow line;
        for (int column = 0; column < 3; ++column) {
            // The text is copied into this process before its width is asked for, because the
            // width request writes to the same remote text area.
            line.texts[column] = RemoteItemText(list, block, row, column);
            line.textWidths[column] = RemoteTextWidth(list, block, line.texts[column]);
        }
        line.bounds = RemoteRect(list, block, row, -1, LVIR_BOUNDS);
        if (view->fullView) {
            // LVIR_BOUNDS for column 0 would give the whole row, so the name's cell is asked for
            // by its label; the other columns give their own bounds.
            line.cells[0] = RemoteRect(list, block, row, 0, LVIR_LABEL);
            for (int column = 1; column < 3; ++column) line.cells[column] = RemoteRect(list, block, row, column, LVIR_BOUNDS);
        } else {
            // Column -1 selects the row message, whose label part is the name; cells 1 and 2 stay
            // empty rectangles.
            line.cells[0] = RemoteRect(list, block, row, -1, LVIR_LABEL);
        }
        view->rows.push_back(line);
    }
    return true;
}

bool ScreenShowsText(HWND window, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    POINT origin = {area.left, area.top};
    ClientToScreen(window, &origin);
    DibCanvas canvas(width, height);
    // The copy is taken from the whole screen's device context rather than the window's, so
    // anything lying over the window is copied as well.
    HDC screen = GetDC(nullptr);
    BitBlt(canvas.Dc(), 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    // The background is light: any dark pixel is ink (".." has but two).
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = canvas.Pixel(x, y);
            // The three channels are summed against 384: a grey of 127 gives 381 and counts as
            // ink, a grey of 128 gives 384 and does not. A strong colour counts too, as pure red
            // gives only 255.
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 128) return true;
        }
    }
    return false;
}
