/*
 * Draws DOP curves and a satellite-count staircase in one frame from the arrays of TheCalculator.
 * Each paint works out both maxima and the plot size, draws the legend in client coordinates, then
 * moves the origin to the plot's lower left corner for axes and curves. Heights are negative
 * there, and yScale switches between the DOP and the satellite scale, so a step that uses it
 * depends on the last one set. Curve and grid commands change bits of viewOptions; the tool strip
 * reads the same bits, and its height goes into the top margin.
 */
#include "dop_chart_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dop_tool_strip.h"
#include "owl_application.h"
#include "owl_help.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

namespace vezlo {

// Index k is also bit k of viewOptions and entry k of CurveValues, so the curves must keep one
// order everywhere. The extra last entry colours the staircase.
const COLORREF CurveColours[kCurveCount + 1] = {RGB(255, 0, 0),   RGB(0, 0, 255), RGB(0, 255, 255),
                                                RGB(255, 0, 255), RGB(0, 0, 0),   kAvailabilityColour};
const int CurvePenStyles[5] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};

namespace {
constexpr float kDopScaleLimit = 20.0f;
constexpr int kLowestY = -10000;  // logical units: curve points above the plot are held here

const owl::THelpContext kChartHelp[] = {
    {HELP_DOP_VIEW, 0, IDC_VIEW_HELP},   {HELP_DOP_VIEW, 0, CM_CURVE_PDOP}, {HELP_DOP_VIEW, 0, CM_CURVE_GDOP},
    {HELP_DOP_VIEW, 0, CM_CURVE_HDOP},   {HELP_DOP_VIEW, 0, CM_CURVE_VDOP}, {HELP_DOP_VIEW, 0, CM_CURVE_TDOP},
    {HELP_DOP_VIEW, 0, CM_CURVE_AVAIL},  {0, 0, 0},
};

owl::THelpFileManager* HelpManager() { return dynamic_cast<owl::THelpFileManager*>(owl::TApplication::Current()); }

void WriteText(HDC dc, int x, int y, const char* text) {
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

const float* CurveValues(const Calculator& calc, int curve) {
    const float* values[kCurveCount] = {calc.pdop, calc.gdop, calc.hdop, calc.vdop, calc.tdop};
    return values[curve];
}
}  // namespace

// Counts the drawn curves before `curve`. With PDOP, HDOP and TDOP on (0x15), TDOP is third in 3D
// and gets CurvePenStyles[2]; in 2D HDOP drops out and TDOP gets CurvePenStyles[1].
int CurvePenStyle(unsigned options, bool threeD, int curve) {
    int shown = 0;
    for (int k = 0; k < kCurveCount; ++k) {
        bool drawn = (options & (1u << k)) && (threeD || (k != 2 && k != 3));
        if (!drawn) continue;
        if (k == curve) return CurvePenStyles[shown % 5];
        ++shown;
    }
    return -1;
}

// Doubling keeps the DOP curves roughly in the lower half of the plot. A largest GDOP of 3.4 gives
// 3 * 2 + 1 = 7 with availability and 4 without; 12.5 with availability gives 25, cut to 20.
float DopScaleMaximum(float largestGdop, bool availability) {
    float top = availability ? std::floor(largestGdop) * 2 + 1 : std::ceil(largestGdop);
    return std::max(1.0f, std::min(top, kDopScaleLimit));
}

float ValueScaleStep(int max, bool leftSide, const char** format) {
    *format = "%2.0f";
    if (!leftSide || max >= 3) return 1.0f;
    *format = "%3.1f";
    return max < 2 ? 0.2f : 0.5f;
}

TChartWin::TChartWin(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar)
    : TTimeDiagram(client, title, statusBar) {
    viewOptions = kChartInitialOptions;
    // Relies on the name strings having consecutive resource ids. The last one names no curve:
    // DrawAxes writes it beside the left scale.
    for (int k = 0; k <= kCurveCount; ++k) {
        BoundedCopy(curveNames[k], LoadResourceText(IDS_CURVE_PDOP + k), sizeof curveNames[k]);
    }
    BoundedCopy(availabilityTitle, LoadResourceText(IDS_AVAILABILITY), sizeof availabilityTitle);
    BoundedCopy(readoutFormat, LoadResourceText(IDS_DOP_READOUT), sizeof readoutFormat);
    toolStrip = new TChartTool(this);
    toolStrip->SetDeleteOnDestroy(true);  // goes with the view's window
}

const char* TChartWin::IconName() const { return IDI_DOP_PLOT; }

const owl::TResponseTableBase& TChartWin::Table() {
    using T = owl::TResponseTable<TChartWin>;
    static const T table(&TTimeDiagram::Table(), {
        T::Message(WM_KEYDOWN, &TChartWin::EvKeyDown),
        T::Command(IDC_VIEW_HELP, &TChartWin::CmHelp),
        T::Command(CM_CURVE_PDOP, &TChartWin::CmCurvePdop),
        T::Command(CM_CURVE_GDOP, &TChartWin::CmCurveGdop),
        T::Command(CM_CURVE_HDOP, &TChartWin::CmCurveHdop),
        T::Command(CM_CURVE_VDOP, &TChartWin::CmCurveVdop),
        T::Command(CM_CURVE_TDOP, &TChartWin::CmCurveTdop),
        T::Command(CM_CURVE_AVAIL, &TChartWin::CmCurveAvailability),
        T::Notify(CM_CURVE_PDOP, BN_CLICKED, &TChartWin::CmCurvePdop),
        T::Notify(CM_CURVE_GDOP, BN_CLICKED, &TChartWin::CmCurveGdop),
        T::Notify(CM_CURVE_HDOP, BN_CLICKED, &TChartWin::CmCurveHdop),
        T::Notify(CM_CURVE_VDOP, BN_CLICKED, &TChartWin::CmCurveVdop),
        T::Notify(CM_CURVE_TDOP, BN_CLICKED, &TChartWin::CmCurveTdop),
        T::Notify(CM_CURVE_AVAIL, BN_CLICKED, &TChartWin::CmCurveAvailability),
        T::Command(CM_GRID_DOP, &TChartWin::CmGridOnDop),
        T::Command(CM_GRID_AVAIL, &TChartWin::CmGridOnAvailability),
    });
    return table;
}

void TChartWin::SetupWindow() {
    TTimeDiagram::SetupWindow();
    // Create comes before LayOut, which does nothing until the strip has its window and controls;
    // LayOut in turn sets the height that MoveWindow uses.
    toolStrip->Create();
    if (owl::THelpFileManager* help = HelpManager()) help->AddHelpContexts(GetHandle(), kChartHelp);
    toolStrip->LayOut(clientWidth);
    MoveWindow(toolStrip->GetHandle(), 0, 0, clientWidth, toolStrip->height, TRUE);
}

void TChartWin::CleanupWindow() {
    if (owl::THelpFileManager* help = HelpManager()) help->RemoveHelpContexts(GetHandle());
    TTimeDiagram::CleanupWindow();
}

void TChartWin::EvSize(UINT sizeType, SIZE size) {
    // The strip's rows first: the repaint below leaves room for them.
    if (toolStrip && toolStrip->GetHandle()) toolStrip->LayOut(size.cx);
    TTimeDiagram::EvSize(sizeType, size);
    if (toolStrip && toolStrip->GetHandle()) {
        MoveWindow(toolStrip->GetHandle(), 0, 0, clientWidth, toolStrip->height, TRUE);
    }
}

LRESULT TChartWin::EvKeyDown(WPARAM wParam, LPARAM lParam) {
    if (toolStrip && toolStrip->TranslateKey(GetHandle(), WM_KEYDOWN, wParam, lParam)) return 0;
    return DefProc(WM_KEYDOWN, wParam, lParam);
}

void TChartWin::ComputeMargins() {
    bottomMargin = 5 * lineHeight;
    leftMargin = rightMargin = 8 * charWidth;
    // The legend sits two lines above the plot, within these three. The strip's height is added
    // because the strip covers the top of the client area.
    topMargin = 3 * lineHeight + (toolStrip ? toolStrip->height : 0);
}

void TChartWin::SaveLayout(LayoutState& state) const {
    TTimeDiagram::SaveLayout(state);
    // yScale is saved with the layout because each DrawChart overwrites it and the mouse readout
    // divides by it.
    state.viewReals[0] = yScale;
}

void TChartWin::RestoreLayout(const LayoutState& state) {
    TTimeDiagram::RestoreLayout(state);
    yScale = static_cast<float>(state.viewReals[0]);
}

void TChartWin::DrawChart(HDC dc) {
    const Calculator& calc = TheCalculator;
    stepCount = calc.displayedSteps;
    bool threeD = calc.mode2D == 0;
    bool availability = (viewOptions & kChartAvailability) != 0;
    bool haveData = calc.gdop && calc.svCount && stepCount > 0;
    float largest = 0.0f;
    int mostUsed = 0;
    for (int i = 0; haveData && i < stepCount; ++i) {
        // GDOP alone sets the scale: it combines PDOP and TDOP as a root of squares, so neither
        // rises above it.
        largest = std::max(largest, calc.gdop[calc.firstStep + i]);
        mostUsed = std::max(mostUsed, calc.svCount[calc.firstStep + i]);
    }
    dopMax = DopScaleMaximum(largest, availability);
    // One more than the peak leaves room above the staircase and keeps the divisor from being
    // zero.
    svMax = mostUsed + 1;

    if (!currentFont) {
        SelectViewFont(dc);
        ComputeMargins();
    }
    int modeBefore = SetBkMode(dc, TRANSPARENT);
    COLORREF colourBefore = SetTextColor(dc, textColour);
    UINT alignBefore = GetTextAlign(dc);
    // 0.02 inch rounded to whole pixels: 96 dpi gives 1.92, so 2; 600 dpi gives 12.
    penWidth = static_cast<int>(std::floor(GetDeviceCaps(dc, LOGPIXELSX) * 0.02 + 0.5));

    POINT o = {};
    GetViewportOrgEx(dc, &o);
    plotWidth = std::max(0, clientWidth - static_cast<int>(o.x) - leftMargin - rightMargin);
    // Zero or negative, because y grows downwards and the plot rises from its lower edge. With the
    // origin at 0, a client height of 400 and margins of 80 and 80 give -240.
    plotHeight = std::min(0, static_cast<int>(o.y) + topMargin + bottomMargin - clientHeight);
    // One displayed epoch has no span: its point sits on the left edge.
    pixelsPerStep = stepCount > 1 ? static_cast<float>(plotWidth) / (stepCount - 1) : 0.0f;
    yScale = plotHeight / dopMax;
    plotHeight = static_cast<int>(dopMax * yScale);

    // The legend takes client coordinates, so it has to be drawn before the origin moves.
    DrawLegend(dc);
    SetViewportOrgEx(dc, o.x + leftMargin, o.y + clientHeight - bottomMargin, nullptr);
    DrawAxes(dc);

    // Clip regions are in device units and ignore the viewport origin, so the offsets are added
    // again. The region cuts off what rises above the scale, such as a DOP over 20.
    wincore::Region clip(CreateRectRgn(o.x + leftMargin, o.y + clientHeight + plotHeight - bottomMargin,
                                       o.x + leftMargin + plotWidth, o.y + clientHeight - bottomMargin));
    SelectClipRgn(dc, clip.Get());
    if (haveData && availability) {
        yScale = static_cast<float>(plotHeight) / svMax;
        DrawAvailabilityCurve(dc, CurveColours[kCurveCount], calc.svCount + calc.firstStep);
    }
    // Back to the DOP scale, which also has to be the last one set: ShowMouseReadout uses it
    // between paints.
    yScale = plotHeight / dopMax;
    for (int curve = 0; curve < kCurveCount; ++curve) {
        int style = CurvePenStyle(viewOptions, threeD, curve);
        const float* values = CurveValues(calc, curve);
        if (style >= 0 && haveData && values) DrawDopCurve(dc, CurveColours[curve], style, values + calc.firstStep);
    }
    SelectClipRgn(dc, nullptr);
    SetViewportOrgEx(dc, o.x, o.y, nullptr);

    if (toolStrip) {
        if (threeD) toolStrip->Enable3DBoxes();
        else toolStrip->Disable3DBoxes();
    }
    SetTextAlign(dc, alignBefore);
    SetTextColor(dc, colourBefore);
    SetBkMode(dc, modeBefore);
    ReleaseViewFont(dc);
    painted = true;
}

void TChartWin::DrawLegend(HDC dc) {
    bool threeD = TheCalculator.mode2D == 0;
    int e = 0;
    // Estimates the legend's width at 12 characters an entry: 8 for line and gaps, 4 for a name.
    // Three curves make 36, so the legend starts 18 character widths left of the middle.
    for (int curve = 0; curve < 4; ++curve) {
        if (CurvePenStyle(viewOptions, threeD, curve) >= 0) e += 12;
    }
    if (viewOptions & kChartTdop) e += 12;
    int x = clientWidth / 2 - (e / 2) * charWidth;
    int y = clientHeight + plotHeight - bottomMargin - 2 * lineHeight;
    HFONT viewFont = nullptr;
    SelectViewFont(dc, 0, FW_BOLD, 0, nullptr, &viewFont);
    for (int curve = 0; curve < kCurveCount; ++curve) {
        int style = CurvePenStyle(viewOptions, threeD, curve);
        if (style >= 0) DrawLegendEntry(dc, curve, style, x, y);
    }
    SelectViewFont(dc, 0, 0, 0, viewFont);
}

void TChartWin::DrawLegendEntry(HDC dc, int curve, int penStyle, int& x, int y) {
    wincore::Pen pen(CreatePen(penStyle, penWidth, CurveColours[curve]));
    HGDIOBJ before = SelectObject(dc, pen.Get());
    DrawLine(dc, x, y + lineHeight / 2, x + 4 * charWidth, y + lineHeight / 2);
    SelectObject(dc, before);
    const char* name = curveNames[curve];
    WriteText(dc, x + 5 * charWidth, y, name);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, name, static_cast<int>(std::strlen(name)), &extent);
    x += 8 * charWidth + extent.cx;
}

