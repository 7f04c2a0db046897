// The sky plot in the running planner: its paint routine run on a memory
// device context and probed by pixel (the hatching below the cut-off,
// spokes and rings, a track's colour and labels, dots, an obstruction),
// the readout, the grid commands and help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "change_flags.h"
#include "dib_canvas.h"
#include "modal_driver.h"
#include "planner_fixture.h"
#include "polar_plot.h"
#include "satellite_colours.h"
#include "site_list.h"
#include "sky_outline.h"
#include "sky_plot_view.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
constexpr int kWidth = 800;
constexpr int kHeight = 700;
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Drives the planner through TheCalculator, a global whose values the tests overwrite directly,
// then paints into a DibCanvas and probes pixels. Sky and DeviceRadius read view->radius, so the
// tests paint first and ask for positions afterwards.
class SkyPlotView : public ::testing::Test {
protected:
    void SetUp() override {
        planner.OpenSiteList();
        // With obstructions off, red pixels in the cut-off test can come only from the hatching.
        // The obstruction test switches them on itself.
        TheCalculator.useObstructions = 0;
        planner.Command(CM_VIEW_SKYPLOT);
        view = planner.app->client->skyPlot;
        ASSERT_NE(nullptr, view);
        // The tests below need more than 10 steps: they divide by displayedSteps - 1 and hide five
        // epochs from n / 2 on. With 11 steps, epochs 5 to 9 go and 0 to 4 and 10 remain.
        ASSERT_GT(TheCalculator.displayedSteps, 10);
    }

    // Calls the paint routine directly, without a window message, so the client size is set by
    // hand to that of the canvas. The white background is what the pixel counts take as empty.
    void Paint(DibCanvas& canvas) {
        view->clientWidth = canvas.width;
        view->clientHeight = canvas.height;
        view->backColour = kWhite;
        view->DrawTracks(canvas.Dc());
    }
    // Device point of a logical point of the plot (0.1 mm, y up, centre 0).
    POINT Device(const DibCanvas& canvas, POINT logical) const {
        // The metric mapping is needed only for this conversion, and RestoreDC puts the old one
        // back. With the origin in the middle, logical (0, 0) of an 800 x 700 canvas becomes
        // device point (400, 350).
        int saved = SaveDC(canvas.Dc());
        SetMapMode(canvas.Dc(), MM_LOMETRIC);
        SetViewportOrgEx(canvas.Dc(), canvas.width / 2, canvas.height / 2, nullptr);
        LPtoDP(canvas.Dc(), &logical, 1);
        RestoreDC(canvas.Dc(), saved);
        return logical;
    }
    // Takes degrees. Elevation 90 is the centre and elevation 0 the horizon circle at
    // view->radius.
    POINT Sky(const DibCanvas& canvas, double elevation, double azimuth) const {
        return Device(canvas, PolarToPixel(elevation, azimuth, view->radius, true));
    }
    // Converts a point on the horizontal axis and takes off the centre's x, which leaves the
    // horizon radius in device pixels.
    int DeviceRadius(const DibCanvas& canvas) const {
        return Device(canvas, POINT{view->radius, 0}).x - canvas.width / 2;
    }
    // Pixels of `colour` at distances [from, to) from the centre.
    int CountInRing(const DibCanvas& canvas, double from, double to, COLORREF colour) const {
        int count = 0;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                double d = std::hypot(x - canvas.width / 2, y - canvas.height / 2);
                if (d >= from && d < to && canvas.Pixel(x, y) == colour) ++count;
            }
        }
        return count;
    }
    // Searches a square of 2 * half + 1 pixels a side, so half 1 looks at 9 pixels and half 4 at
    // 81. This absorbs the rounding of the computed position; the colour must match exactly.
    int CountNear(const DibCanvas& canvas, POINT p, int half, COLORREF colour) const {
        int count = 0;
        for (int y = p.y - half; y <= p.y + half; ++y)
            for (int x = p.x - half; x <= p.x + half; ++x) count += canvas.Pixel(x, y) == colour ? 1 : 0;
        return count;
    }
    // Black crossings on the circle of radius d around the centre.
    int CrossingsAt(const DibCanvas& canvas, double d) const {
        // k counts tenths of a degree clockwise from north. Device y grows downwards, hence the
        // minus for the cosine: k = 900 gives the point due east.
        auto blackAt = [&](int k) {
            double a = k * 0.1 * kRadiansPerDegree;
            int x = canvas.width / 2 + static_cast<int>(std::lround(std::sin(a) * d));
            int y = canvas.height / 2 - static_cast<int>(std::lround(std::cos(a) * d));
            return canvas.Pixel(x, y) == kBlack;
        };
        int crossings = 0;
        // A north spoke can cover samples on both sides of k = 0. Starting from the state of the
        // last sample keeps it from being counted once at the beginning and again at the end.
        bool onLine = blackAt(3599);  // the circle closes on itself
        for (int k = 0; k < 3600; ++k) {
            bool black = blackAt(k);
            if (black && !onLine) ++crossings;
            onLine = black;
        }
        return crossings;
    }
    // Only the satellite at `index` usable, with a track rising from the
    // east horizon towards the zenith, visible throughout.
    void OnlyTrack(int index) {
        // Status 0 makes a satellite usable and 1 takes it out. Track points are indexed by
        // absolute epoch, so the displayed ones start at firstStep, and their angles are in
        // radians.
        Calculator& calc = TheCalculator;
        for (int i = 0; i < kSatelliteCount; ++i) calc.satStatus[i] = i == index ? 0 : 1;
        int n = calc.displayedSteps;
        for (int k = 0; k < n; ++k) {
            TrackPoint& p = calc.track[index][calc.firstStep + k];
            p.azimuth = static_cast<float>(90 * kRadiansPerDegree);
            p.elevation = static_cast<float>((10 + 70.0 * k / (n - 1)) * kRadiansPerDegree);
            p.visible = 1;
        }
    }
    // Elevation in degrees that OnlyTrack gave to displayed step k, from 10 at the first to 80 at
    // the last. The two formulas must stay the same, or the probes miss the track.
    double ElevationAt(int k) const { return 10 + 70.0 * k / (TheCalculator.displayedSteps - 1); }
    void NoSatellites() {
        for (int i = 0; i < kSatelliteCount; ++i) TheCalculator.satStatus[i] = 1;
    }

    PlannerApp planner;
    TSkyPlotWin* view = nullptr;
};

