#include "dop_tool_strip.h"

#include "dop_chart_view.h"
#include "numeric_edits.h"
#include "owl_application.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
const int kBoxTexts[kChartBoxCount] = {IDS_BOX_PDOP, IDS_BOX_GDOP, IDS_BOX_HDOP,
                                       IDS_BOX_VDOP, IDS_BOX_TDOP, IDS_BOX_AVAIL};
constexpr int kHdopBox = 2;
constexpr int kVdopBox = 3;
}  // namespace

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
    logFont.lfHeight = MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    logFont.lfWeight = FW_BOLD;
    BoundedCopy(logFont.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    font_.Reset(CreateFontIndirectA(&logFont));
    TEXTMETRICA metrics = {};
    HGDIOBJ before = SelectObject(screen, font_.Get());
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, before);
    ReleaseDC(GetHandle(), screen);
    int cw = metrics.tmAveCharWidth;
    int h = (metrics.tmHeight + metrics.tmExternalLeading) * 7 / 4;
    height = h + 2;
    for (int k = 0; k < kChartBoxCount; ++k) {
        int x = k < 5 ? 2 * cw + 14 * cw * k : 72 * cw;
        boxes_[k] = CreateWindowExA(0, "BUTTON", LoadResourceText(kBoxTexts[k]), WS_CHILD | WS_VISIBLE | BS_3STATE, x,
                                    1, 14 * cw, h, GetHandle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(CM_CURVE_PDOP + k)), instance, nullptr);
        ::SendMessageA(boxes_[k], WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        bool on = (chart_->viewOptions & (1u << k)) != 0;
        ::SendMessageA(boxes_[k], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    help_ = new TButtonMy(this, IDC_VIEW_HELP, LoadResourceText(IDS_HELP_BUTTON), 86 * cw, 2, 7 * cw, h - 4, false);
    help_->Create();
    ::SendMessageA(help_->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    accelerators_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_CHART_TOOL));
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

void TChartTool::Click(int k) {
    HWND box = boxes_[k];
    if (!box) return;
    UINT state = static_cast<UINT>(::SendMessageA(box, BM_GETCHECK, 0, 0));
    if ((k == kHdopBox || k == kVdopBox) && state == BST_INDETERMINATE) return;
    ::SendMessageA(box, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    ::SendMessageA(chart_->GetHandle(), WM_COMMAND, CM_CURVE_PDOP + k, reinterpret_cast<LPARAM>(box));
}

void TChartTool::CmHelp() { ::SendMessageA(chart_->GetHandle(), WM_COMMAND, IDC_VIEW_HELP, 0); }

void TChartTool::Enable3DBoxes() {
    if (!boxes_[kHdopBox] || ::SendMessageA(boxes_[kHdopBox], BM_GETCHECK, 0, 0) != BST_INDETERMINATE) return;
    for (int k : {kHdopBox, kVdopBox}) {
        bool on = (chart_->viewOptions & (1u << k)) != 0;
        ::SendMessageA(boxes_[k], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableWindow(boxes_[k], TRUE);
    }
}

void TChartTool::Disable3DBoxes() {
    for (int k : {kHdopBox, kVdopBox}) {
        if (!boxes_[k]) continue;
        ::SendMessageA(boxes_[k], BM_SETCHECK, BST_INDETERMINATE, 0);
        EnableWindow(boxes_[k], FALSE);
    }
}

bool TChartTool::TranslateKey(HWND from, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!accelerators_ || !GetHandle()) return false;
    MSG msg = {from, message, wParam, lParam, 0, {}};
    return TranslateAcceleratorA(GetHandle(), accelerators_, &msg) != 0;
}

}  // namespace vezlo
