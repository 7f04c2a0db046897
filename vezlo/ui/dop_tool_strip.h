#pragma once
// TChartTool: the strip across the top of the DOP chart with one
// three-state check box per curve (commands 101 to 106), a "Help" button
// and the Ctrl+P/G/H/V/T/A keys. A click toggles its box and passes the
// command on to the chart; in 2D the HDOP and VDOP boxes are grey and
// indeterminate and ignore clicks. The controls keep their fixed places
// while the view is wide enough and wrap into further rows when it is not.
#include <windows.h>

#include "gdi_objects.h"
#include "owl_window.h"

namespace vezlo {

class TChartWin;
class TButtonMy;

constexpr int kChartBoxCount = 6;
constexpr int kChartStripControls = kChartBoxCount + 1;  // the boxes, then Help

// Places (strip client pixels) of the strip's controls, boxes 0..5 then
// Help, and the number of rows they take.
struct ChartStripLayout {
    RECT controls[kChartStripControls];
    int rows;
};

// The layout for a strip `width` pixels wide, in a font of average
// character width `cw`, with rows `rowHeight` pixels high: the fixed places
// (boxes 14 cw wide from 2 cw on, 14 cw apart, Availability at 72 cw, Help
// 7 cw wide at 86 cw) while Help's right edge fits; else each control as
// wide as `needed` says (pixels), from 2 cw on and cw apart, a new row
// beginning wherever the next control would cross the right edge.
ChartStripLayout LayOutChartStrip(int width, int cw, int rowHeight, const int needed[kChartStripControls]);

class TChartTool : public owl::TWindow {
public:
    explicit TChartTool(TChartWin* chart);
    ~TChartTool() override;

    // HDOP and VDOP boxes back from the indeterminate state: checked as the
    // chart's bits say, enabled.
    void Enable3DBoxes();
    // HDOP and VDOP boxes indeterminate and disabled.
    void Disable3DBoxes();
    // A Ctrl key of the strip's accelerators pressed in the chart: true
    // when it was one of them (its command then ran as a click).
    bool TranslateKey(HWND from, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Box(int k) const { return boxes_[k]; }
    HWND HelpButton() const;
    // Places the controls for a strip `width` pixels wide (LayOutChartStrip)
    // and sets `height` to the rows they take.
    void LayOut(int width);
    int height = 0;  // pixels, the rows of boxes + 2

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    const char* ClassName() const override { return "ChartTool"; }
    void SetupWindow() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override;

    void Click(int k);
    void CmPdop() { Click(0); }
    void CmGdop() { Click(1); }
    void CmHdop() { Click(2); }
    void CmVdop() { Click(3); }
    void CmTdop() { Click(4); }
    void CmAvailability() { Click(5); }
    void CmHelp();

private:
    TChartWin* chart_;
    TButtonMy* help_ = nullptr;
    HWND boxes_[kChartBoxCount] = {};
    int charWidth_ = 0;  // average character width of font_, pixels
    int rowHeight_ = 0;  // box height, pixels
    int needed_[kChartStripControls] = {};  // each control's width where the strip wraps, pixels
    wincore::Font font_;
    HACCEL accelerators_ = nullptr;
};

}  // namespace vezlo
