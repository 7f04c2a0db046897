#pragma once
// What a dialog does after checking a field: the rejected-input beep
// (MB_ICONASTERISK, through the beep seam) and the field's corrected text.
#include <windows.h>

#include "field_checks.h"
#include "seams.h"

inline void ApplyFieldCorrection(HWND dialog, int id, const FieldCorrection& correction) {
    if (correction.beep) wincore::Beep(MB_ICONASTERISK);
    if (correction.rewrite) ::SetDlgItemTextA(dialog, id, correction.text.c_str());
}
