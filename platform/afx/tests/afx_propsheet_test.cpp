// The property sheet with pages laid out in fonts wider and narrower than
// its own: every page and its far corner show inside the sheet, and a page
// template read and rewritten keeps its controls. A page's data exchange
// refuses to let it be left or confirmed with a bad value; the Help button
// is the sheet's help command.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "afx_ddx.h"
#include "afx_dialog_template.h"
#include "afx_propsheet.h"
#include "afx_test_ids.h"
#include "layout_checks.h"
#include "message_box.h"
#include "modal_driver.h"

namespace {
const char kSheetCaption[] = "Facade sheet test";

// A page template and the text that names its font in a failure message; the text does not choose
// the font.
struct PageCase {
    UINT templateId;
    const char* font;
};
const PageCase kPages[] = {
    {IDD_AFX_PAGE_NARROW, "Tahoma 8"},
    {IDD_AFX_PAGE_WIDE, "MS Sans Serif 8"},
    {IDD_AFX_PAGE_LARGE, "Courier New 12"},
    {IDD_AFX_PAGE_EXTENDED, "Arial 14 bold italic (extended template)"},
};

// Where each page's corner button lay against the sheet's page area, by
// page: empty when inside.
std::vector<std::string> g_outside;

// Runs from the message loop inside DoModal. Until the sheet's window exists it returns with the
// timer still running, and so tries again at the next tick.
void CALLBACK MeasureAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND sheet = FindWindowA(nullptr, kSheetCaption);
    if (!sheet) return;
    // Stopped before the pages are switched, so that a further tick cannot measure them again; the
    // test expects exactly one entry per page.
    KillTimer(nullptr, timer);
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    // The tab control's display area, where the pages show.
    RECT area = {};
    GetWindowRect(tabs, &area);
    // FALSE turns the tab control's window rectangle into its display area. Both this and the
    // corner rectangles are in screen coordinates, so they compare directly.
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (size_t i = 0; i < sizeof kPages / sizeof kPages[0]; ++i) {
        // A sheet creates a page's window when the page is first selected, so the handle is asked
        // for only afterwards.
        SendMessageA(sheet, PSM_SETCURSEL, i, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        RECT corner = {};
        GetWindowRect(GetDlgItem(page, IDC_AFX_PAGE_CORNER), &corner);
        g_outside.push_back(wincore::OutsideOf(corner, area));
    }
    // Posted rather than sent, so that this callback returns before the sheet starts to close.
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
}  // namespace

TEST(Sheet, PagesInAnyFontShowWholeInsideTheSheet) {
    std::vector<CPropertyPage*> pages;
    CPropertySheet sheet(kSheetCaption);
    for (const PageCase& c : kPages) {
        pages.push_back(new CPropertyPage(c.templateId));
        sheet.AddPage(pages.back());
    }
    g_outside.clear();
    // Without a window the system picks the timer's id, which the callback receives as `timer` and
    // uses to stop it.
    SetTimer(nullptr, 0, 100, MeasureAndClose);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Stops the test before the loop if the callback did not measure each page, since the loop
    // pairs results with kPages by index.
    ASSERT_EQ(g_outside.size(), sizeof kPages / sizeof kPages[0]);
    for (size_t i = 0; i < g_outside.size(); ++i)
        EXPECT_EQ(g_outside[i], "") << "the corner of the page in " << kPages[i].font << " lies outside the sheet";
    for (CPropertyPage* page : pages) delete page;
}

TEST(DialogTemplate, NewFontKeepsTheControlsOfBothLayouts) {
    // One template in the classic layout and one in the extended layout, whose headers and item
    // records differ.
    for (UINT id : {IDD_AFX_PAGE_WIDE, IDD_AFX_PAGE_EXTENDED}) {
        HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
        ASSERT_NE(found, nullptr);
        CDialogTemplate dialogTemplate(static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(nullptr, found))));
        std::string face;
        WORD points = 0;
        ASSERT_TRUE(dialogTemplate.GetFont(face, points)) << id;
        // At 25 characters this face is longer than those the table above names for the two
        // templates, so the records behind it have to move. It still fits the 32 characters of
        // lfFaceName.
        ASSERT_TRUE(dialogTemplate.SetFont("Times New Roman Long Face", 9));
        ASSERT_TRUE(dialogTemplate.GetFont(face, points));
        EXPECT_EQ(face, "Times New Roman Long Face");
        EXPECT_EQ(points, 9);

