#pragma once
// TSkyPlotWin, the "Sky Plot" view: the sky of the current site as a polar
// plot (zenith at the centre, horizon on the circle, north up), the sky
// below the elevation cut-off hatched, azimuth spokes and elevation rings,
// the site's obstruction outlines, and the track of every usable satellite
// over the displayed epochs in its satellite colour, labelled with its
// number at its latest epoch. Drawn in MM_LOMETRIC (0.1 mm, y upwards) so
// that the screen and a printed page show the same plot.
#include "plot_view_base.h"

namespace vezlo {

constexpr COLORREF kGpsLabelFill = RGB(255, 255, 0);
constexpr COLORREF kGpsLabelText = RGB(0, 0, 0);
constexpr COLORREF kGlonassLabelFill = RGB(0, 0, 128);
constexpr COLORREF kGlonassLabelText = RGB(255, 255, 255);
constexpr COLORREF kCutOffRed = RGB(128, 0, 0);

class TSkyPlotWin : public TBaseMDIChild {
public:
    TSkyPlotWin(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar);
    ~TSkyPlotWin() override;

    int TableKind() const override { return 1; }
    void ComputeMargins() override;
    void SaveLayout(LayoutState& state) const override;
    void RestoreLayout(const LayoutState& state) override;
    void PrepareForPrint(HDC dc, int indent, RECT& rect) override;
    void AddPopupItems(HMENU menu) override;

    // The paint routine, on screen and on a page: the plot centred in the
    // part of the drawing area right of and below dc's viewport origin.
    void DrawTracks(HDC dc);
    // Status-bar readout of the direction under a client point.
    void ShowMouseReadout(POINT point);

    HWND HelpButton() const { return helpButton_; }

    int radius = 0;     // horizon radius, 0.1 mm
    int gridStep = 30;  // degrees between spokes and rings: 30 or 10
    char readoutFormat[30];

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    const char* ClassName() const override { return "SkyPlotWin"; }
    const char* IconName() const override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override { DrawTracks(dc); }

    LRESULT EvPaint(WPARAM wParam, LPARAM lParam);
    LRESULT EvMouseMove(WPARAM wParam, LPARAM lParam);
    void CmHelp();
    void CmGrid10();
    void CmGrid30();

private:
    void SetGridStep(int step);
    // The largest horizon radius (0.1 mm) that leaves the azimuth labels,
    // the compass letters and the legend inside a drawing area reaching
    // halfWidth and halfHeight from the plot's centre; at least 0.
    int RadiusLeavingRoom(HDC dc, int halfWidth, int halfHeight, int labelRadius) const;
    void DrawGrid(HDC dc);
    void DrawLegend(HDC dc, int labelRadius);
    void DrawSatelliteLabel(HDC dc, int x, int y, int index, int r);
    void DrawTrack(HDC dc, int index, int labelRadius, int& colourCounter);

    HWND helpButton_ = nullptr;
    wincore::Font helpFont_;
    wincore::Brush gpsFill_;
    wincore::Brush glonassFill_;
};

}  // namespace vezlo
