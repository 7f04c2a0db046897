// The pane's file list in a real window: views and the column widths the
// pane keeps, the keys that open and delete, the busy clip.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "afx_app.h"
#include "current_application.h"
#include "dib_canvas.h"
#include "dir_list.h"
#include "kargo32_ids.h"
#include "modal_driver.h"
#include "pane_caption_bar.h"

namespace {

// The pane as the list sees it, with a window that records its commands.
class FakePane : public CWnd, public DirListPane {
public:
    // `columnWidths`: the name, size and modified widths the pane keeps.
    explicit FakePane(int view, const std::vector<int>& columnWidths = {120, 80, 160}) {
        // The widths are stored before the list exists, because the list asks for them through
        // GetColumnWidths. The vector must hold at least three entries, as operator[] does not
        // check its index.
        for (int i = 0; i < 3; ++i) widths[i] = columnWidths[static_cast<size_t>(i)];
        RECT rect = {40, 40, 560, 340};
        CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Pane",
                 WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
        // The bar comes first, since its height decides where the list begins.
        bar.Create(this);
        const int top = bar.BarHeight();
        ::MoveWindow(bar.m_hWnd, 0, 0, 520, top, TRUE);
        RECT listRect = {0, top, 520, 300};
        list.Create(listRect, this, IDC_DIR_LIST);
        // The list saves and fetches its column widths through this pointer, so it is set before
        // SetViewMode.
        list.SetPane(this);
        list.SetViewMode(view);
        list.Initialise();
    }
    // Destroying the window here, and not in the base destructor, means that the bar, the list and
    // the OnMessage override still exist while the children receive their last messages.
    ~FakePane() override { DestroyWindow(); }

    void GetColumnWidths(int out[3]) const override {
        for (int i = 0; i < 3; ++i) out[i] = widths[i];
    }
    void SetColumnWidths(const int in[3]) override {
        for (int i = 0; i < 3; ++i) widths[i] = in[i];
    }
    std::string CurrentDir() const override { return currentDir; }
    void OpenEntry(int index) override { opened.push_back(index); }
    HWND PaneWindow() const override { return m_hWnd; }

