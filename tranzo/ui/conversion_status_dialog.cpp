/*
 * Runs the status window as a receiver of messages: the conversion thread sends rows, lines and
 * requests, and OnMessage carries them out on the window's own thread. Cancel state lives in
 * logic_: the buttons raise flags there, and the run asks for them with the two test messages.
 * WM_STATUS_FINISHED swaps the cancel buttons for OK, which destroys the window and hands the
 * object to the owner for deletion. StatusLines reads the list back from outside through plain
 * messages, and WriteLog uses it as well.
 */
#include "conversion_status_dialog.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "afx_array.h"
#include "message_crack.h"
#include "program_paths.h"
#include "status_log_file.h"
#include "tranzo_ids.h"

namespace {
// Controls of row n (1..4): caption, file name, percent.
struct RowControls {
    int caption, name, percent;
};
// Indexed by row number minus 1, so row 3 is kRows[2].
const RowControls kRows[4] = {
    {IDC_STATUS_CAPTION1, IDC_STATUS_NAME1, IDC_STATUS_PERCENT1},
    {IDC_STATUS_CAPTION2, IDC_STATUS_NAME2, IDC_STATUS_PERCENT2},
    {IDC_STATUS_CAPTION3, IDC_STATUS_NAME3, IDC_STATUS_PERCENT3},
    {IDC_STATUS_CAPTION4, IDC_STATUS_NAME4, IDC_STATUS_PERCENT4},
};

// WPARAM is unsigned, so a negative row turns into a huge value and fails the upper bound. Any row
// outside 1..4 gives null.
const RowControls* RowOf(WPARAM row) {
    return (row >= 1 && row <= 4) ? &kRows[row - 1] : nullptr;
}

// A window's new text, painted at once: the GUI thread may be busy answering
// a stream of sent messages.
void SetTextNow(HWND window, const char* text) {
    SetWindowTextA(window, text);
    UpdateWindow(window);
}

// Scrolls the list as little as needed to show `line` whole. (The list's own
// caret cannot do it: a list without selection refuses to move its caret.)
void ScrollIntoView(HWND list, int line) {
    RECT client = {};
    GetClientRect(list, &client);
    const int lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const int whole = lineHeight > 0 ? std::max(1, static_cast<int>(client.bottom) / lineHeight) : 1;
    const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    if (line < top)
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
    else if (line >= top + whole)
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(line - whole + 1), 0);
}

const char* TextOf(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text ? text : "";
}
}  // namespace

// The send returns only after the line has been added, so `text` needs to live no longer than the
// call.
LRESULT SendStatusLine(HWND statusWindow, const char* text) {
    return SendMessageA(statusWindow, WM_STATUS_ADDLINE, 0, reinterpret_cast<LPARAM>(text));
}

std::vector<std::string> StatusLines(HWND statusWindow) {
    // Plain messages, no window object: the window may be another process's,
    // and its texts are asked for in UTF-16, which crosses processes whole.
    const HWND list = ::GetDlgItem(statusWindow, IDC_STATUS_LINES);
    // A missing list gives 0 and a failed request -1; in both cases the loop does not run and the
    // result is empty.
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        std::wstring wide(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&wide[0]));
        // LB_GETTEXTLEN may report more than the text's real length, so the string is cut at its
        // first terminator.
        wide.resize(std::wcslen(wide.c_str()));
        std::string line(wide.size() * 2 + 1, '\0');
        const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &line[0],
                                              static_cast<int>(line.size()), nullptr, nullptr);
        // The length was passed explicitly, so the count includes no terminator. For an empty line
        // the conversion returns 0, and the line stays in the result as an empty string.
        line.resize(static_cast<size_t>(std::max(bytes, 0)));
        lines.push_back(line);
    }
    return lines;
}

// The window is created without a parent, so owner_ is the only link back to the page.
PRocessCDialog::PRocessCDialog(CWnd* owner) : CDialog(IDD_CONVERSION_STATUS, owner), owner_(owner) {}

// Takes down a window that is still open when the page deletes the object. The owner gets no
// WM_STATUS_CLOSED this way, as only OnOK sends it.
PRocessCDialog::~PRocessCDialog() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

BOOL PRocessCDialog::CreateModeless() { return Create(IDD_CONVERSION_STATUS, nullptr); }

BOOL PRocessCDialog::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    // The template's caption texts never show; the run sets its own.
    for (const RowControls& row : kRows) ::SetWindowTextA(Item(row.caption), "");
    return result;
}

void PRocessCDialog::OnOK() {
    // A second OK after the window is gone does nothing, so the owner is told once.
    if (!m_hWnd) return;
    DestroyWindow();
    // The page deletes this object while handling the message, so no member may be used after the
    // send. Without an owner, nobody is told and the object stays with its creator.
    if (owner_ && owner_->GetSafeHwnd())
        ::SendMessageA(owner_->GetSafeHwnd(), WM_STATUS_CLOSED, 0, reinterpret_cast<LPARAM>(this));
}

void PRocessCDialog::OnCancel() {
    // PressCancel returns true when the window may close, and the press then goes on as a click on
    // OK. Otherwise the run learns of it at its next WM_STATUS_TESTCANCEL.
    if (logic_.PressCancel())
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK)));
}