void TChartWin::DrawAxes(HDC dc) {
    bool grid = (viewOptions & kViewOptionGrid) != 0;
    bool availability = (viewOptions & kChartAvailability) != 0;
    SetTextAlign(dc, TA_BOTTOM | TA_RIGHT);
    yScale = plotHeight / dopMax;
    DrawValueScale(dc, static_cast<int>(dopMax), 0, grid && (viewOptions & kChartGridOnDop), false);
    if (availability) {
        SetTextAlign(dc, TA_BOTTOM);
        // Leaves yScale on the satellite scale; DrawChart sets it again before drawing either kind
        // of curve.
        yScale = static_cast<float>(plotHeight) / svMax;
        DrawValueScale(dc, svMax, plotWidth, grid && (viewOptions & kChartGridOnAvailability), true);
    }
    HFONT viewFont = nullptr;
    SelectViewFont(dc, 0, FW_BOLD, 900, nullptr, &viewFont);
    SetTextColor(dc, textColour);
    SetTextAlign(dc, TA_BASELINE | TA_CENTER);
    WriteText(dc, -5 * charWidth, plotHeight / 2, curveNames[kCurveCount]);
    if (availability) {
        SetTextColor(dc, CurveColours[kCurveCount]);
        SetTextAlign(dc, TA_CENTER);
        WriteText(dc, 4 * charWidth + plotWidth, plotHeight / 2, availabilityTitle);
        SetTextColor(dc, textColour);
    }
    SelectViewFont(dc, 0, 0, 0, viewFont);
    DrawTimeAxis(dc, 0, grid, false);
    DrawLine(dc, 0, plotHeight, 0, 0);
    LineTo(dc, plotWidth, 0);
    LineTo(dc, plotWidth, plotHeight);
    LineTo(dc, 0, plotHeight);
}