    // Tests rely on the row order: row 0 is "..", which Backspace opens, and row 2 carries the
    // longest size text, which the width and drawing tests measure.
    void AddEntries() {
        const char* names[] = {"..", "SESSIONS", "SITEA03.123", "alm03.123", "ion03.123"};
        const int kinds[] = {0, 1, 5, 3, 4};
        for (int i = 0; i < 5; ++i) {
            list.InsertItem(i, names[i], kinds[i]);
            list.SetItemText(i, 1, kSizes[i]);
            list.SetItemText(i, 2, kDate);
        }
    }
    // The width of `text` in the list's font (pixels).
    int TextWidth(const char* text) {
        // LVM_GETSTRINGWIDTHA gives the bare width of the string, so a caller comparing it with a
        // column width has to add the padding.
        return static_cast<int>(list.SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
    }

    static constexpr const char* kSizes[5] = {"", "", "6,775,125", "12,345", "12,345"};
    static constexpr const char* kDate = "17.12.2026 10:15";

    int widths[3] = {};
    std::string currentDir = "C:\\";
    std::vector<int> opened;
    std::vector<int> commands;
    CPaneCaptionBar bar;
    CDirList list;

protected:
    // Records commands and goes no further with them. A WM_COMMAND with lParam 0 names no control
    // window, so notifications from child controls still reach CWnd.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(LOWORD(wParam));
            *result = 0;
            return TRUE;
        }
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
};

class DirList : public ::testing::Test {
protected:
    // Built before each test body and destroyed after it, so every window local to a test lives
    // within its lifetime.
    CurrentApplication<CWinApp> context{"Download"};
};

// Sent and not posted: the list has finished with the key when this returns, so the caller can
// check the outcome at once.
void Key(HWND hwnd, UINT key) { SendMessageA(hwnd, WM_KEYDOWN, key, 1); }

// The sum is compared with 384, an average of 128 for each channel. RGB(192, 192, 192) sums to 576
// and is not dark; black sums to 0 and is.
bool Dark(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128; }

// The first and last pixel column (x) within `area` of `dc` holding a dark
// pixel; {0, -1} when none does.
std::pair<int, int> InkColumns(HDC dc, const RECT& area) {
    std::pair<int, int> ink = {0, -1};
    bool found = false;
    for (int x = area.left; x < area.right; ++x) {
        for (int y = area.top; y < area.bottom; ++y) {
            // GetPixel returns CLR_INVALID for a point outside the clipping region. Its three
            // channels read as 255, so such a point never counts as ink.
            if (!Dark(GetPixel(dc, x, y))) continue;
            if (!found) ink.first = x;
            found = true;
            ink.second = x;
            // One dark pixel settles the column, so the scan moves on to the next x.
            break;
        }
    }
    return ink;
}

TEST_F(DirList, ColumnWidthsSetInFullViewSurviveBriefView) {
    // Declared outside the block because the pane, and its widths with it, ends there.
    int kept[3] = {};
    {
        FakePane pane(kFullView);
        EXPECT_EQ(19, pane.list.Images().GetImageCount());
        EXPECT_EQ(120, pane.list.GetColumnWidth(0));
        // The pane has no entries in this test, so no row text can widen a column and blur the
        // numbers.
        pane.list.SetColumnWidth(0, 222);  // the user drags the divider
        pane.list.SetViewMode(kBriefView);
        EXPECT_EQ(222, pane.widths[0]);
        EXPECT_EQ(80, pane.widths[1]);
        pane.list.SetViewMode(kFullView);
        // The 222 has made the round trip: from the list into the pane's widths on leaving full
        // view, and back on returning to it.
        EXPECT_EQ(222, pane.list.GetColumnWidth(0));
        pane.list.SetColumnWidth(2, 99);
        pane.list.DestroyWindow();  // full view: kept at the end too
        // Copied after the list's window is gone. The 99 was set after the last view change, so
        // only the destruction can have brought it to the pane.
        for (int i = 0; i < 3; ++i) kept[i] = pane.widths[i];
    }
    EXPECT_EQ(222, kept[0]);
    EXPECT_EQ(99, kept[2]);

    // A pane that starts and ends in brief view keeps what it had.
    FakePane brief(kBriefView);
    // This 10 belongs to the brief view alone. Neither setting the same view again nor destroying
    // the list may hand it to the pane, which keeps its 120.
    brief.list.SetColumnWidth(0, 10);
    brief.list.SetViewMode(kBriefView);
    brief.list.DestroyWindow();
    EXPECT_EQ(120, brief.widths[0]);
}

TEST_F(DirList, AViewChangePaintsTheWholeListAnew) {
    // Both directions are tried, because the header appears in one and disappears in the other.
    for (int from : {kBriefView, kFullView}) {
        FakePane pane(from);
        pane.AddEntries();
        // Painting now and validating afterwards empties the update region, so whatever is invalid
        // later comes from SetViewMode alone.
        pane.list.UpdateWindow();
        ::ValidateRect(pane.list.m_hWnd, nullptr);
        pane.list.SetViewMode(from == kBriefView ? kFullView : kBriefView);
        // What the old view drew must go everywhere, not only where the
        // header came or went.
        RECT client = {}, dirty = {};
        ::GetClientRect(pane.list.m_hWnd, &client);
        ::GetUpdateRect(pane.list.m_hWnd, &dirty, FALSE);
        // GetUpdateRect yields the bounding box of the invalid region. It is read before messages
        // are pumped, since a WM_PAINT would empty the region.
        EXPECT_TRUE(EqualRect(&client, &dirty))
            << "from view " << from << ": " << dirty.left << "," << dirty.top << "," << dirty.right << "," << dirty.bottom;
    }
}

TEST_F(DirList, TheFullViewWidensTheNumberColumnsToTheirTexts) {
    // The list view leaves this much room beside a label (pixels).
    constexpr int kLabelPadding = 12;
    struct Case {
        const char* what;
        std::vector<int> widths;
    };
    // In the first case both number columns are too narrow for their texts. In the second they
    // have room to spare, and the name column's 40 must stay as well.
    const Case cases[] = {{"narrow columns widen", {120, 30, 40}}, {"wide columns stay", {40, 200, 160}}};
    for (const Case& c : cases) {
        FakePane pane(kBriefView, c.widths);
        // The rows go in while the view is still brief, so it is the switch to full view that has
        // to measure texts already present.
        pane.AddEntries();
        pane.list.SetViewMode(kFullView);
        EXPECT_EQ(c.widths[0], pane.list.GetColumnWidth(0)) << c.what << ": names are cut as they are";
        // The larger of kept and needed width wins. If the text measured 55 pixels, 67 would be
        // needed: a kept 30 grows to 67 while a kept 200 stays.
        EXPECT_EQ(std::max(c.widths[1], pane.TextWidth("6,775,125") + kLabelPadding), pane.list.GetColumnWidth(1))
            << c.what;
        EXPECT_EQ(std::max(c.widths[2], pane.TextWidth(FakePane::kDate) + kLabelPadding), pane.list.GetColumnWidth(2))
            << c.what;
    }
}

TEST_F(DirList, ASizeIsDrawnWhole) {
    // Every pixel column of the text drawn on its own, unclipped, is on
    // the screen in its cell, the last digit's too.
    FakePane pane(kFullView);
    pane.AddEntries();
    // The rows must be on the screen before their pixels are read from the window's device
    // context.
    pane.list.UpdateWindow();
    const int row = 2;
    // LVM_GETSUBITEMRECT takes its input in the rectangle itself: left holds the kind of bounds
    // wanted and top the subitem, here 1 for the size column. The reply overwrites both.
    RECT cell = {LVIR_BOUNDS, 1, 0, 0};
    ASSERT_TRUE(pane.list.SendMessage(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell)));
    HDC screen = ::GetDC(pane.list.m_hWnd);
    const std::pair<int, int> shown = InkColumns(screen, cell);
    ::ReleaseDC(pane.list.m_hWnd, screen);

