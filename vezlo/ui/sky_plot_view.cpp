/*
 * Draws satellite tracks as a polar plot, with the zenith at the centre, the horizon on the rim
 * and north upwards, and reports the azimuth and elevation under the mouse. Painting sets the
 * mapping, fits the radius to the area, then draws grid, obstructions, tracks and legend in that
 * order. The radius found there is kept as shared state, because the mouse readout inverts the
 * same projection. Printing first swaps in the page size, a white background and an origin below
 * the header, after which the drawing code can lay itself out for the page. Tracks come from the
 * global calculator and outlines from the current site.
 */
#include "sky_plot_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "owl_application.h"
#include "owl_help.h"
#include "polar_plot.h"
#include "print_header_block.h"
#include "resource_text.h"
#include "satellite_colours.h"
#include "site_list.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "view_help_button.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kHelpButtonGap = 10;   // pixels between the Help button and the bottom
constexpr int kTrackPenWidth = 5;    // 0.1 mm
constexpr int kCutOffPenWidth = 5;   // 0.1 mm
constexpr int kDotsBelowEpochs = 10; // fewer displayed epochs mark each point

const owl::THelpContext kViewHelp[] = {
    {HELP_SKY_PLOT, 0, IDC_VIEW_HELP},
    {0, 0, 0},
};

owl::THelpFileManager* HelpManager() { return dynamic_cast<owl::THelpFileManager*>(owl::TApplication::Current()); }

// The point at angle a (degrees clockwise from north) and distance d from
// the centre, y upwards, truncated.
POINT AtAngle(double a, double d) {
    // Sine gives x and cosine gives y because angles run clockwise from north: 0 degrees is (0, d)
    // and 90 degrees is (d, 0).
    double b = a * kPi / 180.0;
    return POINT{static_cast<int>(std::sin(b) * d), static_cast<int>(std::cos(b) * d)};
}

// Both systems count from 1: index 0 is GPS number 1, and kFirstGlonassIndex is GLONASS number 1.
int SatelliteNumber(int index) { return index < kFirstGlonassIndex ? index + 1 : index - (kFirstGlonassIndex - 1); }

// Text at (x, y) in the DC's current alignment.
void WriteText(HDC dc, int x, int y, const char* text) { TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text))); }

const SiteInfo* CurrentSite() { return TheProject ? TheProject->sites.At(TheProject->currentSite) : nullptr; }

// The compass letters N, S, W, E of the string-table text "NSWE" (a blank
// for a letter the text lacks).
void CompassLetters(char letters[4][2]) {
    const char* text = LoadResourceText(IDS_HEMISPHERES);
    for (int i = 0; i < 4; ++i) {
        letters[i][0] = ' ';
        letters[i][1] = 0;
    }
    // The letters are copied out because resource texts share one buffer. Callers rely on the
    // order: 0 is north, 1 south, 2 west and 3 east.
    for (int i = 0; i < 4 && text[i]; ++i) letters[i][0] = text[i];
}

// Width of `text` in dc's logical units.
int TextWidth(HDC dc, const char* text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

// The largest r with factor * r + fixed <= limit (factor > 0).
int RadiusWithin(double factor, double fixed, double limit) { return static_cast<int>((limit - fixed) / factor); }
}  // namespace

TSkyPlotWin::TSkyPlotWin(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar)
    : TBaseMDIChild(client, title, statusBar) {
    ComputeMargins();
    viewOptions |= kViewOptionGrid;
    gridStep = 30;
    // The format is kept as a copy, since the next LoadResourceText call may overwrite the shared
    // buffer.
    BoundedCopy(readoutFormat, LoadResourceText(IDS_SKYPLOT_READOUT), sizeof readoutFormat);
}

TSkyPlotWin::~TSkyPlotWin() = default;

const char* TSkyPlotWin::IconName() const { return IDI_SKY_PLOT; }

