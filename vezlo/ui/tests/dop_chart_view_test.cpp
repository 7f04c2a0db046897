// The DOP chart in the running planner: the scale rule and the pen
// rotation as tables, the chart painted on a memory device context and
// probed by pixel (a curve where its value lies, the staircase in dark red
// where no solution was found, no HDOP in 2D), and the tool strip's boxes,
// clicks, keys and rows.
#include <gtest/gtest.h>

#include <cstring>

#include "dib_canvas.h"
#include "dop_chart_view.h"
#include "dop_tool_strip.h"
#include "layout_checks.h"
#include "modal_driver.h"
#include "planner_fixture.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

TEST(DopScale, TopOfTheScale) {
    struct Case {
        float largest;
        bool availability;
        float top;
    } cases[] = {
        {3.4f, true, 7.0f}, {3.4f, false, 4.0f}, {1.3f, false, 2.0f}, {0.8f, false, 1.0f},
        {35.0f, true, 20.0f}, {35.0f, false, 20.0f},
        {0.0f, false, 1.0f},  // no value at all: at least 1, never a scale of 0
        {0.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.top, DopScaleMaximum(c.largest, c.availability)) << c.largest << " " << c.availability;
    }
}

TEST(DopScale, LabelSteps) {
    struct Case {
        int max;
        bool left;
        float step;
        const char* format;
    } cases[] = {
        {1, true, 0.2f, "%3.1f"}, {2, true, 0.5f, "%3.1f"}, {3, true, 1.0f, "%2.0f"},
        {7, true, 1.0f, "%2.0f"}, {2, false, 1.0f, "%2.0f"},  // the availability scale counts whole satellites
    };
    for (const Case& c : cases) {
        const char* format = nullptr;
        EXPECT_EQ(c.step, ValueScaleStep(c.max, c.left, &format)) << c.max;
        EXPECT_STREQ(c.format, format) << c.max;
    }
}

TEST(DopPens, StylesRotateOverTheCurvesShown) {
    struct Case {
        unsigned options;
        bool threeD;
        int curve;
        int style;
    } cases[] = {
        {kChartPdop | kChartTdop, true, 0, PS_SOLID},
        {kChartPdop | kChartTdop, true, 4, PS_DASH},
        {kChartTdop, true, 4, PS_SOLID},  // alone: solid
        {0x1f, true, 4, PS_DASHDOTDOT},
        {0x1f, false, 4, PS_DOT},  // in 2D HDOP and VDOP take no style
        {0x1f, false, 2, -1},
        {kChartGdop, true, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.style, CurvePenStyle(c.options, c.threeD, c.curve)) << c.options << " " << c.curve;
    }
}

TEST(DopStrip, FixedPlacesWhileTheyFitElseRowsOfWhatEachNeeds) {
    const int cw = 6, h = 20;
    const int needed[kChartStripControls] = {60, 60, 60, 60, 60, 90, 40};
    // Wide enough for Help's right edge at 93 characters: the fixed places.
    ChartStripLayout wide = LayOutChartStrip(93 * cw, cw, h, needed);
    EXPECT_EQ(1, wide.rows);
    EXPECT_EQ(2 * cw, wide.controls[0].left);
    EXPECT_EQ(16 * cw, wide.controls[1].left);
    EXPECT_EQ(72 * cw, wide.controls[5].left);
    EXPECT_EQ(14 * cw, wide.controls[5].right - wide.controls[5].left);
    EXPECT_EQ(93 * cw, wide.controls[6].right);
    EXPECT_EQ(2, wide.controls[6].top);
    // Narrower: every control as wide as it needs, rows as the width asks,
    // none across the right edge.
    struct Case {
        int width;
        int rows;
    } cases[] = {{92 * cw, 1}, {300, 2}, {200, 4}, {100, 7}};
    for (const Case& c : cases) {
        ChartStripLayout layout = LayOutChartStrip(c.width, cw, h, needed);
        EXPECT_EQ(c.rows, layout.rows) << c.width;
        for (int k = 0; k < kChartStripControls; ++k) {
            const RECT& r = layout.controls[k];
            EXPECT_EQ(needed[k], r.right - r.left) << c.width << " control " << k;
            if (needed[k] + 2 * cw <= c.width) {
                EXPECT_LE(r.right, c.width) << c.width << " control " << k;
            }
            EXPECT_LT(r.top, 1 + c.rows * h) << c.width << " control " << k;
        }
    }
}

