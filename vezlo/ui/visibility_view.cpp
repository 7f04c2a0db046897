/*
 * Turns the Calculator's visibility tracks into a table of rows and paints it as bars over time. A
 * screen paint first fixes font, margins and rows, then draws the axis unscrolled and the rows
 * shifted by scrollPos and clipped to the plot. Scrolling moves the existing pixels and sets
 * layoutFrozen, so the paint that follows fills the exposed strip with the same scale and rows.
 * Drawing clears that flag again. The mouse readout finds its satellite in the same row table, and
 * printing shares the drawing routine.
 */
#include "visibility_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "message_box.h"
#include "owl_application.h"
#include "owl_help.h"
#include "resource_text.h"
#include "satellite_colours.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "view_help_button.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {
constexpr int kHelpButtonGap = 4;  // pixels between the Help button and the bottom

const owl::THelpContext kViewHelp[] = {
    {HELP_VISIBILITY_VIEW, 0, IDC_VIEW_HELP},
    {HELP_VISIBILITY_VIEW, 0, IDC_VIEW_SCROLLBAR},
    {0, 0, 0},
};

// A cross-cast: the application object has to derive from both classes. The result is null when it
// doesn't or when there is no application, so callers test it.
owl::THelpFileManager* HelpManager() { return dynamic_cast<owl::THelpFileManager*>(owl::TApplication::Current()); }


void WriteNumber(HDC dc, int x, int y, int number) {
    // Sixteen characters hold any 32-bit int with its sign and terminator. Where x falls in the
    // text depends on the alignment set in dc.
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d", number);
    TextOutA(dc, x, y, text, length);
}

// A rectangle filled and outlined in one colour.
void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    // The selections are declared last and therefore destroyed first, before the brush and pen
    // they refer to.
    wincore::Brush brush(CreateSolidBrush(colour));
    wincore::Pen pen(CreatePen(PS_INSIDEFRAME, 1, colour));
    wincore::SelectedObject selectedBrush(dc, brush.Get());
    wincore::SelectedObject selectedPen(dc, pen.Get());
    Rectangle(dc, left, top, right, bottom);
}

// Here k counts from the first displayed epoch, not from the start of the track: with firstStep
// 10, k = 3 reads epoch 13. A missing track or an epoch outside the computed range counts as not
// visible.
bool VisibleAt(const Calculator& calc, int satellite, int k) {
    int epoch = calc.firstStep + k;
    const TrackPoint* track = calc.track[satellite];
    return track && epoch >= 0 && epoch < calc.epochCount && track[epoch].visible != 0;
}

// PRN 1..32 for GPS, slot 1..24 for GLONASS.
int SatelliteNumber(int index) { return index < kFirstGlonassIndex ? index + 1 : index - (kFirstGlonassIndex - 1); }
}  // namespace

// The row table is allocated once at its full size. A failed allocation leaves rows_ null, which
// the methods using it check and PaintBars reports.
TSatVisibilityWin::TSatVisibilityWin(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar)
    : TTimeDiagram(client, title, statusBar), rows_(new (std::nothrow) VisibilityRow[kVisibilityRowLimit]) {
    viewOptions = kVisibilityFrequencyNumbers | kViewOptionGrid;
    lineHeight = 0;
    charWidth = 0;
    // This text is later used as a printf format with an int and then a string, so a translation
    // must keep both conversions in that order and fit the 20-byte buffer.
    BoundedCopy(readoutFormat, LoadResourceText(IDS_VISIBILITY_READOUT), sizeof readoutFormat);
}

TSatVisibilityWin::~TSatVisibilityWin() { delete[] rows_; }

const char* TSatVisibilityWin::IconName() const { return IDI_SAT_VISIBILITY; }

