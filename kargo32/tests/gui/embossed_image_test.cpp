// The embossed (disabled) look of a button image.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "embossed_image.h"
#include "gdi_objects.h"

TEST(EmbossedImage, PixelsOfTheImageBecomeShadowWithHighlightBelowRight) {
    // A 4 x 4 image: one black pixel at (1, 1) and one of the highlight
    // colour at (3, 3) on the transparent face.
    const COLORREF face = RGB(192, 192, 192), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    wincore::WindowContext screen(nullptr);
    wincore::MemoryContext memory(screen.Dc());
    wincore::Bitmap image(CreateCompatibleBitmap(screen.Dc(), 4, 4));
    {
        wincore::SelectedObject selected(memory.Dc(), image.Get());
        RECT all = {0, 0, 4, 4};
        wincore::Brush faceBrush(CreateSolidBrush(face));
        FillRect(memory.Dc(), &all, faceBrush.Get());
        SetPixel(memory.Dc(), 1, 1, RGB(0, 0, 0));
        SetPixel(memory.Dc(), 3, 3, highlight);
    }
    HIMAGELIST images = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1);
    ImageList_AddMasked(images, image.Get(), face);

    // Drawn on white at (2, 2) of an 8 x 8 target.
    const COLORREF white = RGB(255, 255, 255);
    wincore::Bitmap target(CreateCompatibleBitmap(screen.Dc(), 8, 8));
    wincore::SelectedObject selected(memory.Dc(), target.Get());
    PatBlt(memory.Dc(), 0, 0, 8, 8, WHITENESS);
    DrawEmbossed(images, 0, memory.Dc(), 2, 2);
    ImageList_Destroy(images);

    EXPECT_EQ(GetPixel(memory.Dc(), 3, 3), GetSysColor(COLOR_BTNSHADOW));  // the image's pixel
    EXPECT_EQ(GetPixel(memory.Dc(), 4, 4), highlight);                     // its highlight, one right and down
    EXPECT_EQ(GetPixel(memory.Dc(), 5, 5), white);  // a highlight-coloured pixel leaves no mark
    EXPECT_EQ(GetPixel(memory.Dc(), 2, 2), white);  // transparent
}