void TChartWin::DrawValueScale(HDC dc, int max, int x, bool gridLines, bool rightSide) {
    const char* format = nullptr;
    float step = ValueScaleStep(max, x == 0, &format);
    // The negative tick turns the marks to the right, so x - tick lies outside the plot on both
    // sides.
    int tick = rightSide ? -charWidth : charWidth;
    wincore::Pen grey(CreatePen(PS_SOLID, 1, kGridGrey));
    int lastY = lineHeight;
    char label[16];
    for (float v = 0.0f; v <= max; v += step) {
        int y = static_cast<int>(v * yScale);
        if (lastY - y < lineHeight) continue;
        DrawLine(dc, x, y, x - tick, y);
        std::snprintf(label, sizeof label, format, v);
        WriteText(dc, x - tick, y + lineHeight / 2, label);
        if (gridLines && v > 0 && v < max) {
            HGDIOBJ before = SelectObject(dc, grey.Get());
            DrawLine(dc, 0, y, plotWidth, y);
            SelectObject(dc, before);
        }
        lastY = y;
    }
}

void TChartWin::DrawDopCurve(HDC dc, COLORREF colour, int penStyle, const float* values) {
    wincore::Pen pen(CreatePen(penStyle, penWidth, colour));
    HGDIOBJ before = SelectObject(dc, pen.Get());
    bool interrupted = true;
    for (int i = 0; i < stepCount; ++i) {
        // Zero marks an epoch without a value: the line stops there and starts anew at the next
        // value.
        if (values[i] == 0.0f) {
            interrupted = true;
            continue;
        }
        // yScale is negative, so the larger number is the lower point: a DOP of 1000 at -12 per
        // unit would be -12000 and is held at -10000, far above the clip region.
        int y = static_cast<int>(std::max(values[i] * yScale, static_cast<float>(kLowestY)));
        int x = static_cast<int>(i * pixelsPerStep);
        if (interrupted) {
            MoveToEx(dc, x, y, nullptr);
            // A lone point (one epoch, or one between gaps) still shows.
            if (stepCount == 1) LineTo(dc, x + 1, y);
        } else {
            LineTo(dc, x, y);
        }
        interrupted = false;
    }
    SelectObject(dc, before);
}