const owl::TResponseTableBase& TSkyPlotWin::Table() {
    using T = owl::TResponseTable<TSkyPlotWin>;
    // The table is built once, on the first call, and is linked to the base class's table. The
    // Help button's id is bound both as a click notification and as a command, with the same
    // handler.
    static const T table(&TBaseMDIChild::Table(), {
        T::Message(WM_PAINT, &TSkyPlotWin::EvPaint),
        T::Message(WM_MOUSEMOVE, &TSkyPlotWin::EvMouseMove),
        T::Notify(IDC_VIEW_HELP, BN_CLICKED, &TSkyPlotWin::CmHelp),
        T::Command(IDC_VIEW_HELP, &TSkyPlotWin::CmHelp),
        T::Command(CM_GRID_10, &TSkyPlotWin::CmGrid10),
        T::Command(CM_GRID_30, &TSkyPlotWin::CmGrid30),
    });
    return table;
}

void TSkyPlotWin::SetupWindow() {
    TBaseMDIChild::SetupWindow();
    helpButton_ = CreateViewHelpButton(GetHandle());
    PlaceViewHelpButton(GetHandle(), helpButton_, helpFont_, 2.0, kHelpButtonGap, FALSE);
    if (owl::THelpFileManager* help = HelpManager()) help->AddHelpContexts(GetHandle(), kViewHelp);
}

void TSkyPlotWin::CleanupWindow() {
    if (owl::THelpFileManager* help = HelpManager()) help->RemoveHelpContexts(GetHandle());
    TBaseMDIChild::CleanupWindow();
}

void TSkyPlotWin::ComputeMargins() {
    leftMargin = topMargin = rightMargin = bottomMargin = 3 * lineHeight;
}

void TSkyPlotWin::SaveLayout(LayoutState& state) const {
    TBaseMDIChild::SaveLayout(state);
    // Slot 0 of viewInts belongs to the radius here, and RestoreLayout must read the same slot.
    // DrawTracks overwrites the radius for each device it draws on, so restoring it lets the mouse
    // readout measure against the earlier drawing again.
    state.viewInts[0] = radius;
}

void TSkyPlotWin::RestoreLayout(const LayoutState& state) {
    TBaseMDIChild::RestoreLayout(state);
    radius = state.viewInts[0];
}

void TSkyPlotWin::PrepareForPrint(HDC dc, int indent, RECT& rect) {
    SelectViewFont(dc);
    clientWidth = GetDeviceCaps(dc, HORZRES);
    clientHeight = GetDeviceCaps(dc, VERTRES);
    backColour = RGB(255, 255, 255);
    // The header goes first because its height decides where the plot area begins. The origin set
    // from it is picked up by DrawTracks, which centres the plot in the space that remains.
    int h = PrintHeaderBlock(dc, indent, 0, charWidth, lineHeight, clientWidth);
    SetViewportOrgEx(dc, indent * charWidth, h, nullptr);
    rect = RECT{0, 0, clientWidth, clientHeight};
}

void TSkyPlotWin::AddPopupItems(HMENU menu) {
    TBaseMDIChild::AddPopupItems(menu);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | (gridStep == 10 ? MF_CHECKED : MF_UNCHECKED), CM_GRID_10,
                LoadResourceText(IDS_MENU_GRID_10));
    AppendMenuA(menu, MF_STRING | (gridStep == 30 ? MF_CHECKED : MF_UNCHECKED), CM_GRID_30,
                LoadResourceText(IDS_MENU_GRID_30));
}

void TSkyPlotWin::SetGridStep(int step) {
    if (gridStep == step) return;
    gridStep = step;
    if (viewOptions & kViewOptionGrid) Redraw();
}

void TSkyPlotWin::CmGrid10() { SetGridStep(10); }
void TSkyPlotWin::CmGrid30() { SetGridStep(30); }

void TSkyPlotWin::CmHelp() {
    if (owl::THelpFileManager* help = HelpManager()) help->ActivateHelp(GetHandle(), HELP_SKY_PLOT);
}

LRESULT TSkyPlotWin::EvPaint(WPARAM, LPARAM) {
    wincore::PaintContext paint(GetHandle());
    // The colour is fetched at each paint, as PrepareForPrint leaves white in the same field.
    backColour = GetSysColor(COLOR_WINDOW);
    DrawTracks(paint.Dc());
    KeepViewHelpButtonInCorner(GetHandle(), helpButton_, kHelpButtonGap);
    return 0;
}

