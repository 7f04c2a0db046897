// The obstruction editor run modally in the started planner and driven by
// mouse messages at points of its own circle: the readout, the button
// states, Finish with its horizon closure, remove mode, Remove All, help,
// and an outline drawn here hiding the same satellites in the engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "change_flags.h"
#include "obstruction_editor_dialog.h"
#include "planner_fixture.h"
#include "site_list.h"
#include "sky_outline.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

using Script = std::function<void(ObstructDialog&)>;
ObstructDialog* g_dialog = nullptr;
Script g_script;
int g_endButton = IDOK;

// Runs in the dialog's own message loop, from a thread timer.
void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!g_dialog || !g_dialog->GetHandle()) return;
    if (g_script) g_script(*g_dialog);
    SendDlgItemMessageA(g_dialog->GetHandle(), g_endButton, BM_CLICK, 0, 0);
}

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

class ObstructionEditor : public ::testing::Test {
protected:
    // Opens the editor on `outlines`, runs `script` in it, then presses
    // `end`; the dialog's result.
    INT_PTR Run(AList<Obstruction>& outlines, Script script, int end = IDOK) {
        ObstructDialog dialog(planner.frame, &outlines);
        g_dialog = &dialog;
        g_script = std::move(script);
        g_endButton = end;
        SetTimer(nullptr, 0, 10, RunScript);
        INT_PTR result = dialog.Execute();
        g_dialog = nullptr;
        g_script = nullptr;
        return result;
    }

