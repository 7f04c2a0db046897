#pragma once
// What an owner-drawn list of file sets shares with the page that binds it:
// the height of a line in the list's font, and the order of two lines (their
// texts compared with case ignored).
#include "afx_controls.h"

// Line height (pixels) of `list`'s font: the text height and its external
// leading.
UINT ListLineHeight(CListBox& list);

// Negative, 0 or positive as the two lines of `item` compare, case ignored.
// The line being inserted has no index yet: its text is its item data.
int CompareListLines(CListBox& list, const COMPAREITEMSTRUCT* item);