    DibCanvas canvas(200, 30);
    ::SelectObject(canvas.Dc(), pane.list.GetFont());
    ::SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    ::SetBkMode(canvas.Dc(), TRANSPARENT);
    // Starting at 20 leaves room for a glyph that reaches left of its origin, and DT_NOCLIP stops
    // the rectangle from cutting the text.
    RECT text = {20, 0, 200, 30};
    ::DrawTextA(canvas.Dc(), FakePane::kSizes[row], -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    // GDI may batch drawing calls, so they are completed before the canvas is read.
    GdiFlush();
    const RECT whole = {0, 0, canvas.width, canvas.height};
    const std::pair<int, int> drawn = InkColumns(canvas.Dc(), whole);
    // Guards against a blank reference. With no ink on either side both differences would be -1,
    // and the comparison below would pass without proving anything.
    ASSERT_LE(drawn.first, drawn.second);
    // Only the extents are compared, since the cell may place its text anywhere. Ink at 21..65 and
    // at 480..524 both give 44.
    EXPECT_EQ(drawn.second - drawn.first, shown.second - shown.first)
        << "'" << FakePane::kSizes[row] << "' shown " << shown.first << ".." << shown.second;
}

TEST_F(DirList, BackspaceEnterAndDeleteGoToThePane) {
    struct Case {
        const char* dir;
        UINT key;
        std::vector<int> opened;
        std::vector<int> commands;
    };
    // At the root Backspace opens nothing; in a subdirectory it opens row 0, the "..". Enter opens
    // the focused row, and Delete opens nothing but sends a command.
    const Case cases[] = {
        {"C:\\", VK_BACK, {}, {}},
        {"C:\\DATA", VK_BACK, {0}, {}},
        {"C:\\DATA", VK_RETURN, {2}, {}},
        {"C:\\DATA", VK_DELETE, {}, {ID_DELETE}},
    };
    for (const Case& c : cases) {
        FakePane pane(kBriefView);
        pane.AddEntries();
        pane.currentDir = c.dir;
        // The focused row is 2, so that an Enter that opens it cannot be confused with a Backspace
        // that opens row 0.
        pane.list.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
        Key(pane.list.m_hWnd, c.key);
        EXPECT_EQ(c.opened, pane.opened) << c.dir << " " << c.key;
        // The test pumps no messages after the key, so a command that was merely posted would be
        // missing here.
        EXPECT_EQ(c.commands, pane.commands) << c.dir << " " << c.key;
    }
}

TEST_F(DirList, BusyClipLiesBelowAVisibleHeader) {
    for (int view : {kFullView, kBriefView}) {
        FakePane pane(view);
        pane.list.StartAnimation(IDR_CLIP_LISTING);
        ASSERT_TRUE(pane.list.IsAnimating());
        HWND clip = pane.list.Animation().m_hWnd;
        EXPECT_TRUE(IsWindowVisible(clip));
        EXPECT_EQ(IDC_LIST_ANIMATION, GetDlgCtrlID(clip));
        RECT header = {}, placed = {}, list = {};
        ::GetWindowRect(pane.list.GetHeaderCtrl(), &header);
        ::GetWindowRect(clip, &placed);
        ::GetClientRect(pane.list.m_hWnd, &list);
        // GetWindowRect answers in screen coordinates, while the client rectangle starts at 0,0.
        // The count is 2 because a RECT is converted as two points.
        MapWindowPoints(nullptr, pane.list.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
        // The header's height is a difference of two screen coordinates, so it needs no
        // conversion. In brief view the clip starts at the very top.
        EXPECT_EQ(view == kFullView ? header.bottom - header.top : 0, placed.top) << view;
        EXPECT_EQ(list.bottom, placed.bottom) << view;
        pane.list.StopAnimation();
        // IsWindowVisible is false for a destroyed window too, so this holds whether the clip is
        // hidden or destroyed.
        EXPECT_FALSE(IsWindowVisible(clip));
        EXPECT_FALSE(pane.list.IsAnimating());
    }
}

// The busy clips play on the list's own background: the parts of a frame
// that the picture leaves out (its corners among them) show the window
// colour, not a dark square behind the picture.
TEST_F(DirList, BusyClipsShowTheListsBackgroundAroundTheirPicture) {
    struct Case {
        UINT clip;
        const char* what;
        SIZE frame;  // the clip's frame size, pixels
    };
    const Case cases[] = {
        {IDR_CLIP_CONNECTING, "connecting", {96, 40}},
        {IDR_CLIP_LISTING, "listing", {64, 48}},
        {IDR_CLIP_MOUNTING, "mounting", {64, 48}},
    };
    for (const Case& c : cases) {
        FakePane pane(kBriefView);
        // The pixels are copied from the screen, where another window in front of the pane would
        // be copied in its place.
        SetForegroundWindow(pane.m_hWnd);
        pane.list.StartAnimation(c.clip);
        // Gives the clip time and messages to draw itself before the screen is copied.
        PumpFor(400);
        if (c.clip == IDR_CLIP_CONNECTING) SaveScreenshot(pane.m_hWnd, "kargo32_pane_connecting");
        HWND clip = pane.list.Animation().m_hWnd;
        RECT area = {};
        ::GetWindowRect(clip, &area);
        DibCanvas shown(area.right - area.left, area.bottom - area.top);
        shown.CopyScreen(area.left, area.top);
        // The frame is centred in the control.
        const int left = (shown.width - c.frame.cx) / 2, top = (shown.height - c.frame.cy) / 2;
        // Each point lies one pixel inside its frame corner. A 64 x 48 frame in a 200 x 100
        // control starts at 68,26, so the points run from 69,27 to 130,72.
        const POINT corners[] = {{left + 1, top + 1},
                                 {left + c.frame.cx - 2, top + 1},
                                 {left + 1, top + c.frame.cy - 2},
                                 {left + c.frame.cx - 2, top + c.frame.cy - 2}};
        for (const POINT& at : corners) {
            EXPECT_EQ(GetSysColor(COLOR_WINDOW), shown.Pixel(at.x, at.y))
                << c.what << " at " << at.x << "," << at.y;
        }
        pane.list.StopAnimation();
    }
}

TEST_F(DirList, CaptionBarOverAListLooksLikeAPane) {
    FakePane pane(kFullView);
    DriveRecord drives[2];
    drives[0].iconIndex = 1;
    snprintf(drives[0].drive, sizeof drives[0].drive, "C:\\");
    snprintf(drives[0].label, sizeof drives[0].label, "SYSTEM");
    drives[1].iconIndex = 4;
    snprintf(drives[1].drive, sizeof drives[1].drive, "::");
    snprintf(drives[1].label, sizeof drives[1].label, ": RAM");
    // The loop variable is a reference, so the bar receives the address of the array element and
    // not that of a copy that ends with each pass.
    for (DriveRecord& record : drives) pane.bar.AddSource(&record);
    pane.bar.FinishSources();
    pane.bar.Combo().SetCurSel(0);
    pane.bar.SetPath("C:\\Data\\Survey\\Sessions");
    pane.bar.SetActive(TRUE);
    pane.AddEntries();
    SaveScreenshot(pane.m_hWnd, "kargo32_pane");
    // How the pane looks is left to the saved picture; this check proves only that the five rows
    // arrived.
    EXPECT_EQ(5, pane.list.GetItemCount());
}

}  // namespace