LRESULT TSkyPlotWin::EvMouseMove(WPARAM, LPARAM lParam) {
    // The casts to short keep the sign: an x of -5 arrives as 65531 in the unsigned low word.
    ShowMouseReadout(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    return 0;
}

void TSkyPlotWin::ShowMouseReadout(POINT point) {
    // Before the first drawing there is no fitted radius to measure against.
    if (!painted || !statusBar) return;
    POINT logical = point;
    {
        wincore::WindowContext client(GetHandle());
        // The mapping mode and centre must match those DrawTracks uses on screen, or the readout
        // would drift from the picture. Units are then 0.1 mm with y upwards.
        SetMapMode(client.Dc(), MM_LOMETRIC);
        SetViewportOrgEx(client.Dc(), clientWidth / 2, clientHeight / 2, nullptr);
        DPtoLP(client.Dc(), &logical, 1);
    }
    double azimuth = 0.0;
    double elevation = kPi / 2;
    // The exact centre has no direction, so it keeps the preset azimuth 0 and elevation 90
    // degrees.
    if (logical.x != 0 || logical.y != 0) {
        azimuth = std::atan2(static_cast<double>(logical.x), static_cast<double>(logical.y));
        if (azimuth < 0.0) azimuth += 2 * kPi;
        double distance = std::sqrt(static_cast<double>(logical.x) * logical.x + static_cast<double>(logical.y) * logical.y);
        // This inverts the projection in DrawTrack. With radius 200, the point (-100, 0) has
        // azimuth -90, shifted to 270, and elevation 45 degrees. Beyond the horizon the value
        // turns negative, and a zero radius gives -1, so both clear the readout.
        elevation = radius > 0 ? (1.0 - distance / radius) * kPi / 2 : -1.0;
    }
    if (elevation >= 0.0) {
        char text[64];
        // The resource text must take exactly two int values, azimuth first and then elevation,
        // both in whole degrees.
        std::snprintf(text, sizeof text, readoutFormat, static_cast<int>(azimuth * 180.0 / kPi),
                      static_cast<int>(elevation * 180.0 / kPi));
        statusBar->SetText(2, text);
        statusBar->SetText(1, "");
    } else {
        statusBar->SetText(1, "");
        statusBar->SetText(2, "");
    }
}

void TSkyPlotWin::DrawTracks(HDC dc) {
    int saved = SaveDC(dc);
    SetMapMode(dc, MM_LOMETRIC);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    SelectViewFont(dc);
    ComputeMargins();

    POINT o = {};
    GetViewportOrgEx(dc, &o);
    // The centre is taken within the area right of and below the existing origin. With o.x 100 and
    // clientWidth 1100 it lands at 600, which leaves a printed header untouched.
    SetViewportOrgEx(dc, o.x + (clientWidth - o.x) / 2, o.y + (clientHeight - o.y) / 2, nullptr);
    POINT corner = {clientWidth, clientHeight};
    DPtoLP(dc, &corner, 1);
    // Relative to the centre, the bottom right corner has a positive x and a negative y, so the
    // right margin is subtracted and the bottom margin added. A corner y of -900 with a margin of
    // 90 leaves 810.
    radius = std::max(0, std::min(std::abs(static_cast<int>(corner.x) - rightMargin),
                                  std::abs(static_cast<int>(corner.y) + bottomMargin)));
    int labelRadius = lineHeight / 2 + 5;
    radius = std::min(radius, RadiusLeavingRoom(dc, std::abs(static_cast<int>(corner.x)),
                                                std::abs(static_cast<int>(corner.y)), labelRadius));

    // The grid has to come first: its filled discs would cover anything drawn before them.
    DrawGrid(dc);
    const Calculator& calc = TheCalculator;
    if (calc.useObstructions) {
        if (const SiteInfo* site = CurrentSite()) DrawSiteObstructions(dc, *site, radius);
    }
    // DrawTrack raises the counter before using it, so the first track drawn gets colour 0.
    // Satellites that never appear in the displayed epochs use up no colour.
    int colourCounter = -1;
    for (int i = 0; i < kSatelliteCount; ++i) {
        if (calc.IsUsable(i)) DrawTrack(dc, i, labelRadius, colourCounter);
    }
    DrawLegend(dc, labelRadius);
    ReleaseViewFont(dc);
    RestoreDC(dc, saved);
    painted = true;
}

// Each label sets a bound of the form factor * r + fixed <= limit, and the smallest bound wins.
// The offsets repeat those in DrawGrid and DrawLegend, so a label moved there must be moved here
// too.
int TSkyPlotWin::RadiusLeavingRoom(HDC dc, int halfWidth, int halfHeight, int rl) const {
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // Nothing comes nearer to the edge of the area than half a character.
    const double width = halfWidth - charWidth / 2.0;
    const double height = halfHeight - charWidth / 2.0;
    const double lh = lineHeight;
    char compass[4][2];
    CompassLetters(compass);
    int largest = std::max(width, height) > 0 ? static_cast<int>(std::max(width, height)) : 0;

    // Azimuth labels around the horizon, one line height out (baseline half
    // a line lower), and the compass letters beside 90, 270, 0 and 180.
    const int step = gridStep > 0 ? gridStep : 30;
    for (int g = 0; g < 360; g += step) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", g);
        const double b = g * kPi / 180.0;
        const double s = std::fabs(std::sin(b)), c = std::cos(b);
        double extra = TextWidth(dc, text) / 2.0;
        // The E is drawn three character widths right of the 90 label and the W four left of the
        // 270 label, so they reach further out than the numbers.
        if (g == 90) extra = std::max(extra, 3.0 * charWidth + TextWidth(dc, compass[3]) / 2.0);
        if (g == 270) extra = std::max(extra, 4.0 * charWidth + TextWidth(dc, compass[2]) / 2.0);
        // With width 1000, line height 40 and extra 30, the label at 90 degrees allows a radius of
        // 930, while the one at 30 degrees allows 1900. The threshold skips angles such as 180,
        // whose sine is a tiny rounding remainder that would make the quotient too large for an
        // int.
        if (s > 1e-9) largest = std::min(largest, RadiusWithin(s, s * lh + extra, width));
        // Upwards the text reaches its ascent above the baseline, downwards
        // its descent below it.
        double up = -lh / 2 + metrics.tmAscent + (g == 0 ? lh : 0);
        double down = lh / 2 + metrics.tmDescent + (g == 180 ? lh : 0);
        if (c > 1e-9) largest = std::min(largest, RadiusWithin(c, c * lh + up, height));
        if (c < -1e-9) largest = std::min(largest, RadiusWithin(-c, -c * lh + down, height));
    }

    // The legend at 45 degrees beyond the labels: label circles and names.
    const Calculator& calc = TheCalculator;
    const bool glonass = calc.FirstGlonassSatellite() != 0;
    const bool gps = calc.FirstGpsSatellite() != 0;
    if (glonass || gps) {
        const double diagonal = std::sin(kPi / 4);
        int names = 0;
        if (glonass) names = std::max(names, TextWidth(dc, GlonassLabel));
        if (gps) names = std::max(names, TextWidth(dc, GpsLabel));
        const double right = rl + charWidth + names;
        // The GPS entry sits above the GLONASS one, so it sets the height when present. The
        // integer division matches DrawLegend: rl 25 gives 8 * 7 = 56.
        const double above = (gps ? (rl / 3) * 7 : 0) + std::max(static_cast<double>(rl), lh / 2);
        largest = std::min(largest, RadiusWithin(diagonal, diagonal * 3 * lh + right, width));
        largest = std::min(largest, RadiusWithin(diagonal, diagonal * 3 * lh + above, height));
    }
    // In a very small window the fixed parts exceed the limits and the bounds go negative, which
    // ends as radius 0.
    return std::max(0, largest);
}