class DopChart : public ::testing::Test {
protected:
    void SetUp() override {
        planner.OpenSiteList();
        ChangeFlags |= 0x1ff;
        planner.Command(CM_VIEW_DOP);
        chart = planner.app->client->chart;
        ASSERT_NE(nullptr, chart);
        ASSERT_GT(TheCalculator.displayedSteps, 40);
        // Known values: PDOP 2, GDOP up to 3.4, HDOP 1, six satellites, and
        // no solution at epochs 10..19.
        Calculator& calc = TheCalculator;
        for (int i = 0; i < calc.displayedSteps; ++i) {
            int e = calc.firstStep + i;
            bool solved = i < 10 || i >= 20;
            calc.pdop[e] = solved ? 2.0f : 0.0f;
            calc.gdop[e] = solved ? (i == 30 ? 3.4f : 3.0f) : 0.0f;
            calc.hdop[e] = solved ? 1.0f : 0.0f;
            calc.vdop[e] = solved ? 1.5f : 0.0f;
            calc.tdop[e] = solved ? 1.2f : 0.0f;
            calc.svCount[e] = 6;
            calc.dopValid[e] = solved ? 1 : 0;
        }
    }
    void PaintOn(DibCanvas& canvas) {
        chart->clientWidth = canvas.width;
        chart->clientHeight = canvas.height;
        chart->DrawChart(canvas.Dc());
    }
    int EpochX(double epoch) const { return chart->leftMargin + static_cast<int>(epoch * chart->pixelsPerStep); }
    int ValueY(float value, float perUnit) const {
        return chart->clientHeight - chart->bottomMargin + static_cast<int>(value * perUnit);
    }
    // Whether `colour` lies within two pixels of (x, y).
    static bool Near(const DibCanvas& canvas, int x, int y, COLORREF colour) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (canvas.Pixel(x, y + dy) == colour) return true;
        }
        return false;
    }
    int CountColour(const DibCanvas& canvas, COLORREF colour) const {
        int count = 0;
        for (int y = chart->topMargin; y < chart->clientHeight - chart->bottomMargin; ++y) {
            for (int x = chart->leftMargin; x < chart->leftMargin + chart->plotWidth; x += 2) {
                count += canvas.Pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    PlannerApp planner;
    TChartWin* chart = nullptr;
};

TEST_F(DopChart, CurvesAndStaircaseWhereTheirValuesLie) {
    DibCanvas canvas(900, 600);
    PaintOn(canvas);
    EXPECT_EQ(7.0f, chart->dopMax);  // largest GDOP 3.4 with the availability curve on
    EXPECT_EQ(7, chart->svMax);
    float dopUnit = chart->plotHeight / chart->dopMax;
    float svUnit = static_cast<float>(chart->plotHeight) / chart->svMax;
    const COLORREF pdop = CurveColours[0];
    // PDOP 2 where solved, nothing where not.
    EXPECT_TRUE(Near(canvas, EpochX(5.5), ValueY(2.0f, dopUnit), pdop));
    EXPECT_TRUE(Near(canvas, EpochX(30.5), ValueY(2.0f, dopUnit), pdop));
    EXPECT_FALSE(Near(canvas, EpochX(14.5), ValueY(2.0f, dopUnit), pdop));
    // The staircase at six satellites: green where solved, dark red where not.
    EXPECT_TRUE(Near(canvas, EpochX(5.5), ValueY(6.0f, svUnit), kAvailabilityColour));
    EXPECT_TRUE(Near(canvas, EpochX(14.5), ValueY(6.0f, svUnit), kNoSolutionColour));
    EXPECT_FALSE(Near(canvas, EpochX(14.5), ValueY(6.0f, svUnit), kAvailabilityColour));
    EXPECT_TRUE(Near(canvas, EpochX(25.5), ValueY(6.0f, svUnit), kAvailabilityColour));
}

TEST_F(DopChart, HdopAndVdopGreyAndUndrawnIn2D) {
    const COLORREF hdop = CurveColours[2];
    TChartTool* strip = chart->Strip();
    HWND hdopBox = strip->Box(2);
    ::SendMessageA(hdopBox, BM_CLICK, 0, 0);  // HDOP on through its box
    planner.Pump();
    ASSERT_TRUE(chart->viewOptions & kChartHdop);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(hdopBox, BM_GETCHECK, 0, 0));
    {
        DibCanvas canvas(900, 600);
        PaintOn(canvas);
        EXPECT_TRUE(Near(canvas, EpochX(5.5), ValueY(1.0f, chart->plotHeight / chart->dopMax), hdop));
    }

    TheCalculator.mode2D = 1;
    DibCanvas canvas(900, 600);
    PaintOn(canvas);
    EXPECT_EQ(0, CountColour(canvas, hdop));
    for (int k : {2, 3}) {
        EXPECT_EQ(BST_INDETERMINATE, ::SendMessageA(strip->Box(k), BM_GETCHECK, 0, 0)) << k;
        EXPECT_FALSE(IsWindowEnabled(strip->Box(k))) << k;
    }
    // A click on the grey box changes nothing.
    ::SendMessageA(strip->GetHandle(), WM_COMMAND, MAKEWPARAM(CM_CURVE_HDOP, BN_CLICKED),
                   reinterpret_cast<LPARAM>(hdopBox));
    EXPECT_TRUE(chart->viewOptions & kChartHdop);
    EXPECT_EQ(BST_INDETERMINATE, ::SendMessageA(hdopBox, BM_GETCHECK, 0, 0));

    // Back in 3D the boxes follow the bits again.
    TheCalculator.mode2D = 0;
    DibCanvas again(900, 600);
    PaintOn(again);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(hdopBox, BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(strip->Box(3), BM_GETCHECK, 0, 0));
    EXPECT_TRUE(IsWindowEnabled(hdopBox));
}

TEST_F(DopChart, StripKeysToggleTheirCurves) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    ::SendMessageA(chart->GetHandle(), WM_KEYDOWN, 'T', 0);
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
    EXPECT_TRUE(chart->viewOptions & kChartTdop);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(chart->Strip()->Box(4), BM_GETCHECK, 0, 0));
}

