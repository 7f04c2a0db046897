#pragma once
// TChartTool: the strip across the top of the DOP chart with one
// three-state check box per curve (commands 101 to 106), a "Help" button
// and the Ctrl+P/G/H/V/T/A keys. A click toggles its box and passes the
// command on to the chart; in 2D the HDOP and VDOP boxes are grey and
// indeterminate and ignore clicks.
#include <windows.h>

#include "gdi_objects.h"
#include "owl_window.h"

namespace vezlo {

class TChartWin;
class TButtonMy;

constexpr int kChartBoxCount = 6;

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
    int height = 0;  // pixels, box height + 2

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
    wincore::Font font_;
    HACCEL accelerators_ = nullptr;
};

}  // namespace vezlo