void TSkyPlotWin::DrawTrack(HDC dc, int index, int rl, int& c) {
    const Calculator& calc = TheCalculator;
    const TrackPoint* track = calc.track[index];
    if (!track) return;
    int n = calc.displayedSteps;
    // The states are 3 for nothing drawn yet, 2 for a label due at the next visible point, 1 for a
    // label placed with the line still inside its circle, and 0 for a running line.
    int state = 3;
    COLORREF colour = 0;
    wincore::Pen thick;
    wincore::Pen thin;
    wincore::Brush fill;
    HGDIOBJ penBefore = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ brushBefore = GetCurrentObject(dc, OBJ_BRUSH);
    POINT label = {}, last = {};
    // Epochs run from last to first, so the label marks the latest visible point of each pass.
    for (int e = n - 1; e >= 0; --e) {
        int epoch = calc.firstStep + e;
        if (epoch < 0 || epoch >= calc.epochCount) continue;
        const TrackPoint& p = track[epoch];
        if (!p.visible) {
            // A gap in visibility ends the line, and the next visible point starts a new pass with
            // its own label in the same colour. State 3 stays, as no colour has been chosen yet.
            if (state == 0 || state == 1) state = 2;
            continue;
        }
        // Elevation in radians maps linearly to distance: 0 lies on the horizon, pi/4 halfway in
        // and pi/2 at the centre.
        double r = (1.0 - p.elevation * 2.0 / kPi) * radius;
        int x = static_cast<int>(std::sin(p.azimuth) * r);
        int y = static_cast<int>(std::cos(p.azimuth) * r);
        if (state == 3) {
            colour = SatelliteColour(++c);
            thick.Reset(CreatePen(PS_SOLID, kTrackPenWidth, colour));
            thin.Reset(CreatePen(PS_SOLID, 1, colour));
            fill.Reset(CreateSolidBrush(colour));
            state = 2;
        }
        if (state == 2) {
            SelectObject(dc, thin.Get());
            DrawSatelliteLabel(dc, x, y, index, rl);
            label = POINT{x, y};
            SelectObject(dc, thick.Get());
            SelectObject(dc, fill.Get());
            state = 1;
            continue;
        }
        if (state == 1) {
            double dx = x - label.x, dy = y - label.y;
            // Points still under the label circle are skipped so that the line does not run across
            // the number.
            if (dx * dx + dy * dy < static_cast<double>(rl) * rl) continue;
            double d = std::sqrt(dx * dx + dy * dy);
            // The line starts on the circle's edge towards the point. With the label at (0, 0),
            // the point (30, 40) and rl 25, the distance is 50 and the start is (15, 20).
            MoveToEx(dc, label.x + static_cast<int>(dx / d * rl), label.y + static_cast<int>(dy / d * rl), nullptr);
            LineTo(dc, x, y);
            last = POINT{x, y};
            state = 0;
            continue;
        }
        // Neighbouring epochs can truncate to the same position, and such repeats add neither a
        // line nor a dot.
        if (x != last.x || y != last.y) {
            LineTo(dc, x, y);
            if (n < kDotsBelowEpochs) {
                int dot = rl / 3;
                Ellipse(dc, x - dot, y + dot, x + dot, y - dot);
            }
            last = POINT{x, y};
        }
    }
    // The earlier pen and brush go back before the local ones are destroyed, because GDI does not
    // delete an object that is still selected.
    SelectObject(dc, penBefore);
    SelectObject(dc, brushBefore);
}