const owl::TResponseTableBase& TSatVisibilityWin::Table() {
    using T = owl::TResponseTable<TSatVisibilityWin>;
    static const T table(&TTimeDiagram::Table(), {
        T::Message(WM_PAINT, &TSatVisibilityWin::EvPaint),
        T::Message(WM_VSCROLL, &TSatVisibilityWin::EvVScroll),
        T::Message(WM_SETFOCUS, &TSatVisibilityWin::EvSetFocus),
        T::Notify(IDC_VIEW_HELP, BN_CLICKED, &TSatVisibilityWin::CmHelp),
        T::Command(IDC_VIEW_HELP, &TSatVisibilityWin::CmHelp),
        T::Command(CM_SHOW_FREQ_NUMBERS, &TSatVisibilityWin::CmShowFrequencyNumbers),
        T::Command(CM_SHOW_SAT_NUMBERS, &TSatVisibilityWin::CmShowSatelliteNumbers),
    });
    return table;
}

void TSatVisibilityWin::SetupWindow() {
    TTimeDiagram::SetupWindow();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Width 0 asks for the system's width of a vertical scroll bar.
    scrollBar_ = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, GetSystemMetrics(SM_CXVSCROLL),
                                 Attr.h, GetHandle(), reinterpret_cast<HMENU>(IDC_VIEW_SCROLLBAR), instance, nullptr);
    helpButton_ = CreateViewHelpButton(GetHandle());
    if (scrollBar_) {
        // The range stays empty and the bar hidden until a paint has counted the rows and
        // PlaceScrollBar sets both.
        SetScrollRange(scrollBar_, SB_CTL, 0, 0, FALSE);
        SetScrollPos(scrollBar_, SB_CTL, scrollPos, FALSE);
    }
    PlaceHelpButton();
    if (owl::THelpFileManager* help = HelpManager()) help->AddHelpContexts(GetHandle(), kViewHelp);
}

void TSatVisibilityWin::CleanupWindow() {
    if (owl::THelpFileManager* help = HelpManager()) help->RemoveHelpContexts(GetHandle());
    TTimeDiagram::CleanupWindow();
}

void TSatVisibilityWin::PlaceHelpButton() {
    PlaceViewHelpButton(GetHandle(), helpButton_, helpFont_, 1.5, kHelpButtonGap, TRUE);
}

void TSatVisibilityWin::SelectViewFont(HDC dc, int points, int weight, int escapement, HFONT fontToUse,
                                       HFONT* savedFont) {
    TTimeDiagram::SelectViewFont(dc, points, weight, escapement, fontToUse, savedFont);
    // Rows are packed without the font's leading.
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // For example, a height of 16 with internal leading 3 gives 13. This follows the base call
    // because it must measure the font just selected.
    lineHeight = metrics.tmHeight - metrics.tmInternalLeading;
}

void TSatVisibilityWin::ComputeMargins() {
    RECT bar = {};
    // Without a scroll bar the rectangle stays empty and adds no width to the right margin.
    if (scrollBar_) GetWindowRect(scrollBar_, &bar);
    bottomMargin = 5 * lineHeight;
    leftMargin = 5 * charWidth;
    rightMargin = (bar.right - bar.left) + 2 * charWidth;
    topMargin = 2 * lineHeight;
    // The extra pixel is the separator line above each row. All these values depend on the current
    // font's measures, so a font must be selected first.
    rowHeight = lineHeight + 1;
}

void TSatVisibilityWin::SaveLayout(LayoutState& state) const {
    // Slots 0 to 2 must keep the order in which RestoreLayout reads them.
    TTimeDiagram::SaveLayout(state);
    state.viewInts[0] = rowHeight;
    state.viewInts[1] = visibleRows;
    state.viewInts[2] = scrollPos;
}

void TSatVisibilityWin::RestoreLayout(const LayoutState& state) {
    TTimeDiagram::RestoreLayout(state);
    rowHeight = state.viewInts[0];
    visibleRows = state.viewInts[1];
    scrollPos = state.viewInts[2];
}

RECT TSatVisibilityWin::PlotArea() const {
    // In client coordinates, before any scroll shift. It starts at x = 0, not at leftMargin, so
    // the satellite numbers scroll and repaint together with their bars.
    return RECT{0, topMargin, clientWidth - rightMargin, topMargin + plotHeight};
}