    // The client point of a direction on the editor's circle.
    static POINT Sky(const ObstructDialog& d, double elevation, double azimuth) {
        POINT p = PolarToPixel(elevation, azimuth, d.Circle().radius, false);
        return POINT{d.Circle().cx + p.x, d.Circle().cy + p.y};
    }
    // A press and a release at one point: the first point of an outline, or
    // the next point fixed.
    static void Click(ObstructDialog& d, POINT p) {
        SendMessageA(d.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        SendMessageA(d.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, At(p));
        SendMessageA(d.GetHandle(), WM_LBUTTONUP, 0, At(p));
    }
    static void Press(ObstructDialog& d, int id) {
        SendDlgItemMessageA(d.GetHandle(), id, BM_CLICK, 0, 0);
    }
    // The enabled states of 101..104 as "1010".
    static std::string Buttons(ObstructDialog& d) {
        std::string states;
        for (int id = IDC_REMOVE_LAST_LINE; id <= IDC_FINISH_OBSTRUCTION; ++id)
            states += IsWindowEnabled(GetDlgItem(d.GetHandle(), id)) ? '1' : '0';
        return states;
    }
    static std::string Text(ObstructDialog& d, int id) {
        char text[32] = {};
        GetDlgItemTextA(d.GetHandle(), id, text, sizeof text);
        return text;
    }

    PlannerApp planner;
};

TEST_F(ObstructionEditor, OpensWithButtonsByTheListAndReadsTheMouse) {
    AList<Obstruction> none;
    std::string opened, centre[2], outside[2];
    EXPECT_EQ(IDOK, Run(none, [&](ObstructDialog& d) {
        opened = Buttons(d);
        point<double> polar = d.Circle().PixelToPolar({d.Circle().cx, d.Circle().cy});
        EXPECT_EQ(90.0, polar.elevation);
        EXPECT_EQ(0.0, polar.azimuth);
        SendMessageA(d.GetHandle(), WM_MOUSEMOVE, 0, At({d.Circle().cx, d.Circle().cy}));
        centre[0] = Text(d, IDC_ELEVATION_READOUT);
        centre[1] = Text(d, IDC_AZIMUTH_READOUT);
        SendMessageA(d.GetHandle(), WM_MOUSEMOVE, 0, At({d.Circle().cx + d.Circle().radius + 1, d.Circle().cy}));
        outside[0] = Text(d, IDC_ELEVATION_READOUT);
        outside[1] = Text(d, IDC_AZIMUTH_READOUT);
        // East on the horizon, just inside: the 3.1416 constant reads 89.
        SendMessageA(d.GetHandle(), WM_MOUSEMOVE, 0, At({d.Circle().cx + d.Circle().radius, d.Circle().cy}));
        EXPECT_EQ("0", Text(d, IDC_ELEVATION_READOUT));
        EXPECT_EQ("89", Text(d, IDC_AZIMUTH_READOUT));
    }));
    EXPECT_EQ("0000", opened);
    EXPECT_EQ("90", centre[0]);
    EXPECT_EQ("0", centre[1]);
    EXPECT_EQ("   ", outside[0]);
    EXPECT_EQ("   ", outside[1]);

    AList<Obstruction> one;
    one.Append(Outline({{0, 100}, {40, 120}, {0, 140}, {0, 100}}));
    EXPECT_EQ(IDCANCEL, Run(one, [&](ObstructDialog& d) { opened = Buttons(d); }, IDCANCEL));
    EXPECT_EQ("0110", opened);
    EXPECT_EQ(1, one.Count());
}

TEST_F(ObstructionEditor, ButtonsFollowTheStateTable) {
    AList<Obstruction> outlines;
    std::vector<std::string> states;
    Run(outlines, [&](ObstructDialog& d) {
        Click(d, Sky(d, 10, 100));  // press and release on one point: 101, 103
        states.push_back(Buttons(d));
        Click(d, Sky(d, 40, 120));  // a point fixed: 101, 103, 104
        states.push_back(Buttons(d));
        Click(d, Sky(d, 10, 140));
        Press(d, IDC_FINISH_OBSTRUCTION);  // 102 and 103 on
        states.push_back(Buttons(d));
        Click(d, Sky(d, 50, 300));
        Click(d, Sky(d, 60, 320));
        Press(d, IDC_REMOVE_LAST_LINE);  // at most one point left: emptied
        states.push_back(Buttons(d));
        EXPECT_EQ(0, d.OutlinePointCount());
        Press(d, IDC_REMOVE_ALL);
        states.push_back(Buttons(d));
    });
    std::vector<std::string> expected = {"1010", "1011", "0110", "0110", "0000"};
    EXPECT_EQ(expected, states);
    EXPECT_EQ(0, outlines.Count());
}

TEST_F(ObstructionEditor, FinishClosesAnOutlineAlongTheHorizon) {
    AList<Obstruction> outlines;
    Run(outlines, [&](ObstructDialog& d) {
        const PolarCircle& c = d.Circle();
        // North and just past east, both a pixel inside the horizon: 90.4
        // degrees apart, so 46 steps, 45 horizon vertices.
        Click(d, {c.cx, c.cy - c.radius + 1});
        Click(d, Sky(d, 45, 45));
        Click(d, {c.cx + c.radius - 1, c.cy + 1});
        Press(d, IDC_FINISH_OBSTRUCTION);
        // 350 and 10 degrees: along the horizon through north.
        Click(d, Sky(d, 0.5, 350));
        Click(d, Sky(d, 30, 0));
        Click(d, Sky(d, 0.5, 10));
        Press(d, IDC_FINISH_OBSTRUCTION);
        // Last point up in the sky: only the first vertex again.
        Click(d, Sky(d, 0.5, 200));
        Click(d, Sky(d, 40, 200));
        Click(d, Sky(d, 40, 230));
        Press(d, IDC_FINISH_OBSTRUCTION);
    });
    ASSERT_EQ(3, outlines.Count());

    std::vector<point<double>> quarter = Vertices(*outlines.At(0));
    ASSERT_EQ(3u + 45 + 1, quarter.size());
    EXPECT_EQ(0.0, quarter.front().azimuth);
    EXPECT_GT(quarter[2].azimuth, 90.0);  // a pixel below the east spoke
    EXPECT_LT(quarter[2].azimuth, 91.0);
    for (int i = 3; i < 48; ++i) {
        EXPECT_EQ(0.0, quarter[i].elevation);
        EXPECT_LT(quarter[i].azimuth, quarter[i - 1].azimuth);  // back towards north
        EXPECT_LE(quarter[i - 1].azimuth - quarter[i].azimuth, 2.0);
    }
    EXPECT_EQ(quarter.front().elevation, quarter.back().elevation);
    EXPECT_EQ(quarter.front().azimuth, quarter.back().azimuth);

    std::vector<point<double>> north = Vertices(*outlines.At(1));
    ASSERT_GT(north.size(), 4u);
    for (size_t i = 3; i + 1 < north.size(); ++i) {
        EXPECT_EQ(0.0, north[i].elevation);
        EXPECT_TRUE(north[i].azimuth < 11 || north[i].azimuth > 349) << north[i].azimuth;
    }

    EXPECT_EQ(4, outlines.At(2)->Count());
}

TEST_F(ObstructionEditor, FinishWithOnePointAndReleaseOutsideAddNothing) {
    AList<Obstruction> outlines;
    Run(outlines, [&](ObstructDialog& d) {
        Click(d, Sky(d, 20, 60));
        SendMessageA(d.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_FINISH_OBSTRUCTION, BN_CLICKED), 0);
        EXPECT_EQ(1, d.OutlinePointCount());
        // A rubber line dragged out of the circle and released there: no point.
        SendMessageA(d.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(Sky(d, 20, 90)));
        EXPECT_TRUE(d.Drawing());
        SendMessageA(d.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, At(Sky(d, 30, 100)));
        SendMessageA(d.GetHandle(), WM_LBUTTONUP, 0, At({d.Circle().cx + d.Circle().radius + 5, d.Circle().cy}));
        EXPECT_FALSE(d.Drawing());
        EXPECT_EQ(1, d.OutlinePointCount());
        // A click outside the circle does nothing at all.
        Click(d, {d.Circle().cx - d.Circle().radius - 3, d.Circle().cy});
        EXPECT_EQ(1, d.OutlinePointCount());
        // Two points, Remove Last Line: the outline is emptied.
        Click(d, Sky(d, 20, 100));
        EXPECT_EQ(2, d.OutlinePointCount());
        Press(d, IDC_REMOVE_LAST_LINE);
        EXPECT_EQ(0, d.OutlinePointCount());
        EXPECT_EQ("0000", Buttons(d));
    });
    EXPECT_EQ(0, outlines.Count());
}