void TSkyPlotWin::DrawSatelliteLabel(HDC dc, int x, int y, int index, int r) {
    bool gps = index < kFirstGlonassIndex;
    if (!gpsFill_) gpsFill_.Reset(CreateSolidBrush(kGpsLabelFill));
    if (!glonassFill_) glonassFill_.Reset(CreateSolidBrush(kGlonassLabelFill));
    HGDIOBJ brushBefore = SelectObject(dc, gps ? gpsFill_.Get() : glonassFill_.Get());
    Ellipse(dc, x - r, y + r, x + r, y - r);
    COLORREF textBefore = SetTextColor(dc, gps ? kGpsLabelText : kGlonassLabelText);
    UINT alignBefore = SetTextAlign(dc, TA_CENTER | TA_TOP);
    SetBkMode(dc, TRANSPARENT);
    char text[8];
    std::snprintf(text, sizeof text, "%d", SatelliteNumber(index));
    // The text hangs from its top edge. With r equal to half a line height plus 5, as DrawTracks
    // passes it, that edge lies half a line above the centre, so the number sits in the middle.
    WriteText(dc, x, y + r - 5, text);
    SetTextAlign(dc, alignBefore);
    SetTextColor(dc, textBefore);
    SelectObject(dc, brushBefore);
}

void TSkyPlotWin::DrawGrid(HDC dc) {
    UINT alignBefore = SetTextAlign(dc, TA_BASELINE | TA_CENTER);
    bool grid = (viewOptions & kViewOptionGrid) != 0;
    {
        wincore::Brush hatch(CreateHatchBrush(HS_DIAGCROSS, kCutOffRed));
        wincore::SelectedObject selected(dc, hatch.Get());
        // The whole disc is hatched first, and the smaller disc below then covers its middle,
        // leaving the hatching only between the horizon and the cut-off elevation.
        Ellipse(dc, -radius, radius, radius, -radius);
    }
    {
        // A cut-off of 10 degrees, held in radians, with radius 900 gives a circle of about 800.
        int rc = static_cast<int>((1.0 - TheCalculator.cutOff * 2.0 / kPi) * radius);
        wincore::Pen pen(CreatePen(PS_SOLID, kCutOffPenWidth, kCutOffRed));
        wincore::Brush back(CreateSolidBrush(backColour));
        wincore::SelectedObject selectedPen(dc, pen.Get());
        wincore::SelectedObject selectedBrush(dc, back.Get());
        Ellipse(dc, -rc, rc, rc, -rc);
    }

    char compass[4][2];
    CompassLetters(compass);
    int step = gridStep > 0 ? gridStep : 30;
    // Each pass handles both ends of a diameter, so half a turn is enough: step 30 gives six lines
    // and twelve labels. The step must divide 90, or the pass that writes E and W is never
    // reached.
    for (int g = 0; g < 180; g += step) {
        char text[8];
        POINT inner = AtAngle(g, radius + lineHeight);
        inner.y -= lineHeight / 2;
        std::snprintf(text, sizeof text, "%d", g);
        WriteText(dc, inner.x, inner.y, text);
        if (grid) {
            POINT from = AtAngle(g, radius);
            POINT to = AtAngle(g + 180, radius);
            DrawLine(dc, from.x, from.y, to.x, to.y);
        }
        POINT outer = AtAngle(g + 180, radius + lineHeight);
        outer.y -= lineHeight / 2;
        std::snprintf(text, sizeof text, "%d", g + 180);
        WriteText(dc, outer.x, outer.y, text);
        if (g == 0) {
            WriteText(dc, inner.x, inner.y + lineHeight, compass[0]);
            WriteText(dc, outer.x, outer.y - lineHeight, compass[1]);
        }
        if (g == 90) {
            WriteText(dc, inner.x + 3 * charWidth, inner.y, compass[3]);
            WriteText(dc, outer.x - 4 * charWidth, outer.y, compass[2]);
        }
    }
    if (grid) {
        // The hollow brush keeps the elevation circles from painting over the hatching and the
        // lines.
        HGDIOBJ brushBefore = SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetTextAlign(dc, TA_BOTTOM | TA_RIGHT);
        for (int h = step; h < 90; h += step) {
            // Step 30 gives circles at two thirds and one third of the radius, for 30 and 60
            // degrees. The zenith needs no circle.
            int rr = static_cast<int>((1.0 - h / 90.0) * radius);
            Ellipse(dc, -rr, rr, rr, -rr);
            char text[8];
            std::snprintf(text, sizeof text, "%d", h);
            WriteText(dc, 0, rr, text);
        }
        SelectObject(dc, brushBefore);
    }
    SetTextAlign(dc, alignBefore);
}

