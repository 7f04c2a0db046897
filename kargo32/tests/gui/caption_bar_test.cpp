// The pane caption bar with its drive/source combo, in a real window:
// sources, choices, path shortening and the caption colours on the screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "afx_app.h"
#include "current_application.h"
#include "kargo32_ids.h"
#include "modal_driver.h"
#include "pane_caption_bar.h"
#include "program_messages.h"

namespace {

// A routed window standing in for the pane: it holds the bar and records
// the source choices the bar passes on.
class Pane : public CWnd {
public:
    Pane() {
        RECT rect = {50, 50, 650, 250};
        CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), "Pane",
                 WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
        // The bar needs the pane's window as its parent, and it is to that parent that it reports
        // choices. It is then stretched to 600, the width of the popup (650 - 50).
        bar.Create(this);
        SetWidth(600);
    }
    // Destroying the window here, while the members are still alive, lets the bar's child window
    // go before the bar object does.
    ~Pane() override { DestroyWindow(); }

    void SetWidth(int width) { ::MoveWindow(bar.m_hWnd, 0, 0, width, bar.BarHeight(), TRUE); }

    CPaneCaptionBar bar;
    std::vector<int> chosen;

protected:
    // The index travels in wParam, which is unsigned; the cast to int turns a cancelled choice
    // back into -1. Other messages go on to CWnd.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message != SourceChosenMessage) return CWnd::OnMessage(message, wParam, lParam, result);
        chosen.push_back(static_cast<int>(wParam));
        *result = 0;
        return TRUE;
    }
};

// Text too long for a field is cut and still ends in a zero.
DriveRecord Record(int icon, const char* drive, const char* label) {
    DriveRecord record;
    record.iconIndex = icon;
    snprintf(record.drive, sizeof record.drive, "%s", drive);
    snprintf(record.label, sizeof record.label, "%s", label);
    return record;
}

class CaptionBar : public ::testing::Test {
protected:
    CurrentApplication<CWinApp> context{"Download"};
    // Owned by the fixture, so the pointers given to AddSource stay valid for longer than the Pane
    // each test makes.
    DriveRecord sources[3] = {Record(0, "A:\\", "Floppy"), Record(1, "C:\\", "SYSTEM"), Record(1, "D:\\", "DATA")};
};

TEST_F(CaptionBar, ChoicesArePassedOnAsTheirIndexOrMinusOne) {
    Pane pane;
    for (DriveRecord& record : sources) pane.bar.AddSource(&record);
    pane.bar.FinishSources();
    CDriveCombo& combo = pane.bar.Combo();
    EXPECT_TRUE(combo.IsWindowEnabled());
    EXPECT_GE(combo.GetItemHeight(0), 16);
    EXPECT_GT(combo.GetDroppedWidth(), pane.bar.TextWidth("C:\\ SYSTEM"));

    // The combo tells its parent, the bar, as a choice or a cancel ends.
    combo.SetCurSel(2);
    // Both notifications are sent by hand in the form a combo box uses, control id and code in
    // wParam and its handle in lParam, so no list has to drop down. The first must report the
    // current selection, 2; the second reports -1 although 2 is still selected.
    SendMessageA(pane.bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SOURCE_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.m_hWnd));
    SendMessageA(pane.bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SOURCE_COMBO, CBN_SELENDCANCEL), reinterpret_cast<LPARAM>(combo.m_hWnd));
    // Pumping before the check also lets in choices that the bar posts rather than sends.
    PumpFor(100);
    EXPECT_EQ((std::vector<int>{2, -1}), pane.chosen);

    // The letter is matched to the drive: C is the second source, so index 1 is returned and
    // selected. A letter without a source gives -1.
    EXPECT_EQ(1, pane.bar.SelectByLetter('C'));
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(-1, pane.bar.SelectByLetter('Z'));
}

TEST_F(CaptionBar, ASingleSourceIsSelectedInADisabledCombo) {
    Pane pane;
    pane.bar.AddSource(&sources[1]);
    pane.bar.FinishSources();
    CDriveCombo& combo = pane.bar.Combo();
    EXPECT_FALSE(combo.IsWindowEnabled());
    // The test selects nothing itself; with one source there is no choice to make, so the bar does
    // it.
    EXPECT_EQ(0, combo.GetCurSel());
    // Asking for the list must have no effect while the combo is disabled.
    pane.bar.DropDown();
    EXPECT_FALSE(combo.GetDroppedState());

    pane.bar.Clear();
    EXPECT_EQ(0, combo.GetCount());
    EXPECT_FALSE(combo.IsWindowEnabled());
}

