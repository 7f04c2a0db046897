#pragma once
// TTimeDiagram: a plot view over the displayed epochs with the time axis
// below the plot area: hour and sub-hour labels as the room allows, ticks,
// vertical grid lines, the "LOCAL TIME" caption, and the local time under
// the mouse in status-bar gadget 1. The visibility view and the DOP chart
// derive from it.
#include "plot_view_base.h"

namespace vezlo {

// Bits of the time axis's label mode.
constexpr int kLabelEveryEpoch = 1;
constexpr int kLabelHalfHours = 2;
constexpr int kLabelQuarterHours = 4;

// The label mode for `stepSeconds` (> 0) between epochs, `perStep` pixels
// between them (plotWidth / epochs, integer) and a line of `lineHeight`
// pixels: 0 labels full hours only, written across; otherwise the labels
// stand upright and the bits say which epochs get one.
int TimeAxisLabelMode(int stepSeconds, int perStep, int lineHeight);

// "%02d:%02d" of the local time of day under plot x `dx` (pixels right of
// the plot's left edge, >= 0): the epoch left of it.
void TimeReadoutText(char* text, int size, int intervalStartSeconds, int stepSeconds, float pixelsPerStep, int dx);

class TTimeDiagram : public TBaseMDIChild {
public:
    TTimeDiagram(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar);

    // The axis with its top at device y (in dc's current origin): grid
    // lines through the plot when `grid`; no ticks or labels with
    // `noLabels` (grid lines still). Reads plotWidth, plotHeight and
    // pixelsPerStep as the view's paint set them.
    void DrawTimeAxis(HDC dc, int y, bool grid, bool noLabels);
    // Empties status-bar gadgets 1 and 2.
    void ClearReadouts();
    void ComputeMargins() override;
    void SaveLayout(LayoutState& state) const override;
    void RestoreLayout(const LayoutState& state) override;
    // The time readout of a mouse position in client coordinates.
    virtual void ShowMouseReadout(UINT keys, POINT point);

    int plotWidth = 0;           // pixels
    int plotHeight = 0;          // pixels; negative where the y axis points up
    float pixelsPerStep = 0.0f;  // pixels between two displayed epochs

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    LRESULT EvMouseMove(WPARAM wParam, LPARAM lParam);
    void SetReadout(int gadget, const char* text);
};

}  // namespace vezlo