void TSkyPlotWin::DrawLegend(HDC dc, int rl) {
    const Calculator& calc = TheCalculator;
    double d = 3 * lineHeight + radius;
    int x0 = static_cast<int>(std::sin(kPi / 4) * d);
    int y0 = static_cast<int>(std::cos(kPi / 4) * d);
    int gpsY = y0 + (rl / 3) * 7;
    bool glonass = calc.FirstGlonassSatellite() != 0;
    bool gps = calc.FirstGpsSatellite() != 0;
    // The samples carry the highest number of each system, and their index also selects the
    // matching colours.
    if (glonass) DrawSatelliteLabel(dc, x0, y0, kSatelliteCount - 1, rl);
    if (gps) DrawSatelliteLabel(dc, x0, gpsY, kFirstGlonassIndex - 1, rl);
    // This is set after the samples are drawn. TA_LEFT is zero and so also means top alignment,
    // which is why the names start half a line above the circle's centre.
    UINT alignBefore = SetTextAlign(dc, TA_LEFT);
    if (glonass) WriteText(dc, x0 + rl + charWidth, y0 + lineHeight / 2, GlonassLabel);
    if (gps) WriteText(dc, x0 + rl + charWidth, gpsY + lineHeight / 2, GpsLabel);
    SetTextAlign(dc, alignBefore);
}

}  // namespace vezlo
