// The satellite visibility view in the running planner: its bars painted
// on a memory device context and probed by pixel against a second engine
// computed for the same site, the row table, the scroll bar, the readout,
// the commands and help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "dib_canvas.h"
#include "almanac_warning.h"
#include "owl_font_dialog.h"
#include "planner_fixture.h"
#include "satellite_colours.h"
#include "site_list.h"
#include "sky_outline.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "visibility_view.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

// The demo site: a mark in the north with a building to the south.
void WriteDemoSiteList(const std::string& path) {
    // The cleared list gets one site, so index 0 is both the only entry and the current site. The
    // current name is copied as well and has to match that entry.
    project list;
    list.sites.Clear();
    SiteInfo site(47.0707, 15.4395, 350.0, "Survey mark A", "roof of the demo office", 1.0f);
    // Each pair is an elevation and an azimuth in degrees: the outline spans azimuth 150 to 210,
    // centred on south at 180, and reaches 35 degrees up.
    site.obstructions.Append(Outline({{0, 150}, {35, 150}, {35, 210}, {0, 210}}));
    list.sites.Append(site);
    list.currentSite = 0;
    BoundedCopy(list.currentSiteName, site.name, kSiteNameSize);
    list.WriteSiteList(path.c_str());
}

// Each test gets a planner of its own with the demo site open and the visibility view up. The
// tests read and change the program's globals, TheCalculator above all, and the view paints from
// them.
class VisibilityView : public ::testing::Test {
protected:
    void SetUp() override {
        // The order counts: the list must exist before it is opened, and the obstruction option
        // and change flags are set before the command that brings up the view.
        WriteDemoSiteList(planner.siteListPath);
        planner.OpenSiteList();
        TheCalculator.useObstructions = 1;
        ChangeFlags |= 0x1ff;
        planner.Command(CM_VIEW_VISIBILITY);
        view = planner.app->client->visibility;
        // A fatal failure here keeps the test body from running, so the tests use the view without
        // checking it again.
        ASSERT_NE(nullptr, view);
    }

    // The view's paint on a canvas of its own size.
    void PaintOn(DibCanvas& canvas) {
        // The canvas size replaces the size of the hidden window, so the layout depends on the
        // canvas alone. PreparePaint comes before PaintBars; the background is set to white
        // between them because the pixel probes compare with kWhite.
        view->clientWidth = canvas.width;
        view->clientHeight = canvas.height;
        RECT rect = {0, 0, canvas.width, canvas.height};
        view->PreparePaint(canvas.Dc(), rect);
        view->backColour = kWhite;
        view->PaintBars(canvas.Dc(), true, rect);
    }
    // Rows are counted from the top of the plot without the scroll position, so this holds only
    // for an unscrolled view. With a top margin of 20, rows of 16 and lines of 14, row 2 gives 20
    // + 32 + 1 + 7 = 60.
    int RowMiddle(int row) const { return view->topMargin + row * view->rowHeight + 1 + view->lineHeight / 2; }
    // The product is cut to a whole pixel before the margin is added: with a margin of 40 and 9.5
    // pixels a step, epoch 3 lies at 40 + 28 = 68.
    int EpochX(int epoch) const { return view->leftMargin + static_cast<int>(epoch * view->pixelsPerStep); }
    // k counts from the first displayed epoch, while the track is indexed from the start of the
    // computation, hence the added firstStep.
    bool Visible(const Calculator& calc, int satellite, int k) const {
        return calc.track[satellite][calc.firstStep + k].visible != 0;
    }
    // Spans of a row whose middle pixel disagrees with `calc`'s visibility:
    // the row's colour where visible, white elsewhere. Spans that a bar
    // label may cover (right of a bar start) are left out.
    int Disagreements(const DibCanvas& canvas, int row, const Calculator& calc, std::string* first) const {
        // Row must be a satellite's row: a heading has a negative index, which would reach outside
        // the track array.
        const VisibilityRow& entry = view->Rows()[row];
        int wrong = 0;
        int labelEnd = -1;
        // A span needs an epoch at both ends, so n epochs give n - 1 spans, and the visibility at
        // the last epoch starts none.
        for (int k = 0; k + 1 < view->stepCount; ++k) {
            bool visible = Visible(calc, entry.index, k);
            // A bar starts at the first epoch or after a hidden one. Three of the widest
            // characters are kept for its label; the limit also holds beyond the end of a short
            // bar, where the label may run over white.
            if (visible && (k == 0 || !Visible(calc, entry.index, k - 1))) labelEnd = EpochX(k) + 3 * view->maxCharWidth;
            int x = (EpochX(k) + EpochX(k + 1)) / 2;
            // A span under two pixels wide has no middle apart from its edges, where rounding
            // could pick the neighbour's colour.
            if (EpochX(k + 1) - EpochX(k) < 2 || x < labelEnd) continue;
            // The colour is looked up for visible spans only, so a row without a bar, whose colour
            // index is -1, never asks for one.
            COLORREF expected = visible ? SatelliteColour(entry.colourIndex) : kWhite;
            COLORREF seen = canvas.Pixel(x, RowMiddle(row));
            if (seen != expected) {
                // Every mismatch is counted but only the first is described; callers that need no
                // text pass null.
                if (wrong++ == 0 && first) {
                    char text[120];
                    std::snprintf(text, sizeof text, "satellite %d epoch %d: %06lx, expected %06lx", entry.index, k,
                                  seen, expected);
                    *first = text;
                }
            }
        }
        return wrong;
    }