BOOL PRocessCDialog::OnCommandHelp(LPARAM context) {
    ProgramHelp(m_hWnd, HELP_CONTEXT,
                context ? static_cast<ULONG_PTR>(context) : HelpContextForKind(logic_.Kind()));
    return TRUE;
}

BOOL PRocessCDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_STATUS_ROW1:
    case WM_STATUS_ROW2:
    case WM_STATUS_ROW3:
    case WM_STATUS_ROW4:
        // Relies on the four row messages having consecutive numbers: WM_STATUS_ROW3 -
        // WM_STATUS_ROW1 + 1 is row 3.
        SetRow(static_cast<int>(message - WM_STATUS_ROW1 + 1), static_cast<int>(wParam), TextOf(lParam));
        return TRUE;
    case WM_STATUS_ADDLINE:
        AddLine(TextOf(lParam));
        return TRUE;
    case WM_STATUS_FINISHED:
        Finish();
        return TRUE;
    case WM_STATUS_TESTCANCEL:
        *result = logic_.TestCancel();
        return TRUE;
    case WM_STATUS_TESTCANCELALL:
        *result = logic_.TestCancelAll();
        return TRUE;
    case WM_STATUS_ROWCAPTION:
        SetRowCaption(static_cast<int>(wParam), TextOf(lParam));
        return TRUE;
    case WM_STATUS_SETLINES: {
        // The texts are copied during the send, so the array remains the sender's. A null array
        // sets an empty list.
        std::vector<std::string> lines;
        if (const auto* array = reinterpret_cast<const CStringArray*>(lParam))
            for (int i = 0; i < array->GetSize(); ++i) lines.emplace_back(array->GetAt(i));
        logic_.SetCopiedLines(lines);
        *result = 1;
        return TRUE;
    }
    case WM_STATUS_WRITELOG:
        *result = WriteLog(TextOf(lParam));
        return TRUE;
    case WM_STATUS_SHOWROW:
        ShowRow(static_cast<int>(wParam), lParam != 0);
        return TRUE;
    case WM_COMMAND:
        if (wincore::CommandId(wParam) == IDC_STATUS_CANCEL_ALL) {
            logic_.PressCancelAll();
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
        ShowContextHelp(reinterpret_cast<HWND>(wParam));
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam, result);
}

void PRocessCDialog::SetRow(int row, int percent, const char* fileName) {
    // Needs no null check, because OnMessage calls this only with rows 1 to 4.
    const RowControls* controls = RowOf(static_cast<WPARAM>(row));
    SetTextNow(Item(controls->name), fileName);
    SetTextNow(Item(controls->percent), RowPercentText(percent, fileName).c_str());
}

void PRocessCDialog::AddLine(const char* text) {
    HWND list = Item(IDC_STATUS_LINES);
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));

    // Long paths: widen the horizontal scroll range to the widest line.
    HDC dc = GetDC(list);
    // The text must be measured in the list's own font; the device context starts with a different
    // one, which is put back before the release.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::string(text).size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    const int margin = 2 * GetSystemMetrics(SM_CXBORDER) + 4;
    // The range only grows. With a border of 1 the margin is 6, so a line of 300 pixels sets 306,
    // and a later one of 200 leaves it there.
    if (size.cx + margin > horizontalExtent_) {
        horizontalExtent_ = size.cx + margin;
        ::SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(horizontalExtent_), 0);
    }

    // The newest line always shows whole: it may be the error that ends the
    // run, below lines that read like success.
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    ScrollIntoView(list, count - 1);
    ::UpdateWindow(list);
}

void PRocessCDialog::Finish() {
    // From here on a cancel command closes the window instead of raising the flag.
    logic_.Finish();
    HWND ok = Item(IDOK);
    ::EnableWindow(ok, TRUE);
    ::ShowWindow(ok, SW_SHOW);
    ::ShowWindow(Item(IDCANCEL), SW_HIDE);
    HWND cancelAll = Item(IDC_STATUS_CANCEL_ALL);
    ::EnableWindow(cancelAll, FALSE);
    ::ShowWindow(cancelAll, SW_HIDE);
}

void PRocessCDialog::SetRowCaption(int row, const char* caption) {
    if (const RowControls* controls = RowOf(static_cast<WPARAM>(row)))
        SetTextNow(Item(controls->caption), caption);
}

void PRocessCDialog::ShowRow(int row, BOOL show) {
    const RowControls* controls = RowOf(static_cast<WPARAM>(row));
    // An unknown row is ignored, as in SetRowCaption.
    if (!controls) return;
    for (int id : {controls->name, controls->caption, controls->percent}) {
        ::ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE);
        ::EnableWindow(Item(id), show);
    }
}

// The lines are read back from the list box, so this works only while the window exists. The
// result becomes the answer to WM_STATUS_WRITELOG.
int PRocessCDialog::WriteLog(const char* path) {
    return AppendLinesToLog(path, logic_.CopiedLines(), StatusLines(m_hWnd));
}

void PRocessCDialog::ShowContextHelp(HWND clicked) {
    std::vector<StatusHelpPair> pairs = StatusHelpTableForKind(logic_.Kind());
    if (pairs.empty()) return;
    // The help call takes one flat array of control id and help id in turn, so two pairs become
    // four values. A kind without pairs opens no help.
    std::vector<DWORD> table;
    for (const StatusHelpPair& pair : pairs) {
        table.push_back(pair.control);
        table.push_back(pair.helpId);
    }
    ProgramHelp(clicked, HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(table.data()));
}