// Each count holds from its epoch to the next. Counts 7, 8, 8 draw level at 7 to the second epoch,
// up to 8 there, then level to the third, where the loop stops. counts[0] is read without a test,
// so there must be at least one epoch, which haveData in DrawChart ensures.
void TChartWin::DrawAvailabilityCurve(HDC dc, COLORREF colour, const int* counts) {
    const int* valid = TheCalculator.dopValid ? TheCalculator.dopValid + TheCalculator.firstStep : nullptr;
    wincore::Pen good(CreatePen(PS_SOLID, penWidth, colour));
    wincore::Pen bad(CreatePen(PS_SOLID, penWidth, kNoSolutionColour));
    auto penOf = [&](int epoch) { return (valid && valid[epoch] == 0) ? bad.Get() : good.Get(); };
    HGDIOBJ before = SelectObject(dc, penOf(0));
    MoveToEx(dc, 0, static_cast<int>(counts[0] * yScale), nullptr);
    if (stepCount == 1) LineTo(dc, 1, static_cast<int>(counts[0] * yScale));
    for (int i = 1; i < stepCount; ++i) {
        SelectObject(dc, penOf(i - 1));
        LineTo(dc, static_cast<int>(i * pixelsPerStep), static_cast<int>(counts[i - 1] * yScale));
        if (i == stepCount - 1) break;
        SelectObject(dc, penOf(i));
        LineTo(dc, static_cast<int>(i * pixelsPerStep), static_cast<int>(counts[i] * yScale));
    }
    SelectObject(dc, before);
}

