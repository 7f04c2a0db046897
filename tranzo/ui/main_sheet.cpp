/*
 * Runs the program's main window, a property sheet with two converter pages, and sees to it that
 * it does not close in the middle of a run. A close request during a run cancels the runs and is
 * remembered; when the pages report that their runs have ended, the sheet posts the close to
 * itself again. The rest fits the standard sheet to a main window: own button texts, an icon, and
 * a minimize box with its menu entry.
 */
#include "main_sheet.h"

#include "afx_app.h"
#include "gdi_objects.h"
#include "message_crack.h"
#include "program_paths.h"
#include "tranzo_ids.h"

namespace {
// Posted by OnInitDialog: comctl32 disables the Apply button at the end of
// its own set-up, after OnInitDialog, and About must stay enabled.
constexpr UINT kEnableAbout = WM_APP + 1;

// Context help of the sheet's own buttons: (control id, help context) pairs
// ended by 0, 0.
const DWORD kSheetHelpIds[] = {
    IDC_SHEET_ABOUT, HELP_SHEET_ABOUT, IDC_SHEET_EXIT, HELP_SHEET_EXIT, IDC_SHEET_HELP, HELP_SHEET_HELP, 0, 0,
};
}  // namespace

// The settings hold two directories per page, input before output: slots 0 and 1 go to page1_, 2
// and 3 to page2_.
CMyPropertySheet::CMyPropertySheet(const ConverterSettings& settings)
    : CPropertySheet(IDS_SHEET_CAPTION, nullptr, 0),
      page1_(settings.Slot(0).c_str(), settings.Slot(1).c_str()),
      page2_(settings.Slot(2).c_str(), settings.Slot(3).c_str()),
      page3_(settings.Slot(4).c_str(), settings.Slot(5).c_str()),
      page4_(settings.Slot(6).c_str(), settings.Slot(7).c_str()) {
    m_psh.dwFlags |= PSH_HASHELP;
    // The order of these calls is the order of the tabs, so page2_ comes first.
    AddPage(&page2_);
    AddPage(&page1_);
}

CMyPropertySheet::~CMyPropertySheet() = default;

bool CMyPropertySheet::AnyRunUnfinished() const { return page1_.runUnfinished || page2_.runUnfinished; }

BOOL CMyPropertySheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    icon_ = LoadIconA(AfxGetResources().OwnModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    SetIcon(icon_, TRUE);
    SetIcon(icon_, FALSE);

    // Hidden and disabled both, since a hidden button that is still enabled can be reached from
    // the keyboard.
    CWnd* ok = GetDlgItem(IDC_SHEET_OK);
    ok->ShowWindow(SW_HIDE);
    ok->EnableWindow(FALSE);
    GetDlgItem(IDC_SHEET_EXIT)->SetWindowText(LoadStr(IDS_EXIT).c_str());
    CWnd* about = GetDlgItem(IDC_SHEET_ABOUT);
    about->SetWindowText(LoadStr(IDS_ABOUT).c_str());
    about->ShowWindow(SW_SHOW);
    about->EnableWindow(TRUE);
    GetDlgItem(IDC_SHEET_HELP)->SetWindowText(LoadStr(IDS_HELP).c_str());

    // A property sheet has no minimize box of its own, and its system menu no such entry, so both
    // are added. The second insertion puts a separator just above Close.
    ModifyStyle(0, WS_MINIMIZEBOX);
    HMENU menu = GetSystemMenu(FALSE);
    if (menu) {
        InsertMenuA(menu, 1, MF_BYPOSITION | MF_STRING, SC_MINIMIZE, LoadStr(IDS_MINIMIZE).c_str());
        InsertMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    }
    PostMessage(kEnableAbout);
    return TRUE;
}

// More than a test: when a run is unfinished it also cancels the runs and notes that a close is
// due. The flag is raised before the cancels, so that a run ending during them already finds it
// set.
bool CMyPropertySheet::MayCloseNow() {
    if (!AnyRunUnfinished()) return true;
    closeAfterRuns_ = true;
    page1_.CancelAllRuns();
    page2_.CancelAllRuns();
    return false;
}

// Centres the icon in the client area: a width of 36 with a 32 pixel icon gives x = (36 - 32 + 1)
// / 2 = 2.
void CMyPropertySheet::PaintMinimized() {
    wincore::PaintContext paint(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Dc()), 0);
    RECT client;
    GetClientRect(&client);
    int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(paint.Dc(), x, y, icon_);
}

BOOL CMyPropertySheet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_COMMAND:
        if (wincore::CommandId(wParam) == IDOK) {
            OnOK();
            return TRUE;
        }
        // Returning TRUE swallows the cancel; otherwise the base class closes the sheet.
        if (wincore::CommandId(wParam) == IDCANCEL && !MayCloseNow()) return TRUE;
        break;
    case WM_CLOSE:
        if (!MayCloseNow()) return TRUE;
        break;
    // With runs on both pages, the first message finds the other page unfinished and does nothing;
    // the second posts the cancel, which MayCloseNow then lets through.
    case WM_PAGE_RUN_ENDED:
        // The close asked for during the runs, now that they have ended.
        if (closeAfterRuns_ && !AnyRunUnfinished()) PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return TRUE;
    // The paint context is made for the icon case alone, so that a normal paint reaches the base
    // class with its update region intact.
    case WM_PAINT:
        if (IsIconic() && icon_) {
            PaintMinimized();
            return TRUE;
        }
        break;
    case WM_QUERYDRAGICON:
        *result = reinterpret_cast<LRESULT>(icon_);
        return TRUE;
    case kEnableAbout:
        GetDlgItem(IDC_SHEET_ABOUT)->EnableWindow(TRUE);
        return TRUE;
    case WM_CONTEXTMENU:
        ProgramHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(kSheetHelpIds));
        return TRUE;
    default:
        break;
    }
    return CPropertySheet::OnMessage(message, wParam, lParam, result);
}
