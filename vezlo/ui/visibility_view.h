#pragma once
// TSatVisibilityWin, the "Satellite Visibility" view: one row per usable
// satellite under a heading row per system, a coloured bar wherever the
// satellite is visible from the current site, the time axis below, a
// vertical scroll bar when the rows do not fit, and a "Help" button in the
// bottom right corner. The mouse readout names the time and the satellite.
#include "time_diagram.h"

namespace vezlo {

// viewOptions bit: bars carry GLONASS frequency channels, not numbers.
constexpr unsigned kVisibilityFrequencyNumbers = 0x01;
constexpr int kGpsHeadingRow = -1;
constexpr int kGlonassHeadingRow = -2;
constexpr int kVisibilityRowLimit = 58;  // all satellites and both headings

struct VisibilityRow {
    int index;        // satellite index 0..55, or kGpsHeadingRow / kGlonassHeadingRow
    int colourIndex;  // k-th coloured satellite of the paint; -1: never visible, no colour
};

class TSatVisibilityWin : public TTimeDiagram {
public:
    TSatVisibilityWin(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar);
    ~TSatVisibilityWin() override;

    int TableKind() const override { return 2; }
    void SelectViewFont(HDC dc, int points = 0, int weight = 0, int escapement = 0, HFONT fontToUse = nullptr,
                        HFONT* savedFont = nullptr) override;
    void ComputeMargins() override;
    void SaveLayout(LayoutState& state) const override;
    void RestoreLayout(const LayoutState& state) override;
    void PrepareForPrint(HDC dc, int indent, RECT& rect) override;
    void ShowMouseReadout(UINT keys, POINT point) override;

    // Rebuilds the row table from the Calculator.
    void BuildRows();
    // Before a screen paint: font, margins, rows, and the scroll shift of
    // dc's origin; `rect` becomes the part of the rows to paint.
    void PreparePaint(HDC dc, RECT& rect);
    // The paint routine, on screen and on a page.
    void PaintBars(HDC dc, bool erase, const RECT& rect);

    // The base items, then a separator and the label switches.
    void AddPopupItems(HMENU menu) override;

    HWND ScrollBar() const { return scrollBar_; }
    HWND HelpButton() const { return helpButton_; }
    const VisibilityRow* Rows() const { return rows_; }

    int rowHeight = 0;    // lineHeight + 1
    int stepCount = 0;    // displayedSteps at the last row building
    int maxScroll = 0;    // largest scrollPos
    int scrollPos = 0;    // first row shown
    int rowCount = 0;
    int visibleRows = 0;  // rows the plot area holds, at least 1
    bool layoutFrozen = false;
    char readoutFormat[20];

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    const char* ClassName() const override { return "SatVisibilityWin"; }
    const char* IconName() const override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override { PaintBars(dc, erase, rect); }
    void EvSize(UINT sizeType, SIZE size) override;

    LRESULT EvPaint(WPARAM wParam, LPARAM lParam);
    LRESULT EvVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetFocus(WPARAM wParam, LPARAM lParam);
    void CmHelp();
    void CmShowFrequencyNumbers();
    void CmShowSatelliteNumbers();

private:
    void PlaceHelpButton();
    void PlaceScrollBar();
    void PaintRow(HDC dc, const VisibilityRow& row, int y);
    RECT PlotArea() const;

    VisibilityRow* rows_;
    HWND scrollBar_ = nullptr;
    HWND helpButton_ = nullptr;
    wincore::Font helpFont_;
};

}  // namespace vezlo