void TSatVisibilityWin::BuildRows() {
    if (!rows_) return;
    const Calculator& calc = TheCalculator;
    int oldCount = rowCount;
    rowCount = 0;
    stepCount = calc.displayedSteps;
    int colour = 0;
    bool gpsHeadingPending = true;
    bool glonassHeadingPending = true;
    for (int i = 0; i < kSatelliteCount; ++i) {
        if (!calc.IsUsable(i)) continue;
        // Chooses the heading flag of this satellite's system, so a heading appears just before
        // its first usable satellite and not at all without one. This relies on GPS indices
        // preceding the GLONASS ones.
        bool& pending = i < kFirstGlonassIndex ? gpsHeadingPending : glonassHeadingPending;
        if (pending) {
            rows_[rowCount++] = VisibilityRow{i < kFirstGlonassIndex ? kGpsHeadingRow : kGlonassHeadingRow, -1};
            pending = false;
        }
        VisibilityRow row = {i, -1};
        // Visible only at the last epoch means no bar, so no colour.
        for (int k = 0; k < stepCount - 1; ++k) {
            if (VisibleAt(calc, i, k)) {
                // Colours are numbered over satellites that get a bar: if the second of three has
                // none, the three rows hold 0, -1 and 1.
                row.colourIndex = colour++;
                break;
            }
        }
        rows_[rowCount++] = row;
    }
    // When rows disappear, the view moves up by as many: going from 20 to 17 rows turns scrollPos
    // 5 into 2, and it stops at 0.
    if (rowCount < oldCount) scrollPos = std::max(0, scrollPos - (oldCount - rowCount));
    // Rows that don't fill the plot shrink it to their own height, which puts the time axis right
    // below the last row; nothing is left to scroll.
    if (rowCount < visibleRows) {
        plotHeight = rowCount * rowHeight;
        scrollPos = 0;
    }
}

void TSatVisibilityWin::PreparePaint(HDC dc, RECT& rect) {
    SelectViewFont(dc);
    // A frozen layout keeps its margins and rows, because the pixels that stay on screen were
    // drawn with them.
    if (!layoutFrozen) ComputeMargins();
    // A client height of 400 with margins 26 and 65 and rows of 14 gives 309 / 14 = 22 rows. A
    // window too small for one row still counts as holding one.
    visibleRows = rowHeight > 0 ? std::max(1, (clientHeight - topMargin - bottomMargin) / rowHeight) : 1;
    plotHeight = rowHeight * visibleRows;
    if (!layoutFrozen) BuildRows();
    // Shifting the origin lets row r be drawn at r * rowHeight whatever the scroll position. With
    // scrollPos 3 and rows of 14 it moves up 42 pixels. The paint rectangle is clipped in client
    // coordinates first and then moved down by the same 42 to match.
    SetViewportOrgEx(dc, 0, -scrollPos * rowHeight, nullptr);
    RECT area = PlotArea();
    IntersectRect(&rect, &rect, &area);
    OffsetRect(&rect, 0, scrollPos * rowHeight);
}

LRESULT TSatVisibilityWin::EvPaint(WPARAM, LPARAM) {
    wincore::PaintContext paint(GetHandle());
    RECT rect = paint.Paint().rcPaint;
    // Copied before painting because PaintBars clears the flag. The paint after a scroll then
    // leaves the scroll bar's place and range alone.
    bool frozen = layoutFrozen;
    PreparePaint(paint.Dc(), rect);
    backColour = GetSysColor(COLOR_WINDOW);
    PaintBars(paint.Dc(), paint.Paint().fErase != FALSE, rect);
    if (!frozen) PlaceScrollBar();
    if (scrollBar_) SetScrollPos(scrollBar_, SB_CTL, scrollPos, TRUE);
    KeepViewHelpButtonInCorner(GetHandle(), helpButton_, kHelpButtonGap);
    return 0;
}