TEST_F(SkyPlotView, HatchingOnlyBelowTheCutOff) {
    NoSatellites();
    TheCalculator.cutOff = 0;
    DibCanvas flat(kWidth, kHeight);
    Paint(flat);
    int r = DeviceRadius(flat);
    // Makes sure the plot is large enough for the bands probed below to hold pixels; an empty band
    // would pass a check for zero.
    ASSERT_GT(r, 200);
    EXPECT_EQ(0, CountInRing(flat, 0, r - 4, kObstructionRed));

    // 10 degrees: the outer ring of width radius / 9 is hatched.
    TheCalculator.cutOff = static_cast<float>(10 * kRadiansPerDegree);
    DibCanvas cut(kWidth, kHeight);
    Paint(cut);
    // Elevation falls evenly from the centre to the horizon, so 10 degrees lies at (90 - 10) / 90
    // of the radius. For r = 270 that is 240. The margins of a few pixels keep the edges of the
    // circles out of the counts.
    double rc = r * 8.0 / 9;
    EXPECT_EQ(0, CountInRing(cut, 0, rc - 4, kObstructionRed));
    int hatched = CountInRing(cut, rc + 4, r - 2, kObstructionRed);
    // Only white and red pixels make up the base, so black lines in the ring do not alter the
    // proportion.
    int ring = CountInRing(cut, rc + 4, r - 2, kWhite) + hatched;
    EXPECT_GT(hatched, ring / 10);  // a cross hatch, not a solid fill
    EXPECT_LT(hatched, ring * 2 / 3);
}

