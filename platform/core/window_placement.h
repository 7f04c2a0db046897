#pragma once
// Where dialogs that open without a place of their own appear: in the middle
// of the window that owns them (else of the screen's work area), moved back
// inside the work area where the owner reaches beyond it.
#include <windows.h>

namespace wincore {

// Centres top-level `window` over `around` (screen rectangle of that
// window), or over the work area when `around` is null.
void CentreOver(HWND window, HWND around);
// Centres `dialog` over its owner.
void CentreOnOwner(HWND dialog);

}  // namespace wincore