void TSatVisibilityWin::PaintBars(HDC dc, bool, const RECT& rect) {
    if (!rows_) {
        std::string text = LoadResourceText(IDS_NO_MEMORY);
        std::string caption = LoadResourceText(IDS_ERROR);
        wincore::MessageBoxSeam(GetHandle(), text.c_str(), caption.c_str(), MB_ICONERROR);
        return;
    }
    wincore::Pen greyPen(CreatePen(PS_SOLID, 1, kGridGrey));
    HGDIOBJ penBefore = SelectObject(dc, greyPen.Get());
    // Covers a caller that arrives without a selected font: the margins used below depend on its
    // measures.
    if (!currentFont) {
        SelectViewFont(dc);
        ComputeMargins();
    }
    // The epochs bound stepCount - 1 spans: 720 pixels for 97 epochs give 7.5 each. While frozen
    // the old scale is kept, so new strips join the bars already on screen.
    if (!layoutFrozen) {
        // One displayed epoch has no span to spread over the width.
        pixelsPerStep = stepCount > 1 ? static_cast<float>(clientWidth - leftMargin - rightMargin) / (stepCount - 1)
                                      : 0.0f;
        plotWidth = std::max(0, static_cast<int>((stepCount - 1) * pixelsPerStep));
    }
    UINT alignBefore = SetTextAlign(dc, TA_RIGHT);
    int modeBefore = SetBkMode(dc, TRANSPARENT);
    COLORREF colourBefore = SetTextColor(dc, textColour);

    RECT rows = rect;
    OffsetRect(&rows, 0, -topMargin);
    int rowStep = std::max(1, rowHeight);
    // With topMargin 26, rows of 14 and a rectangle from 68 to 166, the offsets are 42 and 140, so
    // rows 3 up to but not including 11 are painted. A row touched just at its edge is included
    // and clipped.
    int firstRow = std::max(0, static_cast<int>(rows.top) / rowStep);
    int endRow = std::min(rowCount, static_cast<int>(rows.bottom) / rowStep + 1);

    POINT origin = {};
    GetViewportOrgEx(dc, &origin);
    // The frame and time axis are drawn without the scroll shift, so they stay put while the rows
    // move.
    SetViewportOrgEx(dc, leftMargin, topMargin, nullptr);
    DrawLine(dc, 0, plotHeight, plotWidth, plotHeight);
    LineTo(dc, plotWidth, 0);
    // After a scroll the labels below the plot are still on screen, but the grid lines in the
    // exposed strip have to be drawn again.
    DrawTimeAxis(dc, plotHeight, (viewOptions & kViewOptionGrid) != 0, layoutFrozen);

    RECT area = PlotArea();
    // A clip region is in device coordinates and ignores the viewport origin, so the unshifted
    // plot area fits. It keeps scrolled rows from running into the margins.
    wincore::Region clip(CreateRectRgnIndirect(&area));
    SelectClipRgn(dc, clip.Get());
    SetViewportOrgEx(dc, origin.x + leftMargin, origin.y + topMargin, nullptr);

    int y = firstRow * rowHeight;
    for (int r = firstRow; r < endRow; ++r) {
        DrawLine(dc, 0, y, plotWidth, y);
        // One pixel for the separator and lineHeight for the row add up to rowHeight, which keeps
        // y in step with the row number.
        y += 1;
        PaintRow(dc, rows_[r], y);
        y += lineHeight;
    }
    DrawLine(dc, 0, firstRow * rowHeight, 0, y);

    ReleaseViewFont(dc);
    SelectClipRgn(dc, nullptr);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SetTextColor(dc, colourBefore);
    SetBkMode(dc, modeBefore);
    SetTextAlign(dc, alignBefore);
    SelectObject(dc, penBefore);
    // A frozen layout lasts for one paint; the next one measures and builds afresh unless the flag
    // is set again.
    layoutFrozen = false;
    painted = true;
}

