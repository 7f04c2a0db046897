#pragma once
// The framework's message boxes: over the application's main window (else
// the active window), with the application's name as caption, through the
// core's message-box seam (tests record them). Texts with "%1" are filled
// with AfxFormatString1.
#include <windows.h>

#include "afx_string.h"

// The button chosen (IDOK, IDYES, ...).
int AfxMessageBox(const char* text, UINT type = MB_OK);
// The text of string `textId` of the current module (the language library
// first); an empty text when neither has it.
int AfxMessageBox(UINT textId, UINT type = MB_OK);

// `text` := string `id` with every "%1" replaced by `argument`.
void AfxFormatString1(CString& text, UINT id, const char* argument);
// `text` := `format` with every "%1" ... "%9" replaced by arguments[0] ...
// (up to `count`; a null argument counts as empty).
void AfxFormatStrings(CString& text, const char* format, const char* const* arguments, int count);
