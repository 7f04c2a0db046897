/*
 * Limits and filters what is typed into an edit control. SetupWindow sets the length limit once
 * the window exists, and EvChar asks the validator about each printable character before the
 * system's procedure enters it. Text set by the program does not pass through EvChar and so is not
 * checked here.
 */
#include "owl_edit.h"

#include <vector>

#include "seams.h"

namespace owl {

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit) : TControl(parent, resourceId), textLimit_(textLimit) {}

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit)
    : TControl(parent, id, text, x, y, w, h), textLimit_(textLimit) {
    Attr.style |= WS_BORDER | ES_AUTOHSCROLL | ES_LEFT;
}

const TResponseTableBase& TEdit::Table() {
    using T = TResponseTable<TEdit>;
    static const T table(&TWindow::Table(), {
        T::Message(WM_CHAR, &TEdit::EvChar),
    });
    return table;
}

void TEdit::SetupWindow() {
    TControl::SetupWindow();
    // The stored limit counts the terminator and the message does not: 20 allows 19 characters.
    // Zero leaves the control's own limit in place.
    if (textLimit_ > 0) ::SendMessageA(GetHandle(), EM_LIMITTEXT, textLimit_ - 1, 0);
}

LRESULT TEdit::EvChar(WPARAM wParam, LPARAM lParam) {
    unsigned char key = static_cast<unsigned char>(wParam);
    // Control characters (backspace, the clipboard keys) are editing, not
    // input, and always pass.
    if (validator_ && key >= ' ') {
        // The validator takes a string, so the single character is wrapped with a terminator.
        const char typed[2] = {static_cast<char>(key), '\0'};
        if (!validator_->IsValidInput(typed)) {
            wincore::Beep(MB_OK);
            return 0;
        }
    }
    return DefProc(WM_CHAR, wParam, lParam);
}

int TEdit::GetText(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    // Terminated before the window test, so the caller gets an empty string when there is no
    // window.
    buffer[0] = '\0';
    if (!GetHandle()) return 0;
    return GetWindowTextA(GetHandle(), buffer, size);
}

std::string TEdit::GetText() const {
    if (!GetHandle()) return std::string();
    std::vector<char> text(GetWindowTextLengthA(GetHandle()) + 1, '\0');
    GetWindowTextA(GetHandle(), text.data(), static_cast<int>(text.size()));
    return text.data();
}

void TEdit::SetText(const char* text) {
    if (GetHandle()) SetWindowTextA(GetHandle(), text ? text : "");
}

}  // namespace owl