TEST_F(DopChart, AvailabilityOffMovesTheGridToTheDopScale) {
    ::SendMessageA(chart->GetHandle(), WM_COMMAND, CM_GRID_AVAIL, 0);
    EXPECT_EQ(kChartGridOnAvailability, chart->viewOptions & (kChartGridOnDop | kChartGridOnAvailability));
    ::SendMessageA(chart->Strip()->GetHandle(), WM_COMMAND, MAKEWPARAM(CM_CURVE_AVAIL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(chart->Strip()->Box(5)));
    EXPECT_FALSE(chart->viewOptions & kChartAvailability);
    EXPECT_EQ(kChartGridOnDop, chart->viewOptions & (kChartGridOnDop | kChartGridOnAvailability));
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(chart->Strip()->Box(5), BM_GETCHECK, 0, 0));
    DibCanvas canvas(900, 600);
    PaintOn(canvas);
    EXPECT_EQ(4.0f, chart->dopMax);  // largest GDOP 3.4 without the staircase
    EXPECT_EQ(0, CountColour(canvas, kAvailabilityColour));
}

TEST_F(DopChart, OneEpochDrawsAPointAndNoValuesDrawNoNaN) {
    Calculator& calc = TheCalculator;
    int steps = calc.displayedSteps;
    calc.displayedSteps = 1;
    DibCanvas canvas(900, 600);
    PaintOn(canvas);
    calc.displayedSteps = steps;
    EXPECT_EQ(0.0f, chart->pixelsPerStep);
    EXPECT_TRUE(Near(canvas, chart->leftMargin + 1, ValueY(2.0f, chart->plotHeight / chart->dopMax), CurveColours[0]));

    for (int i = 0; i < calc.displayedSteps; ++i) calc.gdop[calc.firstStep + i] = 0.0f;
    ::SendMessageA(chart->GetHandle(), WM_COMMAND, CM_CURVE_AVAIL, 0);
    DibCanvas empty(900, 600);
    PaintOn(empty);
    EXPECT_EQ(1.0f, chart->dopMax);
    EXPECT_LT(chart->yScale, 0.0f);
}

}  // namespace

namespace {
// The view at the size it takes when the three views are tiled in the
// frame of the README's picture (about 300 by 490 pixels): every control of
// the DOP strip lies inside the strip and shows its whole text, and the
// chart's plot starts below the strip's rows.
TEST_F(DopChart, StripFitsTheViewWhenTheViewsAreTiled) {
    ShowWindow(chart->GetHandle(), SW_RESTORE);
    MoveWindow(chart->GetHandle(), 0, 0, 300, 490, TRUE);
    planner.Pump();
    TChartTool* strip = chart->Strip();
    RECT area = {};
    GetClientRect(strip->GetHandle(), &area);
    MapWindowPoints(strip->GetHandle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    RECT view = {};
    GetClientRect(chart->GetHandle(), &view);
    for (int k = 0; k <= kChartBoxCount; ++k) {
        HWND control = k < kChartBoxCount ? strip->Box(k) : strip->HelpButton();
        RECT r = {};
        GetWindowRect(control, &r);
        EXPECT_EQ("", wincore::OutsideOf(r, area)) << "control " << k;
    }
    EXPECT_EQ(std::vector<std::string>(), wincore::ClippedControlTexts(strip->GetHandle()));
    RECT stripRect = {};
    GetWindowRect(strip->GetHandle(), &stripRect);
    EXPECT_EQ(strip->height, stripRect.bottom - stripRect.top) << "the strip holds all its rows";
    DibCanvas canvas(view.right, view.bottom);
    PaintOn(canvas);
    EXPECT_GE(chart->topMargin, strip->height) << "the plot leaves the strip's rows free";
    SaveScreenshot(chart->GetHandle(), "dop_plot_tiled");
}
}  // namespace
