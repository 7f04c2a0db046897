/*
 * Works in screen coordinates and only moves the dialog: size, stacking order and activation stay
 * as they are. Without an owner it centres on the work area.
 */
#include "dialog_placement.h"

#include <algorithm>

namespace vezlo {

void CentreOnOwner(HWND dialog) {
    RECT own = {};
    GetWindowRect(dialog, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT around = work;
    if (HWND owner = GetWindow(dialog, GW_OWNER)) GetWindowRect(owner, &around);
    int x = (around.left + around.right - width) / 2;
    int y = (around.top + around.bottom - height) / 2;
    // The left edge is applied last, so a dialog wider than the work area keeps its left side
    // visible.
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vezlo