TEST_F(SkyPlotView, GridStepSetsSpokesAndRings) {
    NoSatellites();
    TheCalculator.cutOff = 0;
    DibCanvas thirty(kWidth, kHeight);
    Paint(thirty);
    int r = DeviceRadius(thirty);
    // Half the radius is elevation 45, between the rings at 30 and 60 degrees, so the probing
    // circle meets spokes only. The 10 degree grid below has its nearest rings at 40 and 50.
    EXPECT_EQ(12, CrossingsAt(thirty, r * 0.5));  // six lines through the centre
    // Rings at 30 and 60 degrees on the east spoke's way out.
    int rings = 0;
    bool onRing = false;
    // Walks 3 pixels above the east spoke so as not to run along it. The spoke at 60 degrees
    // crosses that row about 5 pixels from the centre, so starting at 12 is clear of it; stopping
    // 5 short leaves out the horizon circle.
    for (int x = thirty.width / 2 + 12; x < thirty.width / 2 + r - 5; ++x) {
        bool black = thirty.Pixel(x, thirty.height / 2 - 3) == kBlack;
        rings += black && !onRing ? 1 : 0;
        onRing = black;
    }
    EXPECT_EQ(2, rings);

    view->SendMessage(WM_COMMAND, CM_GRID_10);
    EXPECT_EQ(10, view->gridStep);
    DibCanvas ten(kWidth, kHeight);
    Paint(ten);
    EXPECT_EQ(36, CrossingsAt(ten, r * 0.5));

    // Grid off: no spokes, the azimuth labels stay outside the horizon.
    view->SendMessage(WM_COMMAND, CM_VIEW_GRID);
    DibCanvas bare(kWidth, kHeight);
    Paint(bare);
    EXPECT_EQ(0, CrossingsAt(bare, r * 0.5));
    EXPECT_GT(CountInRing(bare, r + 3, r + 60, kBlack), 0);
    view->SendMessage(WM_COMMAND, CM_GRID_30);
    EXPECT_EQ(30, view->gridStep);
}

TEST_F(SkyPlotView, TrackInItsColourWithLabelsAtTheLatestEpochs) {
    OnlyTrack(0);  // PRN 1: the first colour, a yellow GPS label
    int n = TheCalculator.displayedSteps;
    DibCanvas canvas(kWidth, kHeight);
    Paint(canvas);
    EXPECT_GT(CountNear(canvas, Sky(canvas, ElevationAt(n / 2), 90), 1, SatelliteColour(0)), 0);
    EXPECT_GT(CountNear(canvas, Sky(canvas, ElevationAt(n - 1), 90), 1, kGpsLabelFill), 0);
    EXPECT_EQ(0, CountNear(canvas, Sky(canvas, ElevationAt(n / 2), 90), 2, kGpsLabelFill));
    // The legend: a GPS label, no GLONASS one.
    EXPECT_EQ(0, CountInRing(canvas, 0, 1000, kGlonassLabelFill));

    // A gap: a second label at the latest epoch of the earlier stretch.
    for (int k = n / 2; k < n / 2 + 5; ++k) TheCalculator.track[0][TheCalculator.firstStep + k].visible = 0;
    // The last visible epoch before the gap is now n / 2 - 1, where the extra label is expected;
    // the one at n - 1 must remain.
    DibCanvas gap(kWidth, kHeight);
    Paint(gap);
    EXPECT_GT(CountNear(gap, Sky(gap, ElevationAt(n / 2 - 1), 90), 1, kGpsLabelFill), 0);
    EXPECT_GT(CountNear(gap, Sky(gap, ElevationAt(n - 1), 90), 1, kGpsLabelFill), 0);
}

TEST_F(SkyPlotView, GlonassLabelsAndColoursCountOnlyVisibleUsableSatellites) {
    OnlyTrack(kFirstGlonassIndex + 3);
    TheCalculator.satStatus[5] = 0;  // usable, but never visible: no colour
    // Clears every epoch, not just the displayed ones, so that satellite 5 is seen nowhere. The
    // check for the first colour below relies on it taking none.
    for (int k = 0; k < TheCalculator.epochCount; ++k) TheCalculator.track[5][k].visible = 0;
    int n = TheCalculator.displayedSteps;
    DibCanvas canvas(kWidth, kHeight);
    Paint(canvas);
    EXPECT_GT(CountNear(canvas, Sky(canvas, ElevationAt(n / 2), 90), 1, SatelliteColour(0)), 0);
    EXPECT_GT(CountNear(canvas, Sky(canvas, ElevationAt(n - 1), 90), 1, kGlonassLabelFill), 0);
    // White digits on the navy label.
    EXPECT_GT(CountNear(canvas, Sky(canvas, ElevationAt(n - 1), 90), 4, kGlonassLabelText), 0);
}

