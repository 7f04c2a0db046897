#pragma once
// The disabled look of a button image: embossed, as the system draws a
// disabled control. The menus draw disabled commands' images so, and the
// main frame's tool bar draws its background picture so.
#include <windows.h>

#include <commctrl.h>

// Draws image `index` of `images` at (x, y) of `dc` (pixels): a mask of the
// image's pixels that are neither transparent nor of the button-highlight
// colour is painted once in the button-highlight colour one pixel right and
// down, then once in the button-shadow colour at (x, y).
void DrawEmbossed(HIMAGELIST images, int index, HDC dc, int x, int y);