void TSatVisibilityWin::PaintRow(HDC dc, const VisibilityRow& row, int y) {
    if (row.index < 0) {
        // Covers the grid lines drawn earlier, so they don't run through the heading.
        FillBox(dc, 0, y, plotWidth, y + lineHeight, backColour);
        HFONT viewFont = nullptr;
        SelectViewFont(dc, 0, FW_BOLD, 0, nullptr, &viewFont);
        UINT align = SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
        int extra = SetTextCharacterExtra(dc, charWidth);
        const char* label = row.index == kGpsHeadingRow ? GpsLabel : GlonassLabel;
        TextOutA(dc, (clientWidth - leftMargin - rightMargin) / 2, y + lineHeight, label,
                 static_cast<int>(std::strlen(label)));
        SetTextCharacterExtra(dc, extra);
        SetTextAlign(dc, align);
        // Putting the view font back also measures lineHeight again, which the caller adds to y
        // right after this returns.
        SelectViewFont(dc, 0, 0, 0, viewFont);
        return;
    }
    const Calculator& calc = TheCalculator;
    int number = SatelliteNumber(row.index);
    // The text is right-aligned here, so the number ends half a character left of the plot. It is
    // written even for a satellite that has no bar.
    WriteNumber(dc, -charWidth / 2, y, number);
    if (row.colourIndex < 0) return;
    COLORREF colour = SatelliteColour(row.colourIndex);
    int label = (viewOptions & kVisibilityFrequencyNumbers) ? calc.GetGlonassChannel(row.index) : number;
    int start = -1;
    for (int i = 0; i < stepCount; ++i) {
        bool visible = VisibleAt(calc, row.index, i);
        if (visible && start < 0) start = i;
        // An open run goes on while the satellite is visible and ends at the first epoch where it
        // is not, or at the last epoch. Visible at epochs 2 to 4 with 7.5 pixels per step, it
        // closes at i = 5 and fills from 15 to 37.
        if (start < 0 || (visible && i < stepCount - 1)) continue;
        if (i == start) {  // visible at the last epoch only: no span
            start = -1;
            continue;
        }
        int left = static_cast<int>(start * pixelsPerStep);
        FillBox(dc, left, y, static_cast<int>(i * pixelsPerStep), y + lineHeight, colour);
        // Satellite numbers start at 1, so just a channel label can be 0, and then the bar stays
        // blank.
        if (label != 0) {
            COLORREF textBefore = SetTextColor(dc, ContrastTextColour(colour));
            // The label starts at the bar's left edge; right alignment is put back for the next
            // row's number.
            UINT align = SetTextAlign(dc, TA_LEFT);
            WriteNumber(dc, left, y, label);
            SetTextAlign(dc, align);
            SetTextColor(dc, textBefore);
        }
        start = -1;
    }
}

void TSatVisibilityWin::PlaceScrollBar() {
    if (!scrollBar_) return;
    // The largest first row that still fills the plot: 30 rows with 22 visible give 8.
    maxScroll = std::max(0, rowCount - visibleRows);
    RECT bar = {};
    GetWindowRect(scrollBar_, &bar);
    MoveWindow(scrollBar_, clientWidth - rightMargin, topMargin, bar.right - bar.left, plotHeight, TRUE);
    SetScrollRange(scrollBar_, SB_CTL, 0, maxScroll, TRUE);
    EnableScrollBar(scrollBar_, SB_CTL, maxScroll == 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    ShowWindow(scrollBar_, SW_SHOW);
}

LRESULT TSatVisibilityWin::EvVScroll(WPARAM wParam, LPARAM) {
    int position = scrollPos;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= visibleRows; break;
    case SB_PAGEDOWN: position += visibleRows; break;
    case SB_THUMBPOSITION: position = static_cast<short>(HIWORD(wParam)); break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = maxScroll; break;
    // Other codes, thumb tracking among them, are ignored, so dragging moves the rows when the
    // thumb is released.
    default: return 0;
    }
    position = std::max(0, std::min(position, maxScroll));
    if (position == scrollPos) return 0;
    int moved = scrollPos - position;
    scrollPos = position;
    if (scrollBar_) {
        SetScrollPos(scrollBar_, SB_CTL, scrollPos, TRUE);
        ::SendMessageA(scrollBar_, WM_KILLFOCUS, 0, 0);
    }
    // Must be set before UpdateWindow, which paints before it returns.
    layoutFrozen = true;
    RECT area = PlotArea();
    // Going from row 3 to row 5 gives moved = -2, so the pixels shift up two rows and the exposed
    // strip alone is repainted. A jump of a page or more leaves nothing to reuse.
    if (std::abs(moved) < visibleRows) ScrollWindow(GetHandle(), 0, moved * rowHeight, &area, &area);
    else InvalidateRect(GetHandle(), &area, TRUE);
    UpdateWindow(GetHandle());
    return 0;
}