    PlannerApp planner;
    // The view belongs to the planner's client window; the fixture only borrows the pointer.
    TSatVisibilityWin* view = nullptr;
};

TEST_F(VisibilityView, BarsAgreeWithTheEnginesVisibility) {
    // A second engine for the same almanac, site, options and interval.
    Calculator reference;
    reference.LoadAlmanac((planner.folder + "alm00.184").c_str());
    ASSERT_EQ(kAlmanacLoaded, reference.loadStatus);
    // Step, satellite status, cut-off, 2D mode and obstructions all shape the result, so they are
    // copied before Compute. One left out would show up as a pixel mismatch although the painting
    // was right.
    reference.SetStep(TheCalculator.stepSeconds);
    for (int i = 0; i < kSatelliteCount; ++i) reference.satStatus[i] = TheCalculator.satStatus[i];
    reference.cutOff = TheCalculator.cutOff;
    reference.mode2D = TheCalculator.mode2D;
    reference.useObstructions = 1;
    ASSERT_EQ(1, reference.Compute(TheProject->sites.At(0), kRecomputePositions));
    // Both tracks are read with the same epoch number, which makes sense only if they hold equally
    // many displayed epochs.
    ASSERT_EQ(reference.displayedSteps, TheCalculator.displayedSteps);

    DibCanvas canvas(1000, 900);
    PaintOn(canvas);
    // A row that did not fit would not be painted, and its probes would fall outside the plot.
    ASSERT_GE(view->visibleRows, view->rowCount);  // every row on the canvas
    int coloured = 0, hidden = 0;
    for (int row = 0; row < view->rowCount; ++row) {
        const VisibilityRow& entry = view->Rows()[row];
        if (entry.index < 0) continue;
        std::string first;
        EXPECT_EQ(0, Disagreements(canvas, row, reference, &first)) << first;
        // Agreement alone would also hold for an engine that sees nothing or everything, so both
        // kinds of span are counted and must occur.
        for (int k = 0; k + 1 < view->stepCount; ++k) (Visible(reference, entry.index, k) ? coloured : hidden)++;
    }
    EXPECT_GT(coloured, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(VisibilityView, RowsComeUnderTheirSystemHeadings) {
    DibCanvas canvas(1000, 900);
    PaintOn(canvas);
    const VisibilityRow* rows = view->Rows();
    int usable = 0;
    for (int i = 0; i < kSatelliteCount; ++i) usable += TheCalculator.IsUsable(i) ? 1 : 0;
    ASSERT_EQ(kSatelliteCount, usable);
    // 56 satellites and two headings make 58 rows: the GPS heading at 0, its 32 satellites at 1 to
    // 32, the GLONASS heading at 33 and its 24 satellites at 34 to 57.
    ASSERT_EQ(58, view->rowCount);
    EXPECT_EQ(kGpsHeadingRow, rows[0].index);
    EXPECT_EQ(0, rows[1].index);
    EXPECT_EQ(kGlonassHeadingRow, rows[33].index);
    EXPECT_EQ(kFirstGlonassIndex, rows[34].index);
    // Colours are handed out in row order, one per satellite with a bar.
    int next = 0;
    // Rows without a colour are passed over and use up no number, so the indices that remain must
    // run 0, 1, 2 and so on without a gap.
    for (int row = 0; row < view->rowCount; ++row) {
        if (rows[row].colourIndex < 0) continue;
        EXPECT_EQ(next++, rows[row].colourIndex) << row;
    }
}

TEST_F(VisibilityView, NeverVisibleSatelliteHasNoBarAndTakesNoColour) {
    DibCanvas before(1000, 900);
    PaintOn(before);
    // Rows 1 and 2 are PRN 1 and 2; hide PRN 1 for the whole interval, and
    // make PRN 2 visible throughout.
    ASSERT_EQ(0, view->Rows()[1].index);
    ASSERT_EQ(1, view->Rows()[2].index);
    // The first paint filled the row table. The first satellite with a bar takes colour 0, so once
    // PRN 1 is hidden PRN 2 must move up to it, whether or not PRN 1 had a bar before.
    int secondColour = view->Rows()[1].colourIndex >= 0 ? view->Rows()[1].colourIndex : 0;
    for (int k = 0; k < TheCalculator.displayedSteps; ++k) {
        // The computed track is edited in place, so the test relies on the paint reading it
        // without computing anew.
        TheCalculator.track[0][TheCalculator.firstStep + k].visible = 0;
        TheCalculator.track[1][TheCalculator.firstStep + k].visible = 1;
    }
    DibCanvas canvas(1000, 900);
    PaintOn(canvas);
    EXPECT_EQ(-1, view->Rows()[1].colourIndex);
    EXPECT_EQ(secondColour, view->Rows()[2].colourIndex);
    // The edited calculator is its own reference here: with no visible epoch, white is expected in
    // every span that is probed.
    EXPECT_EQ(0, Disagreements(canvas, 1, TheCalculator, nullptr));
    // The test excludes white instead of asking for the bar's colour, because the label at the
    // bar's start is drawn in another one.
    for (int x = view->leftMargin + 1; x < view->leftMargin + view->plotWidth; ++x) {
        ASSERT_NE(kWhite, canvas.Pixel(x, RowMiddle(2))) << x;  // one bar across the plot
    }
    // The row's number stands left of the plot area in the text colour.
    bool numberSeen = false;
    for (int x = 0; x < view->leftMargin; ++x) numberSeen |= canvas.Pixel(x, RowMiddle(1)) != kWhite;
    EXPECT_TRUE(numberSeen);
}

TEST_F(VisibilityView, VisibleOnlyAtTheLastEpochGetsNoColour) {
    for (int k = 0; k < TheCalculator.displayedSteps; ++k) {
        // With 97 epochs only number 96 would be visible, and no span starts there: there is
        // nothing to draw, so the row may not use up a colour.
        TheCalculator.track[0][TheCalculator.firstStep + k].visible = k == TheCalculator.displayedSteps - 1;
    }
    DibCanvas canvas(1000, 900);
    PaintOn(canvas);
    EXPECT_EQ(-1, view->Rows()[1].colourIndex);
    EXPECT_EQ(0, Disagreements(canvas, 1, TheCalculator, nullptr));
}

TEST_F(VisibilityView, OneDisplayedEpochDrawsNoSpan) {
    int saved = TheCalculator.displayedSteps;
    // One epoch leaves no interval to spread over the plot, so scale and width must come out as
    // zero while the row table is still built in full. The count is put back before the checks.
    TheCalculator.displayedSteps = 1;
    DibCanvas canvas(1000, 900);
    PaintOn(canvas);
    TheCalculator.displayedSteps = saved;
    EXPECT_EQ(0.0f, view->pixelsPerStep);
    EXPECT_EQ(0, view->plotWidth);
    EXPECT_EQ(58, view->rowCount);
}

TEST_F(VisibilityView, GlonassBarsCarryTheirChannelsUntilNumbersAreChosen) {
    // Slot 1 visible throughout: its label stands at the bar's start.
    for (int k = 0; k < TheCalculator.displayedSteps; ++k) {
        TheCalculator.track[kFirstGlonassIndex][TheCalculator.firstStep + k].visible = 1;
    }
    int channel = TheCalculator.GetGlonassChannel(kFirstGlonassIndex);
    DibCanvas canvas(1000, 900);
    PaintOn(canvas);
    const int row = 34;
    ASSERT_EQ(kFirstGlonassIndex, view->Rows()[row].index);
    COLORREF bar = SatelliteColour(view->Rows()[row].colourIndex);
    // Counts pixels of the label's text colour at the start of the bar, in the same three
    // character widths that Disagreements leaves out.
    auto labelPixels = [&](const DibCanvas& on) {
        int count = 0;
        for (int y = RowMiddle(row) - view->lineHeight / 2; y < RowMiddle(row) + view->lineHeight / 2; ++y) {
            for (int x = view->leftMargin; x < view->leftMargin + 3 * view->maxCharWidth; ++x) {
                count += on.Pixel(x, y) == ContrastTextColour(bar) ? 1 : 0;
            }
        }
        return count;
    };
    // The two conditions must be equal, so the check works both ways: a channel other than 0 shows
    // a label, and channel 0 leaves the bar without one.
    EXPECT_EQ(channel != 0, labelPixels(canvas) > 0);
    // Satellite numbers: slot 1 is labelled "1".
    view->SendMessage(WM_COMMAND, CM_SHOW_SAT_NUMBERS);
    EXPECT_EQ(0u, view->viewOptions & kVisibilityFrequencyNumbers);
    DibCanvas numbers(1000, 900);
    PaintOn(numbers);
    EXPECT_GT(labelPixels(numbers), 0);
}

TEST_F(VisibilityView, NumberCommandsSwitchTheLabels) {
    // Bit 0x001 stands for frequency numbers and 0x100 for the grid. Choosing satellite numbers
    // clears the low bit, and choosing them again changes nothing as long as a GLONASS satellite
    // is usable.
    EXPECT_EQ(0x101u, view->viewOptions);
    view->SendMessage(WM_COMMAND, CM_SHOW_SAT_NUMBERS);
    EXPECT_EQ(0x100u, view->viewOptions);
    view->SendMessage(WM_COMMAND, CM_SHOW_SAT_NUMBERS);  // with GLONASS: stays
    EXPECT_EQ(0x100u, view->viewOptions);
    view->SendMessage(WM_COMMAND, CM_SHOW_FREQ_NUMBERS);
    EXPECT_EQ(0x101u, view->viewOptions);
    view->SendMessage(WM_COMMAND, CM_VIEW_GRID);
    EXPECT_EQ(0x001u, view->viewOptions);
    // Without a usable GLONASS satellite the numbers command is a switch.
    DisableAllGlonass(TheCalculator);
    // The same command now flips the low bit each time: 0x001 becomes 0x000 and then 0x001 again,
    // while the grid stays off.
    view->SendMessage(WM_COMMAND, CM_SHOW_SAT_NUMBERS);
    EXPECT_EQ(0x000u, view->viewOptions);
    view->SendMessage(WM_COMMAND, CM_SHOW_SAT_NUMBERS);
    EXPECT_EQ(0x001u, view->viewOptions);
}

TEST_F(VisibilityView, ScrollBarCoversTheRowsThatDoNotFit) {
    HWND bar = view->ScrollBar();
    // The paint works out how many rows fit and sets up the scroll bar, so it has to come before
    // the range is read.
    view->SendMessage(WM_PAINT);  // the frame is hidden: paint by message
    ASSERT_GT(view->rowCount, view->visibleRows);
    int low = -1, high = -1;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(0, low);
    // The last position puts the last row at the bottom: 58 rows with 20 visible would give 38.
    EXPECT_EQ(view->rowCount - view->visibleRows, high);
    EXPECT_TRUE(GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(IsWindowEnabled(bar));

    // The steps build on each other. Tracking the thumb to 5 leaves position 1, a line up at 0
    // stays there, and a page down stops at the end of the range.
    struct Step {
        int code, position;
    } steps[] = {
        {SB_LINEDOWN, 1}, {SB_THUMBTRACK, 1}, {SB_LINEUP, 0}, {SB_LINEUP, 0},
        {SB_PAGEDOWN, std::min(view->visibleRows, high)}, {SB_BOTTOM, high}, {SB_PAGEDOWN, high}, {SB_TOP, 0},
    };
    for (const Step& step : steps) {
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, 5), reinterpret_cast<LPARAM>(bar));
        // The view keeps its own position beside the one in the control; if they drifted apart,
        // the thumb would not match the rows shown.
        EXPECT_EQ(step.position, view->scrollPos) << step.code;
        EXPECT_EQ(step.position, GetScrollPos(bar, SB_CTL)) << step.code;
    }
    // Unlike tracking, releasing the thumb does scroll, to the position in the high word.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(3, view->scrollPos);
    EXPECT_TRUE(view->layoutFrozen);
    // A size change starts from the top with the bar hidden.
    RECT r = {};
    GetClientRect(view->GetHandle(), &r);
    // The size sent is the one the window already has, so it is the message itself that resets the
    // scrolling.
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    EXPECT_EQ(0, view->scrollPos);
    EXPECT_FALSE(GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(VisibilityView, ReadoutNamesTimeAndSatellite) {
    owl::TStatusBar* status = planner.app->client->statusBar;
    ASSERT_NE(nullptr, status);
    auto move = [&](int x, int y) { view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
    // Row 0 is the GPS heading, so one row height below the top margin lies the first satellite.
    move(view->leftMargin + 1, view->topMargin + view->rowHeight + 2);
    EXPECT_EQ("", status->GetText(1));  // nothing before the first paint
    view->SendMessage(WM_PAINT);
    move(view->leftMargin + 1, view->topMargin + view->rowHeight + 2);
    EXPECT_EQ("00:00", status->GetText(1));
    EXPECT_EQ("SV# 1 GPS", status->GetText(2));
    // The extra pixel makes up for the cut to whole pixels: at 7.3 pixels a step, 36.5 becomes 36,
    // which is still step 4, while 37 is step 5. Five steps of 15 minutes read 01:15.
    int x = view->leftMargin + static_cast<int>(5 * view->pixelsPerStep) + 1;
    move(x, view->topMargin + 2 * view->rowHeight + 2);
    EXPECT_EQ("01:15", status->GetText(1));
    EXPECT_EQ("SV# 2 GPS", status->GetText(2));
    move(view->leftMargin + 1, view->topMargin + 2);  // the GPS heading
    EXPECT_EQ("", status->GetText(1));
    EXPECT_EQ("", status->GetText(2));
    // Over the row's number left of the plot: no time, still the satellite.
    move(view->leftMargin - 1, view->topMargin + view->rowHeight + 2);
    EXPECT_EQ("", status->GetText(1));
    EXPECT_EQ("SV# 1 GPS", status->GetText(2));
    move(view->leftMargin + 1, view->topMargin + view->plotHeight + 1);  // below the rows
    EXPECT_EQ("", status->GetText(2));
}

TEST_F(VisibilityView, PopupOffersFontGridAndLabelSwitches) {
    // Lists the popup as one string: a separator, whose id is 0, becomes "-", a checked item gets
    // "*" and each entry ends in "|". A new menu is filled each time, so the text follows the
    // view's present options.
    auto items = [&] {
        HMENU menu = CreatePopupMenu();
        view->AddPopupItems(menu);
        std::string listed;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64] = {};
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            listed += GetMenuItemID(menu, i) == 0 ? std::string("-") : text;
            if (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) listed += "*";
            listed += "|";
        }
        DestroyMenu(menu);
        return listed;
    };
    EXPECT_EQ("&Font...|-|&Remove Grid|-|Show Fre&quency Numbers*|Show Sate&llite Numbers|", items());
    view->SendMessage(WM_COMMAND, CM_VIEW_GRID);
    view->SendMessage(WM_COMMAND, CM_SHOW_SAT_NUMBERS);
    EXPECT_EQ("&Font...|-|&Show Grid|-|Show Fre&quency Numbers|Show Sate&llite Numbers*|", items());
    // With no usable GLONASS satellite there are no channels to show, so the frequency item
    // disappears and the satellite item keeps its check mark.
    DisableAllGlonass(TheCalculator);
    EXPECT_EQ("&Font...|-|&Show Grid|-|Show Sate&llite Numbers*|", items());
}

TEST_F(VisibilityView, HelpButtonAndFontDialog) {
    owl::THelpFileManager* manager = planner.app.get();
    EXPECT_EQ(HELP_VISIBILITY_VIEW, manager->ControlContext(IDC_VIEW_HELP, view->HelpButton()));
    EXPECT_EQ(HELP_VISIBILITY_VIEW, manager->ControlContext(IDC_VIEW_SCROLLBAR, view->ScrollBar()));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_HELP, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->HelpButton()));
    std::vector<wincore::HelpRequest> requests = planner.help.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(static_cast<UINT>(HELP_CONTEXT), requests[0].command);
    EXPECT_EQ(static_cast<DWORD>(HELP_VISIBILITY_VIEW), requests[0].context);

    // The runner stands in for the font dialog and answers at once. Its point size is in tenths,
    // so 120 gives the view 12 points.
    owl::TChooseFontDialog::SetRunner([](HWND, owl::TChooseFontDialog::TData& data) {
        EXPECT_EQ(static_cast<DWORD>(0x50143), data.flags);
        EXPECT_STREQ("Arial", data.logFont.lfFaceName);
        data.pointSize = 120;
        data.color = RGB(0, 0, 128);
        return IDOK;
    });
    view->SendMessage(WM_COMMAND, CM_VIEW_FONT);
    EXPECT_EQ(12, view->pointSize);
    EXPECT_EQ(RGB(0, 0, 128), view->textColour);
    // Cancel must discard what the dialog changed: the 200 set here would otherwise become 20
    // points.
    owl::TChooseFontDialog::SetRunner([](HWND, owl::TChooseFontDialog::TData& data) {
        data.pointSize = 200;
        return IDCANCEL;
    });
    view->SendMessage(WM_COMMAND, CM_VIEW_FONT);
    EXPECT_EQ(12, view->pointSize);
    // The runner is shared by the whole class, not held by the view, so it is cleared or it would
    // outlive this test.
    owl::TChooseFontDialog::SetRunner(nullptr);
}

