#pragma once
// Edits that refuse the characters a file name cannot hold: CFileNameEdit
// (renaming in place in the PC pane's list) refuses nine, CWildcardEdit
// (the select and unselect prompt) lets '*' and '?' through for patterns.
// A refused character beeps, says why (string 133) and is dropped.
#include "afx_controls.h"

// Backslash, slash, colon, asterisk, question mark, double quote, less and
// greater than, vertical bar.
extern const char kFileNameRefused[];
// The same without the asterisk and the question mark.
extern const char kWildcardRefused[];

// True (after the beep and the message over `edit`) when `c` is one of
// `refused`.
bool RefuseCharacter(HWND edit, unsigned char c, const char* refused);

class CFileNameEdit : public CEdit {
protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CWildcardEdit : public CEdit {
protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