        // The rewritten template makes the same controls, in the new font.
        HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        HWND dialog =
            CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate.Template(), parent, QuietDialog, 0);
        ASSERT_NE(dialog, nullptr) << id;
        char text[32] = {};
        // Finding the button by id with its text shows that the item records are still read
        // correctly behind the resized font entry.
        GetDlgItemTextA(dialog, IDC_AFX_PAGE_CORNER, text, sizeof text);
        EXPECT_STREQ(text, "Corner");
        LOGFONTA font = {};
        // The logical font reports the face that was asked for, so the check holds although no
        // such font need be installed.
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_STREQ(font.lfFaceName, "Times New Roman Long Face");
        DestroyWindow(dialog);
        DestroyWindow(parent);
    }
}

namespace {
// A page whose integer must lie in 0..10.
class RangePage : public CPropertyPage {
public:
    RangePage() : CPropertyPage(IDD_AFX_DATA) {}
    int value = 3;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        // The transfer comes before the check, so that when saving the range is tested on the
        // value just read from the control.
        DDX_Text(exchange, IDC_AFX_INT, value);
        DDV_MinMaxInt(exchange, value, 0, 10);
    }
};

// A sheet without Apply that counts its help commands.
class HelpCountingSheet : public CPropertySheet {
public:
    // Set in the constructor, because the flags must be in place before DoModal creates the sheet.
    HelpCountingSheet() : CPropertySheet(kSheetCaption) { m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP; }
    int helpCommands = 0;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Only counts; the command still goes on to the base class.
        if (message == WM_COMMAND && LOWORD(wParam) == ID_HELP) ++helpCommands;
        return CPropertySheet::OnMessage(message, wParam, lParam, result);
    }
};
}  // namespace

TEST(Sheet, PageWithABadValueCannotBeLeftOrConfirmed) {
    wincore::MessageBoxRecorder boxes;
    // Both pages are declared before the sheet, so they are destroyed after it.
    RangePage checked;
    CPropertyPage other(IDD_AFX_PAGE_NARROW);
    HelpCountingSheet sheet;
    sheet.AddPage(&checked);
    sheet.AddPage(&other);
    INT_PTR result = DriveModal(kSheetCaption, [&] { return sheet.DoModal(); }, [&](HWND hwnd) {
        HWND apply = GetDlgItem(hwnd, ID_APPLY_NOW);
        // Passes whether the Apply button is missing or merely hidden.
        EXPECT_TRUE(!apply || !IsWindowVisible(apply));
        HWND page = reinterpret_cast<HWND>(SendMessageA(hwnd, PSM_GETCURRENTPAGEHWND, 0, 0));
        HWND edit = GetDlgItem(page, IDC_AFX_INT);
        EXPECT_EQ(ItemText(page, IDC_AFX_INT), "3");
        SetDlgItemTextA(page, IDC_AFX_INT, "11");
        // 11 is above the limit of 10, so the switch to the second page must be refused: the first
        // page stays current and its edit gets the focus.
        SendMessageA(hwnd, PSM_SETCURSEL, 1, 0);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(hwnd, PSM_GETCURRENTPAGEHWND, 0, 0)), page);
        EXPECT_EQ(GetFocus(), edit);
        // Moves the focus away first, so that finding it in the edit again proves that the refused
        // OK put it there.
        SetFocus(GetDlgItem(hwnd, IDCANCEL));
        ClickButton(hwnd, IDOK);
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_EQ(GetFocus(), edit);
        // One message for the refused page switch and one for the refused OK.
        EXPECT_EQ(boxes.Calls().size(), 2u);
        ClickButton(hwnd, IDHELP);
        EXPECT_EQ(sheet.helpCommands, 1);
        // The upper limit itself is allowed, so this OK closes the sheet and the member receives
        // 10.
        SetDlgItemTextA(page, IDC_AFX_INT, "10");
        ClickButton(hwnd, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(checked.value, 10);
}