TEST_F(ObstructionEditor, RemoveModeTakesOnlyTheLastOutlineHit) {
    AList<Obstruction> outlines;
    outlines.Append(Outline({{0, 80}, {50, 80}, {50, 140}, {0, 140}, {0, 80}}));
    outlines.Append(Outline({{0, 100}, {60, 100}, {60, 160}, {0, 160}, {0, 100}}));
    std::string afterLast;
    Run(outlines, [&](ObstructDialog& d) {
        Press(d, IDC_REMOVE_OBSTRUCTION);
        EXPECT_TRUE(d.InRemoveMode());
        Click(d, Sky(d, 30, 120));  // inside both: the later one goes
        EXPECT_FALSE(d.InRemoveMode());
        EXPECT_EQ(1, outlines.Count());
        Press(d, IDC_REMOVE_OBSTRUCTION);
        Click(d, {d.Circle().cx + d.Circle().radius + 4, d.Circle().cy});  // outside: only ends the mode
        EXPECT_FALSE(d.InRemoveMode());
        Press(d, IDC_REMOVE_OBSTRUCTION);
        Click(d, Sky(d, 30, 300));  // inside the circle, in no outline
        EXPECT_EQ(1, outlines.Count());
        Press(d, IDC_REMOVE_OBSTRUCTION);
        Click(d, Sky(d, 30, 90));
        afterLast = Buttons(d);
        // With nothing left, the button does nothing.
        Press(d, IDC_REMOVE_OBSTRUCTION);
        EXPECT_FALSE(d.InRemoveMode());
    });
    EXPECT_EQ(0, outlines.Count());
    EXPECT_EQ("0000", afterLast);
}

