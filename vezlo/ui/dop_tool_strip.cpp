/*
 * Creates six three-state boxes and a Help button, measures their texts once in a bold font, and
 * lays them out again for each width. A click changes the box and then sends the matching command
 * to the chart, which owns viewOptions and flips the option bit; the strip keeps no copy of the
 * options. Layout sets `height`, which the chart reads to size the strip and its own top margin,
 * so LayOut must run before either.
 */
#include "dop_tool_strip.h"

#include <string>

#include "dop_chart_view.h"
#include "numeric_edits.h"
#include "owl_application.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
// Box k, string k, command CM_CURVE_PDOP + k and bit k of the chart's viewOptions go together, so
// this order must match them.
const int kBoxTexts[kChartBoxCount] = {IDS_BOX_PDOP, IDS_BOX_GDOP, IDS_BOX_HDOP,
                                       IDS_BOX_VDOP, IDS_BOX_TDOP, IDS_BOX_AVAIL};
constexpr int kHdopBox = 2;
constexpr int kVdopBox = 3;
constexpr int kHelpControl = kChartBoxCount;

// The fixed places, in average character widths: x of each control and
// the widths of a box and of Help.
constexpr int kFixedX[kChartStripControls] = {2, 16, 30, 44, 58, 72, 86};
constexpr int kFixedBoxWidth = 14;
constexpr int kFixedHelpWidth = 7;

// Help sits one pixel lower and four pixels shorter than the boxes of its row.
RECT ControlRect(int k, int x, int rowTop, int width, int rowHeight) {
    if (k == kHelpControl) return RECT{x, rowTop + 1, x + width, rowTop + 1 + rowHeight - 4};
    return RECT{x, rowTop, x + width, rowTop + rowHeight};
}

// The width `text` takes in the font selected into `dc`, '&' marks left out.
int TextWidth(HDC dc, const char* text) {
    std::string shown;
    for (const char* c = text; *c; ++c)
        if (*c != '&') shown += *c;
    SIZE size = {};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    return size.cx;
}
}  // namespace

// The fixed places are used when all of them fit: (86 + 7) * 7 = 651 pixels at a character width
// of 7. Otherwise the controls flow into rows at their needed widths. With a width of 300, boxes
// of 90 and Help of 50, the third box ends at 298, so the rows hold three boxes, three boxes and
// Help.
ChartStripLayout LayOutChartStrip(int width, int cw, int rowHeight, const int needed[kChartStripControls]) {
    ChartStripLayout layout = {};
    layout.rows = 1;
    if ((kFixedX[kHelpControl] + kFixedHelpWidth) * cw <= width) {
        for (int k = 0; k < kChartStripControls; ++k) {
            const int w = (k == kHelpControl ? kFixedHelpWidth : kFixedBoxWidth) * cw;
            layout.controls[k] = ControlRect(k, kFixedX[k] * cw, 1, w, rowHeight);
        }
        return layout;
    }
    const int left = 2 * cw;
    int x = left;
    int rowTop = 1;
    for (int k = 0; k < kChartStripControls; ++k) {
        // A control at the left edge does not wrap, so one wider than the strip takes a row to
        // itself with no empty row before it.
        if (x > left && x + needed[k] > width) {
            x = left;
            rowTop += rowHeight;
            ++layout.rows;
        }
        layout.controls[k] = ControlRect(k, x, rowTop, needed[k], rowHeight);
        x += needed[k] + cw;
    }
    return layout;
}

TChartTool::TChartTool(TChartWin* chart) : owl::TWindow(chart), chart_(chart) {
    Attr.style = WS_CHILD | WS_VISIBLE;
    Attr.x = Attr.y = Attr.w = Attr.h = 0;
}

TChartTool::~TChartTool() { delete help_; }

const owl::TResponseTableBase& TChartTool::Table() {
    using T = owl::TResponseTable<TChartTool>;
    static const T table(&owl::TWindow::Table(), {
        T::Command(CM_CURVE_PDOP, &TChartTool::CmPdop),
        T::Command(CM_CURVE_GDOP, &TChartTool::CmGdop),
        T::Command(CM_CURVE_HDOP, &TChartTool::CmHdop),
        T::Command(CM_CURVE_VDOP, &TChartTool::CmVdop),
        T::Command(CM_CURVE_TDOP, &TChartTool::CmTdop),
        T::Command(CM_CURVE_AVAIL, &TChartTool::CmAvailability),
        T::Command(IDC_VIEW_HELP, &TChartTool::CmHelp),
        T::Notify(CM_CURVE_PDOP, BN_CLICKED, &TChartTool::CmPdop),
        T::Notify(CM_CURVE_GDOP, BN_CLICKED, &TChartTool::CmGdop),
        T::Notify(CM_CURVE_HDOP, BN_CLICKED, &TChartTool::CmHdop),
        T::Notify(CM_CURVE_VDOP, BN_CLICKED, &TChartTool::CmVdop),
        T::Notify(CM_CURVE_TDOP, BN_CLICKED, &TChartTool::CmTdop),
        T::Notify(CM_CURVE_AVAIL, BN_CLICKED, &TChartTool::CmAvailability),
        T::Notify(IDC_VIEW_HELP, BN_CLICKED, &TChartTool::CmHelp),
    });
    return table;
}

HWND TChartTool::HelpButton() const { return help_ ? help_->GetHandle() : nullptr; }

