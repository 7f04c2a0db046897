/*
 * Drives the dialog through SendMessageA, which returns only after the dialog's thread has handled
 * the message, so each step is complete before the next.
 */
#include "dialog_typing.h"

#include "window_driver.h"

void FocusControl(HWND dialog, int id) {
    // TRUE marks WPARAM as a window handle, not a direction.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

void TypeText(HWND dialog, int id, const char* text) {
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::string TypeAndLeave(HWND dialog, int id, const char* text, int next) {
    FocusControl(dialog, id);
    TypeText(dialog, id, text);
    FocusControl(dialog, next);
    // Read last, to include changes made when the field lost focus.
    return TextOf(GetDlgItem(dialog, id));
}
