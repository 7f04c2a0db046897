/*
 * Computes the sizes of text and button gadgets and paints them. The window asks for DesiredSize,
 * sets the bounds from the answers, and Paint draws within those bounds, so a layout must come
 * before painting.
 */
#include "owl_gadgets.h"

#include "owl_application.h"
#include "owl_gadget_window.h"

namespace owl {
namespace {
constexpr int kTextMargin = 3;    // pixels between a text and its border
constexpr int kButtonMargin = 3;  // pixels around a glyph inside a button
}  // namespace

void TGadget::PaintBorder(HDC dc) const {
    if (border_ == Recessed) {
        RECT r = bounds_;
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    }
}

void TGadget::Paint(HDC dc, const TGadgetWindow&) const { PaintBorder(dc); }

SIZE TTextGadget::DesiredSize(const TGadgetWindow& window) const {
    SIZE chars = window.CharSize();
    // Ten characters of width 7 and height 14 give 10 * 7 + 6 + 2 = 78 by 14 + 6 = 20 pixels.
    return SIZE{numChars_ * chars.cx + 2 * kTextMargin + 2, chars.cy + 2 * kTextMargin};
}

void TTextGadget::Paint(HDC dc, const TGadgetWindow& window) const {
    PaintBorder(dc);
    RECT r = bounds_;
    InflateRect(&r, -kTextMargin, -1);
    wincore::SelectedObject font(dc, window.GetFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // An ampersand is drawn as itself, and text too long for the bounds ends in an ellipsis.
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    format |= align_ == Center ? DT_CENTER : align_ == Right ? DT_RIGHT : DT_LEFT;
    DrawTextA(dc, text_.c_str(), -1, &r, format);
}

TButtonGadget::TButtonGadget(int bitmapId, int command, bool enabled)
    : TGadget(command), bitmapId_(bitmapId), enabled_(enabled) {}

void TButtonGadget::LoadGlyph() {
    TApplication* app = TApplication::Current();
    // A glyph already loaded is kept. Without an application or a bitmap, the size stays at its 20
    // by 20 default, so the button still takes up room.
    if (!app || glyph_) return;
    glyph_.Reset(app->LoadBitmap(bitmapId_));
    BITMAP info = {};
    if (glyph_ && GetObjectA(glyph_.Get(), sizeof info, &info)) glyphSize_ = SIZE{info.bmWidth, info.bmHeight};
}

SIZE TButtonGadget::DesiredSize(const TGadgetWindow&) const {
    return SIZE{glyphSize_.cx + 2 * kButtonMargin, glyphSize_.cy + 2 * kButtonMargin};
}

void TButtonGadget::Paint(HDC dc, const TGadgetWindow&) const {
    RECT r = bounds_;
    DrawEdge(dc, &r, pressed_ ? EDGE_SUNKEN : BDR_RAISEDINNER, BF_RECT);
    if (!glyph_) return;
    int offset = pressed_ ? 1 : 0;
    // The glyph is centred, then moved one pixel right and down while pressed. In a button 26 wide
    // at left 2, a 20-pixel glyph starts at 5, or at 6 when pressed.
    int x = r.left + (r.right - r.left - glyphSize_.cx) / 2 + offset;
    int y = r.top + (r.bottom - r.top - glyphSize_.cy) / 2 + offset;
    UINT state = enabled_ ? DSS_NORMAL : DSS_DISABLED;
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(glyph_.Get()), 0, x, y, glyphSize_.cx, glyphSize_.cy,
               DST_BITMAP | state);
}

}  // namespace owl