void TChartTool::SetupWindow() {
    owl::TWindow::SetupWindow();
    SetClassLongPtrA(GetHandle(), GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(LTGRAY_BRUSH)));
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HDC screen = GetDC(GetHandle());
    LOGFONTA logFont = {};
    // A positive height is the cell height: 8 points at 96 dpi are 10.67, rounded to 11 pixels.
    logFont.lfHeight = MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    logFont.lfWeight = FW_BOLD;
    BoundedCopy(logFont.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    // The controls only borrow the font, so font_ has to outlive them.
    font_.Reset(CreateFontIndirectA(&logFont));
    TEXTMETRICA metrics = {};
    HGDIOBJ before = SelectObject(screen, font_.Get());
    GetTextMetricsA(screen, &metrics);
    charWidth_ = metrics.tmAveCharWidth;
    // The room each control needs where the strip wraps: a box its square,
    // the gap before the text, the text and half a character to spare; Help
    // its text between one character each side.
    for (int k = 0; k < kChartBoxCount; ++k)
        needed_[k] = GetSystemMetrics(SM_CXMENUCHECK) + 4 + TextWidth(screen, LoadResourceText(kBoxTexts[k])) +
                     charWidth_;
    needed_[kHelpControl] = TextWidth(screen, LoadResourceText(IDS_HELP_BUTTON)) + 2 * charWidth_;
    SelectObject(screen, before);
    ReleaseDC(GetHandle(), screen);
    // A text height of 13 gives rows of 22 pixels (91 / 4, cut off). The 2 added for `height`
    // leaves room for Paint's lines at the top and bottom.
    rowHeight_ = (metrics.tmHeight + metrics.tmExternalLeading) * 7 / 4;
    height = rowHeight_ + 2;
    const int cw = charWidth_, h = rowHeight_;
    for (int k = 0; k < kChartBoxCount; ++k) {
        // BS_3STATE boxes do not change by themselves, so Click sets the new state; the third
        // state marks HDOP and VDOP as unavailable in 2D.
        boxes_[k] = CreateWindowExA(0, "BUTTON", LoadResourceText(kBoxTexts[k]), WS_CHILD | WS_VISIBLE | BS_3STATE,
                                    kFixedX[k] * cw, 1, kFixedBoxWidth * cw, h, GetHandle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(CM_CURVE_PDOP + k)), instance, nullptr);
        ::SendMessageA(boxes_[k], WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        bool on = (chart_->viewOptions & (1u << k)) != 0;
        ::SendMessageA(boxes_[k], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    help_ = new TButtonMy(this, IDC_VIEW_HELP, LoadResourceText(IDS_HELP_BUTTON), kFixedX[kHelpControl] * cw, 2,
                          kFixedHelpWidth * cw, h - 4, false);
    help_->Create();
    ::SendMessageA(help_->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    accelerators_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_CHART_TOOL));
}

void TChartTool::LayOut(int width) {
    if (!GetHandle() || !help_) return;
    const ChartStripLayout layout = LayOutChartStrip(width, charWidth_, rowHeight_, needed_);
    for (int k = 0; k < kChartStripControls; ++k) {
        const RECT& r = layout.controls[k];
        HWND control = k == kHelpControl ? help_->GetHandle() : boxes_[k];
        MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // Set for the caller, which then resizes the strip's own window: three rows of 22 give 68.
    height = layout.rows * rowHeight_ + 2;
}

void TChartTool::Paint(HDC dc, bool, const RECT&) {
    RECT client = {};
    GetClientRect(GetHandle(), &client);
    wincore::Pen white(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    wincore::Pen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    HGDIOBJ before = SelectObject(dc, white.Get());
    DrawLine(dc, 0, 0, client.right, 0);
    SelectObject(dc, shadow.Get());
    DrawLine(dc, 0, client.bottom - 1, client.right, client.bottom - 1);
    SelectObject(dc, before);
}

// Box and option bit flip once each, so they stay in step only if they agreed before.
void TChartTool::Click(int k) {
    HWND box = boxes_[k];
    if (!box) return;
    UINT state = static_cast<UINT>(::SendMessageA(box, BM_GETCHECK, 0, 0));
    // A command from an accelerator key can arrive while the box is disabled, so the 2D state is
    // tested here too.
    if ((k == kHdopBox || k == kVdopBox) && state == BST_INDETERMINATE) return;
    ::SendMessageA(box, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    ::SendMessageA(chart_->GetHandle(), WM_COMMAND, CM_CURVE_PDOP + k, reinterpret_cast<LPARAM>(box));
}

void TChartTool::CmHelp() { ::SendMessageA(chart_->GetHandle(), WM_COMMAND, IDC_VIEW_HELP, 0); }

void TChartTool::Enable3DBoxes() {
    // Called at each paint in 3D. The HDOP box stands for both, and unless it is indeterminate
    // there is nothing to undo. Click left the option bits alone in 2D, so the earlier choice
    // comes back.
    if (!boxes_[kHdopBox] || ::SendMessageA(boxes_[kHdopBox], BM_GETCHECK, 0, 0) != BST_INDETERMINATE) return;
    for (int k : {kHdopBox, kVdopBox}) {
        bool on = (chart_->viewOptions & (1u << k)) != 0;
        ::SendMessageA(boxes_[k], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableWindow(boxes_[k], TRUE);
    }
}

// The option bits stay as they are; CurvePenStyle leaves HDOP and VDOP out in 2D by itself.
void TChartTool::Disable3DBoxes() {
    for (int k : {kHdopBox, kVdopBox}) {
        if (!boxes_[k]) continue;
        ::SendMessageA(boxes_[k], BM_SETCHECK, BST_INDETERMINATE, 0);
        EnableWindow(boxes_[k], FALSE);
    }
}

bool TChartTool::TranslateKey(HWND from, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!accelerators_ || !GetHandle()) return false;
    // The key was sent to the view, but the accelerator's command goes to the strip, so it takes
    // the same path as a click on a box.
    MSG msg = {from, message, wParam, lParam, 0, {}};
    return TranslateAcceleratorA(GetHandle(), accelerators_, &msg) != 0;
}

}  // namespace vezlo