LRESULT TSatVisibilityWin::EvSetFocus(WPARAM wParam, LPARAM lParam) {
    LRESULT result = DefProc(WM_SETFOCUS, wParam, lParam);
    // The scroll bar takes the focus so that arrow and page keys scroll the rows. The focus-loss
    // message then stops its thumb from blinking, while the real focus stays there.
    if (scrollBar_) {
        SetFocus(scrollBar_);
        ::SendMessageA(scrollBar_, WM_KILLFOCUS, 0, 0);
    }
    return result;
}

void TSatVisibilityWin::EvSize(UINT sizeType, SIZE size) {
    // A resize returns to the first row. The bar stays hidden until the next full paint puts it in
    // its new place.
    scrollPos = 0;
    if (scrollBar_) ShowWindow(scrollBar_, SW_HIDE);
    TTimeDiagram::EvSize(sizeType, size);
}

void TSatVisibilityWin::ShowMouseReadout(UINT keys, POINT point) {
    if (!painted) return;
    int r = point.y - topMargin;
    // The divisor is the row height: 50 pixels below the plot's top, with lineHeight 13 and
    // scrollPos 3, is row 3 + 50 / 14 = 6. Headings and positions outside the rows empty the
    // readouts.
    int row = (r >= 0 && r <= plotHeight && lineHeight >= 0) ? scrollPos + r / (lineHeight + 1) : -1;
    if (row < 0 || row >= rowCount || !rows_ || rows_[row].index < 0) {
        ClearReadouts();
        return;
    }
    TTimeDiagram::ShowMouseReadout(keys, point);
    int index = rows_[row].index;
    char text[64];
    std::snprintf(text, sizeof text, readoutFormat, SatelliteNumber(index),
                  index < kFirstGlonassIndex ? GpsLabel : GlonassLabel);
    SetReadout(2, text);
}

void TSatVisibilityWin::PrepareForPrint(HDC dc, int indent, RECT& rect) {
    TTimeDiagram::PrepareForPrint(dc, indent, rect);
    // Unlike on screen, this may be 0. The rows are not rebuilt here, so the page uses the table
    // as it was last built.
    visibleRows = rowHeight > 0 ? (clientHeight - topMargin - bottomMargin) / rowHeight : 0;
    plotHeight = rowHeight * std::min(visibleRows, rowCount);
    rect = RECT{0, topMargin, clientWidth - rightMargin, topMargin + plotHeight};
}

void TSatVisibilityWin::AddPopupItems(HMENU menu) {
    TTimeDiagram::AddPopupItems(menu);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // The two items act as a pair with one check mark; the frequency item is left out when
    // FirstGlonassSatellite gives 0.
    bool frequencies = (viewOptions & kVisibilityFrequencyNumbers) != 0;
    if (TheCalculator.FirstGlonassSatellite() != 0) {
        AppendMenuA(menu, MF_STRING | (frequencies ? MF_CHECKED : MF_UNCHECKED), CM_SHOW_FREQ_NUMBERS,
                    LoadResourceText(IDS_MENU_FREQ_NUMBERS));
    }
    AppendMenuA(menu, MF_STRING | (frequencies ? MF_UNCHECKED : MF_CHECKED), CM_SHOW_SAT_NUMBERS,
                LoadResourceText(IDS_MENU_SAT_NUMBERS));
}

void TSatVisibilityWin::CmHelp() {
    if (owl::THelpFileManager* help = HelpManager()) help->ActivateHelp(GetHandle(), HELP_VISIBILITY_VIEW);
}

void TSatVisibilityWin::CmShowFrequencyNumbers() {
    if (viewOptions & kVisibilityFrequencyNumbers) return;
    viewOptions |= kVisibilityFrequencyNumbers;
    Redraw();
}

void TSatVisibilityWin::CmShowSatelliteNumbers() {
    if (TheCalculator.FirstGlonassSatellite() == 0) {
        // In this case the menu lacks the frequency item, so the remaining one has to switch the
        // labels both ways.
        viewOptions ^= kVisibilityFrequencyNumbers;
    } else {
        if (!(viewOptions & kVisibilityFrequencyNumbers)) return;
        viewOptions &= ~kVisibilityFrequencyNumbers;
    }
    Redraw();
}

}  // namespace vezlo
