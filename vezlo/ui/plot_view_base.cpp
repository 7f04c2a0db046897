/*
 * Carries the state and message handling common to the plot windows: font, metrics, margins,
 * colours and the grid switch. SelectViewFont measures the font on the given DC, and
 * ComputeMargins is the hook for margins that depend on it. A resize or a grid change repaints the
 * window at once. Printing borrows the same members: PrintOnDC saves them, PrepareForPrint refills
 * them for the page, Paint runs, and the screen values come back.
 */
#include "plot_view_base.h"

#include <cstdlib>
#include <cstring>

#include "owl_font_dialog.h"
#include "print_header_block.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"

namespace vezlo {

char GpsLabel[kViewLabelSize];
char GlonassLabel[kViewLabelSize];
char LocalTimeLabel[kViewLabelSize];

namespace {
// CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS |
// CF_FORCEFONTEXIST | CF_TTONLY
constexpr DWORD kFontDialogFlags = 0x50143;
constexpr int kDefaultPointSize = 8;
}  // namespace

TBaseMDIChild::TBaseMDIChild(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar)
    : owl::TMDIChild(client, title), statusBar(statusBar) {
    SetDeleteOnDestroy(true);
    int frameX = GetSystemMetrics(SM_CXFRAME);
    int frameY = GetSystemMetrics(SM_CYFRAME);
    RECT area = {};
    if (client.GetHandle()) GetClientRect(client.GetHandle(), &area);
    // The frame width is left free on both sides: an 800 pixel client area with a 4 pixel frame
    // puts the view at 4 with a width of 792.
    Attr.x = frameX;
    Attr.y = frameY;
    Attr.w = area.right - area.left - 2 * frameX;
    Attr.h = area.bottom - area.top - 2 * frameY;

    pointSize = kDefaultPointSize;
    // The zeroed lfHeight stands for a height not yet set; SelectViewFont fills it in on first
    // use.
    std::memset(&logFont, 0, sizeof logFont);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfOutPrecision = OUT_STROKE_PRECIS;
    logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    logFont.lfQuality = DRAFT_QUALITY;
    logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    BoundedCopy(logFont.lfFaceName, "Arial", LF_FACESIZE);
    textColour = GetSysColor(COLOR_WINDOWTEXT);
    backColour = GetSysColor(COLOR_WINDOW);

    // LoadResourceText reuses its buffer, so each label is copied before the next load. The arrays
    // are shared by the views and are filled again whenever one is made.
    BoundedCopy(GpsLabel, LoadResourceText(IDS_GPS), kViewLabelSize);
    BoundedCopy(GlonassLabel, LoadResourceText(IDS_GLONASS), kViewLabelSize);
    BoundedCopy(LocalTimeLabel, LoadResourceText(IDS_LOCAL_TIME), kViewLabelSize);
}

TBaseMDIChild::~TBaseMDIChild() = default;

const owl::TResponseTableBase& TBaseMDIChild::Table() {
    using T = owl::TResponseTable<TBaseMDIChild>;
    static const T table(&owl::TWindow::Table(), {
        T::Message(WM_SIZE, &TBaseMDIChild::EvSizeMessage),
        T::Message(WM_RBUTTONDOWN, &TBaseMDIChild::EvRButtonDown),
        T::Command(CM_VIEW_GRID, &TBaseMDIChild::CmGrid),
        T::Command(CM_VIEW_FONT, &TBaseMDIChild::CmFont),
    });
    return table;
}

void TBaseMDIChild::SetupWindow() {
    owl::TMDIChild::SetupWindow();
    ReadClientSize();
}

void TBaseMDIChild::SelectViewFont(HDC dc, int points, int weight, int escapement, HFONT fontToUse,
                                   HFONT* savedFont) {
    // A caller that passes savedFont takes over the current font and hands it back later through
    // fontToUse. Otherwise the old font is deselected first, because GDI cannot delete a font that
    // is still selected into a DC.
    if (savedFont) *savedFont = currentFont.Release();
    else ReleaseViewFont(dc);

    if (fontToUse) {
        currentFont.Reset(fontToUse);
    } else {
        int resolution = GetDeviceCaps(dc, LOGPIXELSY);
        POINT origin = {};
        GetViewportOrgEx(dc, &origin);
        // 8 points become 11 device pixels at 96 dots per inch and 67 at 600, which is the same
        // physical height.
        int deviceHeight = MulDiv(points != 0 ? points : pointSize, resolution, 72);
        // Through the mapping mode, so that the font has the same physical
        // size in any of them.
        POINT corner = {origin.x, origin.y + deviceHeight};
        // The conversion takes the viewport origin off again, which is why origin.y was added;
        // what remains is the height in logical units. The minus sign below asks GDI for character
        // height instead of cell height.
        DPtoLP(dc, &corner, 1);
        LOGFONTA font = logFont;
        font.lfHeight = -std::abs(static_cast<int>(corner.y));
        // Gives the font dialog a real height to start from. Drawing goes by the point size, so
        // this value does not affect it.
        if (logFont.lfHeight == 0) logFont.lfHeight = -deviceHeight;
        font.lfEscapement = escapement;
        if (weight != 0) font.lfWeight = weight;
        currentFont.Reset(CreateFontIndirectA(&font));
    }

    HGDIOBJ before = SelectObject(dc, currentFont.Get());
    // Only the first selection sees the DC's own font. Recording a later one would store a font of
    // the view, and ReleaseViewFont could not put the DC back as it was.
    if (!dcFontBefore_) dcFontBefore_ = before;
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    charWidth = metrics.tmAveCharWidth;
    lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    maxCharWidth = metrics.tmMaxCharWidth;
}

void TBaseMDIChild::ReleaseViewFont(HDC dc) {
    if (dcFontBefore_) SelectObject(dc, dcFontBefore_);
    dcFontBefore_ = nullptr;
    currentFont.Reset();
}

void TBaseMDIChild::ReadClientSize() {
    RECT rect = {};
    if (GetHandle()) GetClientRect(GetHandle(), &rect);
    clientWidth = rect.right;
    clientHeight = rect.bottom;
}

void TBaseMDIChild::SaveLayout(LayoutState& state) const {
    state.clientWidth = clientWidth;
    state.clientHeight = clientHeight;
    state.charWidth = charWidth;
    state.lineHeight = lineHeight;
    state.maxCharWidth = maxCharWidth;
    state.leftMargin = leftMargin;
    state.rightMargin = rightMargin;
    state.topMargin = topMargin;
    state.bottomMargin = bottomMargin;
}

void TBaseMDIChild::RestoreLayout(const LayoutState& state) {
    clientWidth = state.clientWidth;
    clientHeight = state.clientHeight;
    charWidth = state.charWidth;
    lineHeight = state.lineHeight;
    maxCharWidth = state.maxCharWidth;
    leftMargin = state.leftMargin;
    rightMargin = state.rightMargin;
    topMargin = state.topMargin;
    bottomMargin = state.bottomMargin;
}

void TBaseMDIChild::PrepareForPrint(HDC dc, int indent, RECT& rect) {
    // The font comes first because the indent and the header block use the character sizes
    // measured here, and ComputeMargins has to run before its margins are enlarged below.
    SelectViewFont(dc);
    ComputeMargins();
    clientWidth = GetDeviceCaps(dc, HORZRES);
    clientHeight = GetDeviceCaps(dc, VERTRES);
    backColour = RGB(255, 255, 255);
    // The plot starts below the header, and an indent of 5 with characters 40 units wide moves it
    // 200 units to the right.
    topMargin += PrintHeaderBlock(dc, indent, 0, charWidth, lineHeight, clientWidth);
    leftMargin += indent * charWidth;
    rect = RECT{0, 0, clientWidth, clientHeight};
}

void TBaseMDIChild::PrintOnDC(HDC dc, int indent) {
    LayoutState state;
    SaveLayout(state);
    // LayoutState holds no colours, so the screen background is kept separately while the page is
    // painted on white.
    COLORREF screenBack = backColour;
    RECT rect = {};
    PrepareForPrint(dc, indent, rect);
    Paint(dc, true, rect);
    backColour = screenBack;
    RestoreLayout(state);
}

LRESULT TBaseMDIChild::EvSizeMessage(WPARAM wParam, LPARAM lParam) {
    EvSize(static_cast<UINT>(wParam), SIZE{LOWORD(lParam), HIWORD(lParam)});
    return 0;
}

void TBaseMDIChild::EvSize(UINT sizeType, SIZE size) {
    // Default handling runs first, since MDI children depend on it when they are maximised or
    // restored. The new size must be read before the repaint uses it.
    DefProc(WM_SIZE, sizeType, MAKELPARAM(size.cx, size.cy));
    ReadClientSize();
    Redraw();
}

void TBaseMDIChild::Redraw() {
    Invalidate(true);
    if (GetHandle()) UpdateWindow(GetHandle());
}

void TBaseMDIChild::AddPopupItems(HMENU menu) {
    AppendMenuA(menu, MF_STRING, CM_VIEW_FONT, LoadResourceText(IDS_MENU_FONT));
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // The item names what a click will do, so it follows the bit that CmGrid flips.
    int gridText = (viewOptions & kViewOptionGrid) ? IDS_MENU_REMOVE_GRID : IDS_MENU_SHOW_GRID;
    AppendMenuA(menu, MF_STRING, CM_VIEW_GRID, LoadResourceText(gridText));
}

LRESULT TBaseMDIChild::EvRButtonDown(WPARAM, LPARAM lParam) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    // Mouse coordinates are signed, hence the casts through short; the menu call needs them as
    // screen positions.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(GetHandle(), &point);
    AddPopupItems(menu);
    TrackPopupMenu(menu, TPM_LEFTBUTTON, point.x, point.y, 0, GetHandle(), nullptr);
    DestroyMenu(menu);
    return 0;
}

void TBaseMDIChild::CmGrid() {
    viewOptions ^= kViewOptionGrid;
    Redraw();
}

void TBaseMDIChild::CmFont() {
    owl::TChooseFontDialog::TData data;
    data.flags = kFontDialogFlags;
    data.color = textColour;
    // The dialog counts in tenths of a point: 8 goes in as 80, and an answer of 85 comes back as 8
    // because the division drops the remainder. Cancelling leaves font and colour unchanged.
    data.pointSize = pointSize * 10;
    data.logFont = logFont;
    if (owl::TChooseFontDialog::Execute(GetHandle(), data) != IDOK) return;
    textColour = data.color;
    pointSize = data.pointSize / 10;
    logFont = data.logFont;
    Invalidate(true);
}

}  // namespace vezlo