TEST_F(VisibilityView, PrintedGraphKeepsTheScreenLayout) {
    // The layout has to exist before it is saved, otherwise the comparison after printing would
    // say nothing.
    view->SendMessage(WM_PAINT);
    LayoutState before;
    view->SaveLayout(before);
    // The path has 3 + 255 = 258 characters, and snprintf cuts it to the size of the field if need
    // be.
    std::string path = "C:\\" + std::string(255, 'n');
    std::snprintf(TheCalculator.almanacFile, sizeof TheCalculator.almanacFile, "%s", path.c_str());
    DibCanvas page(1200, 1600);
    view->PrintOnDC(page.Dc(), 5);
    LayoutState after;
    view->SaveLayout(after);
    // Printing lays the plot out for a page of 1200 by 1600, so these values match only if the
    // screen's layout is put back afterwards.
    EXPECT_EQ(before.clientWidth, after.clientWidth);
    EXPECT_EQ(before.topMargin, after.topMargin);
    EXPECT_EQ(before.plotHeight, after.plotHeight);
    EXPECT_EQ(before.pixelsPerStep, after.pixelsPerStep);
    // Something of the plot was drawn below the header on the page.
    int drawn = 0;
    // Every fourth pixel both ways gives 300 by 300 probes; starting at 400 keeps the header text
    // from being counted as plot.
    for (int y = 400; y < 1600; y += 4) {
        for (int x = 0; x < 1200; x += 4) drawn += page.Pixel(x, y) != kWhite ? 1 : 0;
    }
    EXPECT_GT(drawn, 100);
}

}  // namespace
