/*
 * Works out a centred position in screen coordinates, then limits it to the work area before
 * moving the window.
 */
#include "window_placement.h"

#include <algorithm>

namespace wincore {

void CentreOver(HWND window, HWND around) {
    RECT own = {};
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT area = work;
    if (around) GetWindowRect(around, &area);
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // With width 300, an owner from 1700 to 2100 gives 1750, cut to 1620 in a 1920-wide work area.
    // A window wider than that keeps its left edge visible.
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnOwner(HWND dialog) { CentreOver(dialog, GetWindow(dialog, GW_OWNER)); }

}  // namespace wincore
