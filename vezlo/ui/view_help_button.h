#pragma once
// The "Help" button that the plot views keep in their bottom right corner.
#include <windows.h>

#include "gdi_objects.h"

namespace vezlo {

// Creates the button (control 9, 30 x 30 pixels at the origin) in `view`.
HWND CreateViewHelpButton(HWND view);
// Sizes the button for a bold 8-point "MS Sans Serif" (made into `font`,
// which the view keeps): 6 average characters wide and `heightLines`
// lines high, `bottomGap` pixels above the client's bottom and 10 from its
// right edge.
void PlaceViewHelpButton(HWND view, HWND button, wincore::Font& font, double heightLines, int bottomGap, BOOL redraw);
// Moves the button, keeping its size, back into the corner.
void KeepViewHelpButtonInCorner(HWND view, HWND button, int bottomGap);

}  // namespace vezlo
