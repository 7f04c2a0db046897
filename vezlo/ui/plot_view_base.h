#pragma once
// TBaseMDIChild: what the three plot views share. The view font (a point
// size and a LOGFONT, made for the screen or a printer at the same physical
// size), its metrics, the margins around the plot area, the option word
// with the grid switch, the right-button popup with "&Font..." and the grid
// item, the font dialog, and the printing hooks: PrintOnDC lays the view out
// for a page, paints it there with the same paint routine as on screen and
// puts the screen layout back.
#include <windows.h>

#include "gdi_objects.h"
#include "owl_gadget_window.h"
#include "owl_mdi.h"

namespace vezlo {

// The system names of the plots, loaded from the string table when a view
// is made (at most 19 characters each).
constexpr int kViewLabelSize = 20;
extern char GpsLabel[kViewLabelSize];
extern char GlonassLabel[kViewLabelSize];
extern char LocalTimeLabel[kViewLabelSize];

// viewOptions bit of every view: grid lines shown.
constexpr unsigned kViewOptionGrid = 0x100;
// The pen of grid lines and axes (width 1, solid).
constexpr COLORREF kGridGrey = RGB(128, 128, 128);

// A line from (x0, y0) to (x1, y1) in the selected pen; the current
// position ends at (x1, y1).
inline void DrawLine(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// The layout a printout sets aside while it paints the view on a page.
// Device units throughout.
struct LayoutState {
    // TBaseMDIChild
    int clientWidth = 0;
    int clientHeight = 0;
    int charWidth = 0;
    int lineHeight = 0;
    int maxCharWidth = 0;
    int leftMargin = 0;
    int rightMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    // TTimeDiagram
    float pixelsPerStep = 0.0f;
    int plotWidth = 0;
    int plotHeight = 0;
    // Each view's own values, in an order of its own.
    int viewInts[8] = {};
    double viewReals[4] = {};
};

class TBaseMDIChild : public owl::TMDIChild {
public:
    // Fills the MDI client's client area (less the child frame).
    TBaseMDIChild(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar);
    ~TBaseMDIChild() override;

    // Paints the whole view on a printer page: header block `indent`
    // characters from the left edge, the plot below it.
    void PrintOnDC(HDC dc, int indent);
    // Which printed table goes with the view: 2 visibility, 1 sky plot,
    // 0 DOP chart.
    virtual int TableKind() const = 0;
    // Makes (or takes) the view font and selects it into dc; see the
    // source. points 0: pointSize. weight 0: the LOGFONT's. escapement in
    // tenths of a degree (900 writes upwards). fontToUse: a font handed out
    // earlier through savedFont, put back. savedFont: receives the current
    // font, which is then neither deselected nor deleted.
    virtual void SelectViewFont(HDC dc, int points = 0, int weight = 0, int escapement = 0, HFONT fontToUse = nullptr,
                                HFONT* savedFont = nullptr);
    // Restores dc's font from before the view's first selection and deletes
    // currentFont.
    void ReleaseViewFont(HDC dc);
    virtual void ComputeMargins() {}
    void ReadClientSize();
    virtual void SaveLayout(LayoutState& state) const;
    virtual void RestoreLayout(const LayoutState& state);
    // Lays the view out for a printer page; `rect` receives what to paint.
    virtual void PrepareForPrint(HDC dc, int indent, RECT& rect);
    // Fills the right-button popup: "&Font...", a separator, the grid item;
    // views append theirs after a separator.
    virtual void AddPopupItems(HMENU menu);
    // The view's paint routine, on screen and on a page.
    void PaintOn(HDC dc, bool erase, const RECT& rect) { Paint(dc, erase, rect); }

    int clientWidth = 0;
    int clientHeight = 0;
    int charWidth = 0;
    int lineHeight = 0;
    int maxCharWidth = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    bool painted = false;
    unsigned viewOptions = 0;
    int pointSize = 8;
    LOGFONTA logFont;
    wincore::Font currentFont;
    owl::TStatusBar* statusBar;
    COLORREF textColour;
    COLORREF backColour;

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    void SetupWindow() override;
    // The class library's sizing, ReadClientSize, repaint with erase.
    virtual void EvSize(UINT sizeType, SIZE size);

    LRESULT EvSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT EvRButtonDown(WPARAM wParam, LPARAM lParam);
    void CmGrid();
    void CmFont();
    // Invalidate with erase and update now.
    void Redraw();

private:
    HGDIOBJ dcFontBefore_ = nullptr;  // dc's font before the view selected its own
};

}  // namespace vezlo