TEST_F(SkyPlotView, ShortIntervalsMarkEveryPointWithADot) {
    OnlyTrack(0);
    Calculator& calc = TheCalculator;
    // The same five visible points over 5 and over all displayed epochs.
    for (int k = 5; k < calc.displayedSteps; ++k) calc.track[0][calc.firstStep + k].visible = 0;
    // Elevations 10, 25, 40, 55 and 70 keep the points well apart, and the probe below looks at
    // the middle one, 40.
    for (int k = 0; k < 5; ++k) calc.track[0][calc.firstStep + k].elevation = static_cast<float>((10 + 15 * k) * kRadiansPerDegree);
    DibCanvas lines(kWidth, kHeight);
    Paint(lines);
    int steps = calc.displayedSteps;
    // Shortens the interval to exactly the five visible points. The track stays the same, so extra
    // coloured pixels around a point come from its dot.
    calc.displayedSteps = 5;
    DibCanvas dots(kWidth, kHeight);
    Paint(dots);
    // Puts the shared calculator back to its former step count.
    calc.displayedSteps = steps;
    POINT middle = Sky(dots, 10 + 15 * 2, 90);
    EXPECT_GT(CountNear(dots, middle, 4, SatelliteColour(0)), CountNear(lines, middle, 4, SatelliteColour(0)));
}

TEST_F(SkyPlotView, ObstructionsDrawnOnlyWhenTheyCount) {
    NoSatellites();
    TheCalculator.cutOff = 0;
    SiteInfo* site = TheProject->sites.At(TheProject->currentSite);
    site->obstructions.Clear();
    // The corners are pairs of elevation and azimuth: a block 50 degrees high from azimuth 150 to
    // 210. The probe at elevation 25, azimuth 180 is its middle, and azimuth 0 is the opposite
    // side of the sky.
    site->obstructions.Append(Outline({{0, 150}, {50, 150}, {50, 210}, {0, 210}}));
    DibCanvas off(kWidth, kHeight);
    Paint(off);
    TheCalculator.useObstructions = 1;
    DibCanvas on(kWidth, kHeight);
    Paint(on);
    POINT inside = Sky(on, 25, 180);
    EXPECT_EQ(0, CountNear(off, inside, 8, kObstructionRed));
    EXPECT_GT(CountNear(on, inside, 8, kObstructionRed), 0);
    EXPECT_EQ(0, CountNear(on, Sky(on, 25, 0), 8, kObstructionRed));
}

TEST_F(SkyPlotView, ReadoutGivesTheDirectionUnderTheMouse) {
    owl::TStatusBar* status = planner.app->client->statusBar;
    DibCanvas canvas(kWidth, kHeight);
    view->painted = false;
    view->ShowMouseReadout({kWidth / 2, kHeight / 2});
    EXPECT_EQ("", status->GetText(2));  // nothing before the first paint
    Paint(canvas);
    view->ShowMouseReadout({kWidth / 2, kHeight / 2});
    EXPECT_EQ("Az:  0 El:90", status->GetText(2));
    EXPECT_EQ("", status->GetText(1));
    POINT east = Sky(canvas, 30, 90);
    view->ShowMouseReadout(east);
    std::string text = status->GetText(2);
    // Sky rounds to whole pixels, so the direction read back can fall just under 90 or 30 and show
    // one degree less.
    EXPECT_TRUE(text == "Az: 90 El:30" || text == "Az: 89 El:29" || text == "Az: 90 El:29" || text == "Az: 89 El:30")
        << text;
    view->ShowMouseReadout({kWidth / 2 + DeviceRadius(canvas) + 5, kHeight / 2});
    EXPECT_EQ("", status->GetText(2));
}

TEST_F(SkyPlotView, LabelsCompassLettersAndLegendStayInsideTheView) {
    // The paint routine draws into the area right of and below the viewport
    // origin: a frame of m white pixels around it shows whatever spills out.
    constexpr int m = 80;
    struct Size {
        int width, height;
    } sizes[] = {{290, 470}, {260, 900}, {900, 240}, {500, 500}};
    for (int step : {30, 10}) {
        view->SendMessage(WM_COMMAND, step == 30 ? CM_GRID_30 : CM_GRID_10);
        for (const Size& size : sizes) {
            DibCanvas canvas(size.width + 2 * m, size.height + 2 * m);
            // The size includes the left and top margin only. A view 290 wide is set as 370 on a
            // canvas of 450, which leaves 80 white pixels to its right.
            view->clientWidth = size.width + m;
            view->clientHeight = size.height + m;
            view->backColour = kWhite;
            SetViewportOrgEx(canvas.Dc(), m, m, nullptr);
            view->DrawTracks(canvas.Dc());
            SetViewportOrgEx(canvas.Dc(), 0, 0, nullptr);  // pixels probed by device position
            int inside = 0, outside = 0;
            for (int y = 0; y < canvas.height; ++y) {
                for (int x = 0; x < canvas.width; ++x) {
                    if (canvas.Pixel(x, y) == kWhite) continue;
                    bool in = x >= m && x < m + size.width && y >= m && y < m + size.height;
                    ++(in ? inside : outside);
                }
            }
            // Guards the next check, which a plot that drew nothing would also pass.
            EXPECT_GT(inside, 1000) << size.width << " x " << size.height;
            EXPECT_EQ(0, outside) << size.width << " x " << size.height << ", grid step " << step;
        }
    }
}

