#pragma once
// PRocessCDialog: the modeless "Conversion status" window of one Convert
// command (template 139): four output rows (caption, file name, percent), the
// comment lines, OK, Cancel and Cancel All. The conversion thread never
// touches its controls: it sends the WM_STATUS_* messages below, which run on
// the thread that owns the window. On OK the window is destroyed and the
// owner page gets WM_STATUS_CLOSED; the page then deletes the object.
#include <string>
#include <vector>

#include "afx_dialog.h"
#include "status_dialog_logic.h"

// Messages to the status window (sent, never posted). Rows are 1..4.
constexpr UINT WM_STATUS_ROW1 = WM_USER + 10;         // wParam percent, lParam file name; 0
constexpr UINT WM_STATUS_ROW2 = WM_USER + 11;
constexpr UINT WM_STATUS_ROW3 = WM_USER + 12;
constexpr UINT WM_STATUS_ROW4 = WM_USER + 13;
constexpr UINT WM_STATUS_ADDLINE = WM_USER + 14;      // lParam line text; 0
constexpr UINT WM_STATUS_FINISHED = WM_USER + 15;     // the run is over; 0
constexpr UINT WM_STATUS_TESTCANCEL = WM_USER + 16;   // the cancel flag, cleared
constexpr UINT WM_STATUS_TESTCANCELALL = WM_USER + 17;  // the cancel-all flag, cleared
constexpr UINT WM_STATUS_ROWCAPTION = WM_USER + 18;   // wParam row, lParam caption; 0
constexpr UINT WM_STATUS_CLOSED = WM_USER + 19;       // to the owner: lParam the dialog object
constexpr UINT WM_STATUS_SETLINES = WM_USER + 20;     // lParam CStringArray*; 1
constexpr UINT WM_STATUS_WRITELOG = WM_USER + 21;     // lParam log path; 0 or 785
constexpr UINT WM_STATUS_SHOWROW = WM_USER + 22;      // wParam row, lParam show flag; 0

// Sends `text` as a comment line to the status window; what the send returns.
LRESULT SendStatusLine(HWND statusWindow, const char* text);
// The comment lines of a status window (of this or another process).
std::vector<std::string> StatusLines(HWND statusWindow);

class PRocessCDialog : public CDialog {
public:
    // `owner` (may be null) receives WM_STATUS_CLOSED.
    explicit PRocessCDialog(CWnd* owner);
    ~PRocessCDialog() override;

    // A StatusDialogKind: which page opened the window; chooses its help.
    void SetKind(int kind) { logic_.SetKind(kind); }
    int Kind() const { return logic_.Kind(); }
    // Creates the window modeless, without a parent; visible at once.
    BOOL CreateModeless();

protected:
    BOOL OnInitDialog() override;
    // Destroys the window, then tells the owner.
    void OnOK() override;
    // After the run: OK. During it: only the cancel flag.
    void OnCancel() override;
    BOOL OnCommandHelp(LPARAM context) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SetRow(int row, int percent, const char* fileName);
    void AddLine(const char* text);
    void Finish();
    void SetRowCaption(int row, const char* caption);
    void ShowRow(int row, BOOL show);
    int WriteLog(const char* path);
    void ShowContextHelp(HWND clicked);
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    CWnd* owner_;
    StatusDialogLogic logic_;
    int horizontalExtent_ = 0;  // widest comment line so far, pixels
};
