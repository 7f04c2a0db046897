#pragma once
// Where the planner's dialogs that open without a place of their own
// appear: in the middle of the window that owns them (the frame), moved
// back inside the screen's work area where the frame reaches beyond it.
#include <windows.h>

namespace vezlo {

void CentreOnOwner(HWND dialog);

}  // namespace vezlo