// The view's client area as painted into its window.
std::vector<COLORREF> WindowPixels(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    DibCanvas canvas(client.right, client.bottom);
    // Copies the pixels the window already shows instead of calling the paint routine, so the
    // result depends on the view having handled its own paint message.
    HDC dc = GetDC(window);
    BitBlt(canvas.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

TEST_F(SkyPlotView, KeepsPaintingWhileADialogIsOpen) {
    // Shown, tiled beside nothing: the view paints into the screen.
    ShowWindow(planner.frame, SW_SHOW);
    planner.Command(CM_TIME_BAR_SHOW);
    planner.Command(CM_VIEW_DOP);
    planner.Command(CM_VIEW_VISIBILITY);
    planner.Command(CM_WINDOW_TILE);
    planner.Pump();
    HWND window = view->GetHandle();
    // RDW_UPDATENOW has the window painted before the call returns, so the pixels read next are
    // current.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<COLORREF> before = WindowPixels(window);
    // Two blank pictures would also compare equal, so the reference must hold a real plot.
    ASSERT_GT(std::count(before.begin(), before.end(), kBlack), 100) << "the plot was painted";
    struct Case {
        int command;
        const char* caption;
    } cases[] = {{CM_OPTIONS, "Options"},
                 {CM_SAT_CONFIG, "SATELLITE CONFIGURATION"},
                 {CM_OBSTRUCTIONS, "Obstruction Editor"}};
    for (const Case& c : cases) {
        std::vector<COLORREF> under;
        DriveModal(
            c.caption, [&] { return planner.app->client->SendMessage(WM_COMMAND, c.command), INT_PTR(0); },
            [&](HWND dialog) {
                // The dialog moved off the view, which must paint itself
                // whole again while the dialog is open.
                RECT r = {};
                GetWindowRect(window, &r);
                SetWindowPos(dialog, nullptr, r.right + 10, r.bottom + 10, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                under = WindowPixels(window);
                // Cancel ends the dialog, which lets the waiting SendMessage return, and leaves by
                // the way that accepts no settings before the next case.
                ClickButton(dialog, IDCANCEL);
            });
        EXPECT_TRUE(under == before) << c.caption;
    }
    ShowWindow(planner.frame, SW_HIDE);
}

TEST_F(SkyPlotView, PopupGridStepsAndHelp) {
    HMENU menu = CreatePopupMenu();
    view->AddPopupItems(menu);
    ASSERT_EQ(6, GetMenuItemCount(menu));
    char text[64] = {};
    // Positions count from 0, so this is the fifth item.
    GetMenuStringA(menu, 4, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("&10 Deg Grid Step", text);
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), GetMenuState(menu, CM_GRID_10, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, CM_GRID_30, MF_BYCOMMAND) & MF_CHECKED);
    // The menu belongs to no window, so the test has to destroy it.
    DestroyMenu(menu);
    EXPECT_EQ(1, view->TableKind());

    owl::THelpFileManager* manager = planner.app.get();
    EXPECT_EQ(HELP_SKY_PLOT, manager->ControlContext(IDC_VIEW_HELP, view->HelpButton()));
    // Sends what a real click on the button would send to its parent: control id and BN_CLICKED in
    // wParam, the button's handle in lParam.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_HELP, BN_CLICKED), reinterpret_cast<LPARAM>(view->HelpButton()));
    std::vector<wincore::HelpRequest> requests = planner.help.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(static_cast<DWORD>(HELP_SKY_PLOT), requests[0].context);
}

}  // namespace