void TChartWin::ShowMouseReadout(UINT keys, POINT point) {
    if (!painted) return;
    // Distance from the plot's lower edge, negative upwards. With a top margin of 80 and a
    // plotHeight of -240, y = 200 gives -120, which at -12 per unit reads 10.
    float v = static_cast<float>(point.y - topMargin + plotHeight);
    if (v > 0 || v < plotHeight) {
        ClearReadouts();
        return;
    }
    TTimeDiagram::ShowMouseReadout(keys, point);
    char text[32];
    // The format comes from the resources and has to hold exactly one floating-point conversion.
    std::snprintf(text, sizeof text, readoutFormat, yScale != 0.0f ? v / yScale : 0.0f);
    SetReadout(2, text);
}

void TChartWin::AddPopupItems(HMENU menu) {
    TTimeDiagram::AddPopupItems(menu);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | ((viewOptions & kChartGridOnDop) ? MF_CHECKED : MF_UNCHECKED), CM_GRID_DOP,
                LoadResourceText(IDS_MENU_GRID_DOP));
    AppendMenuA(menu, MF_STRING | ((viewOptions & kChartGridOnAvailability) ? MF_CHECKED : MF_UNCHECKED),
                CM_GRID_AVAIL, LoadResourceText(IDS_MENU_GRID_AVAIL));
}

void TChartWin::CmHelp() {
    if (owl::THelpFileManager* help = HelpManager()) help->ActivateHelp(GetHandle(), HELP_DOP_VIEW);
}

void TChartWin::CmCurve(unsigned bit) {
    viewOptions ^= bit;
    Redraw();
}

void TChartWin::CmCurveAvailability() {
    viewOptions ^= kChartAvailability;
    // Without the staircase there is no right scale to carry grid lines, so the grid moves to the
    // DOP scale: 0x1A1 becomes 0x181, then 0x141.
    if (!(viewOptions & kChartAvailability) && (viewOptions & kChartGridOnAvailability)) {
        viewOptions = (viewOptions & ~kChartGridOnAvailability) | kChartGridOnDop;
    }
    Redraw();
}

void TChartWin::CmGridOnDop() {
    // The two grid bits exclude each other. The choice is kept while the grid is off and then
    // needs no repaint.
    viewOptions = (viewOptions & ~(kChartGridOnDop | kChartGridOnAvailability)) | kChartGridOnDop;
    if (viewOptions & kViewOptionGrid) Redraw();
}

void TChartWin::CmGridOnAvailability() {
    viewOptions = (viewOptions & ~(kChartGridOnDop | kChartGridOnAvailability)) | kChartGridOnAvailability;
    if (viewOptions & kViewOptionGrid) Redraw();
}

}  // namespace vezlo