TEST_F(CaptionBar, PathIsShortenedToTheRoomOfTheSecondPart) {
    Pane pane;
    pane.bar.SetPath("C:\\Data");
    EXPECT_EQ("", pane.bar.ShownPath());  // no sources: no path

    for (DriveRecord& record : sources) pane.bar.AddSource(&record);
    pane.bar.FinishSources();
    const std::string path = "C:\\Data\\Survey\\Sessions";
    // What the bar uses besides the path's room, taken at the starting width of 600. Adding a
    // wanted room to it gives the bar width that leaves just that room.
    const int firstPart = 600 - pane.bar.AvailableWidth();
    struct Case {
        std::string fits;  // the room is this text's width (less one pixel when `tight`)
        bool tight;
        std::string shown;
    };
    // Each case takes one pixel from the text the case before it showed. The full path fits its
    // own width exactly; one pixel less drops "Data", the next step drops "Survey", and the last
    // leaves only the drive and dots.
    const Case cases[] = {
        {path, false, path},
        {path, true, "C:\\...\\Survey\\Sessions"},
        {"C:\\...\\Survey\\Sessions", true, "C:\\...\\Sessions"},
        {"C:\\...\\Sessions", true, "C:\\..."},
    };
    for (const Case& c : cases) {
        int room = pane.bar.TextWidth(c.fits) - (c.tight ? 1 : 0);
        pane.SetWidth(firstPart + room);
        // Checks that the first part kept its width as the bar was resized; otherwise the room
        // would not be the one the case is about.
        ASSERT_EQ(room, pane.bar.AvailableWidth()) << c.shown;
        // The full path is given again after each resize, so every shortening starts from it and
        // not from the text shown before.
        pane.bar.SetPath(path.c_str());
        EXPECT_EQ(c.shown, pane.bar.ShownPath()) << room;
    }
}

TEST_F(CaptionBar, PathAreaTakesTheCaptionColoursOfTheActivePane) {
    Pane pane;
    for (DriveRecord& record : sources) pane.bar.AddSource(&record);
    pane.bar.FinishSources();
    pane.bar.Combo().SetCurSel(1);
    pane.bar.SetPath("C:\\Data\\Survey\\Sessions");
    RECT area = pane.bar.PathRect();
    // With an empty area the pixel positions taken from it below would mean nothing.
    ASSERT_FALSE(IsRectEmpty(&area));
    for (BOOL active : {TRUE, FALSE}) {
        pane.bar.SetActive(active);
        // Paints the new state at once, since the colours are read back from the window itself.
        UpdateWindow(pane.bar.m_hWnd);
        PumpFor(50);
        HDC dc = GetDC(pane.bar.m_hWnd);
        // Right of the text, inside the area.
        COLORREF fill = GetPixel(dc, area.right - 3, (area.top + area.bottom) / 2);
        COLORREF edge = GetPixel(dc, area.left - 1, area.top + 2);  // inner frame, black on the left
        ReleaseDC(pane.bar.m_hWnd, dc);
        EXPECT_EQ(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION), fill) << active;
        EXPECT_EQ(RGB(0, 0, 0), edge) << active;
        if (active) SaveScreenshot(pane.m_hWnd, "kargo32_caption_bar");
    }
}

TEST_F(CaptionBar, SelectedSourceIsDrawnNavyFromTwentyPixels) {
    Pane pane;
    for (DriveRecord& record : sources) pane.bar.AddSource(&record);
    CDriveCombo& combo = pane.bar.Combo();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with `dc`: a new memory DC holds a one-colour bitmap,
    // and one made to match it would lose the navy.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (bool selected : {true, false}) {
        // DrawItem is called directly with a filled-in request for the second source, so the list
        // need not be open and the result can be read from the bitmap.
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = 1;
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hwndItem = combo.m_hWnd;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 200, 16};
        combo.DrawItem(&item);
        // Column 19 is the last before the highlight starts and keeps the window colour in both
        // states; column 198, near the right end and past the text, shows whether the highlight
        // fills the row.
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), GetPixel(dc, 19, 8)) << selected;
        EXPECT_EQ(selected ? RGB(0, 0, 128) : GetSysColor(COLOR_WINDOW), GetPixel(dc, 198, 8)) << selected;
    }
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace
