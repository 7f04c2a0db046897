#pragma once
// Typing into a dialog's edits from a second thread the way a person does:
// the focus moves on the dialog's own thread (WM_NEXTDLGCTL), so leaving a
// field sends the dialog its real EN_KILLFOCUS.
#include <windows.h>

#include <string>

// Moves the focus in `dialog` to control `id`.
void FocusControl(HWND dialog, int id);
// Replaces the text of control `id` (WM_SETTEXT; the focus stays).
void TypeText(HWND dialog, int id, const char* text);
// Focuses edit `id`, types `text` and leaves the field for control `next`;
// the edit's text afterwards.
std::string TypeAndLeave(HWND dialog, int id, const char* text, int next);
