#include "embossed_image.h"

#include "gdi_objects.h"

namespace {
// Paints `brush` through `mask` (a monochrome bitmap: 0 where the image has
// a pixel) at (x, y): where the mask is 1 the destination stays. The raster
// operation is P ^ (S & (D ^ P)).
constexpr DWORD kBrushWhereMaskIsZero = 0x00B8074A;

void PaintThroughMask(HDC dc, HDC mask, int x, int y, int width, int height, COLORREF colour) {
    wincore::Brush brush(CreateSolidBrush(colour));
    wincore::SelectedObject selected(dc, brush.Get());
    COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, width, height, mask, 0, 0, kBrushWhereMaskIsZero);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
}
}  // namespace

void DrawEmbossed(HIMAGELIST images, int index, HDC dc, int x, int y) {
    int width = 0, height = 0;
    if (!ImageList_GetIconSize(images, &width, &height)) return;
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The image over the highlight colour: its transparent pixels become
    // that colour too, and the mask keeps only the rest.
    wincore::MemoryContext colour(dc);
    wincore::Bitmap colourBitmap(CreateCompatibleBitmap(dc, width, height));
    wincore::SelectedObject colourSelected(colour.Dc(), colourBitmap.Get());
    wincore::Brush background(CreateSolidBrush(highlight));
    RECT all = {0, 0, width, height};
    FillRect(colour.Dc(), &all, background.Get());
    ImageList_Draw(images, index, colour.Dc(), 0, 0, ILD_TRANSPARENT);

    wincore::MemoryContext mask(dc);
    wincore::Bitmap maskBitmap(CreateBitmap(width, height, 1, 1, nullptr));
    wincore::SelectedObject maskSelected(mask.Dc(), maskBitmap.Get());
    SetBkColor(colour.Dc(), highlight);  // pixels of this colour become 1
    BitBlt(mask.Dc(), 0, 0, width, height, colour.Dc(), 0, 0, SRCCOPY);

    PaintThroughMask(dc, mask.Dc(), x + 1, y + 1, width, height, highlight);
    PaintThroughMask(dc, mask.Dc(), x, y, width, height, GetSysColor(COLOR_BTNSHADOW));
}