TEST_F(ObstructionEditor, RemoveAllEmptiesTheListAndTheOutlineWithoutAsking) {
    AList<Obstruction> outlines;
    outlines.Append(Outline({{0, 10}, {30, 20}, {0, 30}, {0, 10}}));
    outlines.Append(Outline({{0, 200}, {30, 210}, {0, 220}, {0, 200}}));
    size_t boxesBefore = planner.boxes.Calls().size();
    Run(outlines, [&](ObstructDialog& d) {
        Click(d, Sky(d, 20, 300));
        Click(d, Sky(d, 30, 310));
        Press(d, IDC_REMOVE_OBSTRUCTION);
        Press(d, IDC_REMOVE_ALL);
        EXPECT_FALSE(d.InRemoveMode());
        EXPECT_EQ(0, d.OutlinePointCount());
        EXPECT_EQ("0000", Buttons(d));
    });
    EXPECT_EQ(0, outlines.Count());
    EXPECT_EQ(boxesBefore, planner.boxes.Calls().size());
}

TEST_F(ObstructionEditor, HelpButtonAndContexts) {
    AList<Obstruction> outlines;
    int context = 0;
    Run(outlines, [&](ObstructDialog& d) {
        context = planner.app->ControlContext(IDC_REMOVE_ALL, GetDlgItem(d.GetHandle(), IDC_REMOVE_ALL));
        Press(d, 9);
    });
    EXPECT_EQ(HELP_OBSTRUCTION_EDITOR, context);
    std::vector<wincore::HelpRequest> requests = planner.help.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(static_cast<DWORD>(HELP_OBSTRUCTION_EDITOR), requests[0].context);
}

TEST_F(ObstructionEditor, DrawnOutlineHidesTheSatellitesBehindIt) {
    planner.OpenSiteList();
    ASSERT_NE(nullptr, TheProject);
    SiteInfo* site = TheProject->sites.At(TheProject->currentSite);
    ASSERT_NE(nullptr, site);
    // The southern sky up to 60 degrees, drawn with the mouse; closed along
    // the southern horizon, the shorter way.
    AList<Obstruction> outlines = site->obstructions;
    Run(outlines, [&](ObstructDialog& d) {
        Click(d, Sky(d, 0.3, 100));
        Click(d, Sky(d, 60, 100));
        Click(d, Sky(d, 60, 260));
        Click(d, Sky(d, 0.3, 260));
        Press(d, IDC_FINISH_OBSTRUCTION);
    });
    ASSERT_EQ(1, outlines.Count());
    EXPECT_NE(0, outlines.At(0)->Contains(point<double>(20, 180)));
    EXPECT_EQ(0, outlines.At(0)->Contains(point<double>(20, 0)));
    site->obstructions = outlines;

    TheCalculator.useObstructions = 0;
    ASSERT_EQ(1, TheCalculator.Compute(site, kRecomputePositions));
    int steps = TheCalculator.epochCount;
    std::vector<int> open(kSatelliteCount * steps);
    for (int i = 0; i < kSatelliteCount; ++i)
        for (int e = 0; e < steps; ++e) open[i * steps + e] = TheCalculator.track[i][e].visible;
    TheCalculator.useObstructions = 1;
    ASSERT_EQ(1, TheCalculator.Compute(site, kRecomputeVisibility));

    const double degrees = 57.29577951308232;
    auto behind = [&](int i, int e) {
        const TrackPoint& p = TheCalculator.track[i][e];
        return outlines.At(0)->Contains(point<double>(p.elevation * degrees, p.azimuth * degrees)) != 0;
    };
    // The engine counts a satellite at an epoch when it is in view there
    // and at the next epoch.
    int hidden = 0, kept = 0;
    for (int i = 0; i < kSatelliteCount; ++i) {
        for (int e = 0; e < steps; ++e) {
            if (!open[i * steps + e]) continue;
            int next = e + 1 < steps ? e + 1 : e;
            bool hiddenHere = behind(i, e) || behind(i, next);
            EXPECT_EQ(hiddenHere ? 0 : 1, TheCalculator.track[i][e].visible) << i << " " << e;
            (hiddenHere ? hidden : kept)++;
        }
    }
    EXPECT_GT(hidden, 0);
    EXPECT_GT(kept, 0);
}

}  // namespace
