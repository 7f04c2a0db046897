#pragma once
// TChartWin, the "DOP Plot" view: up to five DOP curves against a DOP scale
// on the left, the number of satellites used ("Availability") as a
// staircase against a scale on the right, a legend line above the plot and
// the time axis below. A tool strip across the top (TChartTool) switches
// the curves; in 2D HDOP and VDOP are neither computed nor drawn.
#include "time_diagram.h"

namespace vezlo {

class TChartTool;

// ChartOption bits of the chart's viewOptions.
constexpr unsigned kChartPdop = 0x01;
constexpr unsigned kChartGdop = 0x02;
constexpr unsigned kChartHdop = 0x04;  // 3D only
constexpr unsigned kChartVdop = 0x08;  // 3D only
constexpr unsigned kChartTdop = 0x10;
constexpr unsigned kChartAvailability = 0x20;
constexpr unsigned kChartGridOnDop = 0x40;
constexpr unsigned kChartGridOnAvailability = 0x80;
constexpr unsigned kChartInitialOptions = 0x161;

constexpr int kCurveCount = 5;
constexpr COLORREF kAvailabilityColour = RGB(0, 128, 0);
constexpr COLORREF kNoSolutionColour = RGB(128, 0, 0);
extern const COLORREF CurveColours[kCurveCount + 1];  // PDOP, GDOP, HDOP, VDOP, TDOP, availability
extern const int CurvePenStyles[5];

// Top of the DOP scale for the largest GDOP shown (>= 0): with the
// availability staircase floor * 2 + 1, else the ceiling; at most 20, at
// least 1 (a scale of 0 would have no finite pixel size).
float DopScaleMaximum(float largestGdop, bool availability);
// Label step of a value scale running to `max`: below 1 only on the left
// (DOP) scale, where small maxima get 0.2 (< 2) or 0.5 (< 3) with one
// decimal in `format`.
float ValueScaleStep(int max, bool leftSide, const char** format);

// The pen style of `curve` (0 PDOP .. 4 TDOP) under the ChartOption bits
// `options`: the k-th curve shown takes CurvePenStyles[k % 5]; -1 when the
// curve is not drawn (its bit is clear, or HDOP and VDOP in 2D).
int CurvePenStyle(unsigned options, bool threeD, int curve);

class TChartWin : public TTimeDiagram {
public:
    TChartWin(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar);

    int TableKind() const override { return 0; }
    void ComputeMargins() override;
    void SaveLayout(LayoutState& state) const override;
    void RestoreLayout(const LayoutState& state) override;
    void ShowMouseReadout(UINT keys, POINT point) override;
    void AddPopupItems(HMENU menu) override;
    // The paint routine, on screen and on a page.
    void DrawChart(HDC dc);
    TChartTool* Strip() const { return toolStrip; }

    int stepCount = 0;
    float dopMax = 0.0f;
    int svMax = 0;
    float yScale = 0.0f;  // logical units per scale unit, negative (the y axis points up)
    char curveNames[kCurveCount + 1][10];
    char availabilityTitle[30];
    char readoutFormat[20];
    int penWidth = 2;
    TChartTool* toolStrip = nullptr;

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    const char* ClassName() const override { return "ChartWin"; }
    const char* IconName() const override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override { DrawChart(dc); }
    void EvSize(UINT sizeType, SIZE size) override;

    LRESULT EvKeyDown(WPARAM wParam, LPARAM lParam);
    void CmHelp();
    void CmCurve(unsigned bit);
    void CmCurvePdop() { CmCurve(kChartPdop); }
    void CmCurveGdop() { CmCurve(kChartGdop); }
    void CmCurveHdop() { CmCurve(kChartHdop); }
    void CmCurveVdop() { CmCurve(kChartVdop); }
    void CmCurveTdop() { CmCurve(kChartTdop); }
    void CmCurveAvailability();
    void CmGridOnDop();
    void CmGridOnAvailability();

private:
    void DrawLegend(HDC dc);
    void DrawLegendEntry(HDC dc, int curve, int penStyle, int& x, int y);
    void DrawAxes(HDC dc);
    void DrawValueScale(HDC dc, int max, int x, bool gridLines, bool rightSide);
    void DrawDopCurve(HDC dc, COLORREF colour, int penStyle, const float* values);
    void DrawAvailabilityCurve(HDC dc, COLORREF colour, const int* counts);
};

}  // namespace vezlo
