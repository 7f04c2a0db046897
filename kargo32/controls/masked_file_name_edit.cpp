/*
 * Routes editing through an EditMask, which holds the characters; the window text is rewritten
 * from it after a change. Typing, deleting, cutting and pasting become calls on mask_, and Apply
 * turns the answer to a key into text, caret and beep. With an empty mask, messages go to CEdit
 * once the file-name filter has passed them. On loss of focus the parent and then Validate decide
 * whether the edit may be left.
 */
#include "masked_file_name_edit.h"

#include "file_name_edit.h"
#include "seams.h"

namespace {

char LocaleCharacter(LCTYPE type, char fallback) {
    char text[8] = {};
    // The returned length counts the terminator, so 1 means an empty setting and 0 a failure; both
    // give the fallback. Of a longer separator only the first character is used.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 1 && text[0]) return text[0];
    return fallback;
}

MaskSeparators UserSeparators() {
    MaskSeparators separators;
    separators.decimal = LocaleCharacter(LOCALE_SDECIMAL, separators.decimal);
    separators.thousands = LocaleCharacter(LOCALE_STHOUSAND, separators.thousands);
    separators.time = LocaleCharacter(LOCALE_STIME, separators.time);
    separators.date = LocaleCharacter(LOCALE_SDATE, separators.date);
    return separators;
}

bool ShiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

CMaskedFileNameEdit::CMaskedFileNameEdit(const char* mask) : separators_(UserSeparators()) {
    // Built in the body because separators_ is declared after mask_ and is not yet set while mask_
    // is being initialised.
    mask_.Build(mask ? mask : "", separators_);
}

void CMaskedFileNameEdit::SetMask(const char* mask) {
    mask_.Build(mask ? mask : "", separators_);
    if (m_hWnd) Show(0);
}

bool CMaskedFileNameEdit::SetInput(const char* text, int keep, bool takePlaceholders) {
    // Combined before Distribute changes the mask: input "ABCD" with keep 2 and text "XY" gives
    // "ABXY".
    const std::string combined = mask_.CombinedInput(text ? text : "", keep, takePlaceholders);
    if (mask_.IsEmpty()) {
        if (m_hWnd) SetWindowText(combined.c_str());
        return true;
    }
    bool whole = mask_.Distribute(combined);
    if (m_hWnd) Show(0);
    return whole;
}

void CMaskedFileNameEdit::BadInput() { wincore::Beep(MB_ICONEXCLAMATION); }

// The constructor has no window to write to, so the mask's text is first shown here.
void CMaskedFileNameEdit::PreSubclassWindow() {
    if (!mask_.IsEmpty()) Show(0);
}

void CMaskedFileNameEdit::Show(int caret) {
    SetWindowText(mask_.DisplayText().c_str());
    // A negative caret means the caller places it, as the paste case does.
    if (caret < 0) return;
    int at = mask_.NextInput(caret);
    SetSel(at, at);
}

void CMaskedFileNameEdit::Apply(const MaskEditResult& result) {
    if (result.show) {
        Show(result.caret);
    } else if (result.caret >= 0) {
        SetSel(result.caret, result.caret);
    }
    if (result.refused) BadInput();
}

BOOL CMaskedFileNameEdit::OnKeyDown(UINT key, WPARAM wParam, LPARAM lParam) {
    int s = 0;
    int e = 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_HOME: {
        // The edit moves the caret; then it leaves the fixed positions.
        CallDefault(WM_KEYDOWN, wParam, lParam);
        if (ShiftHeld()) return TRUE;
        Selection(s, e);
        // The search follows the key's direction. Going forward after Left would push the caret
        // off a fixed position straight back to where it came from.
        int at = (key == VK_LEFT || key == VK_UP) ? mask_.PreviousInput(s) : mask_.NextInput(s);
        SetSel(at, at);
        return TRUE;
    }
    case VK_INSERT:
        insertMode_ = !insertMode_;
        return TRUE;
    case VK_DELETE:
        Selection(s, e);
        Apply(mask_.DeleteKey(s, e));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CMaskedFileNameEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Tested ahead of the empty-mask exit so that the refusal also holds without a mask.
    if (message == WM_CHAR && RefuseCharacter(m_hWnd, static_cast<unsigned char>(wParam), kFileNameRefused)) {
        *result = 0;
        return TRUE;
    }
    if (mask_.IsEmpty()) return CEdit::OnMessage(message, wParam, lParam, result);
    int s = 0;
    int e = 0;
    switch (message) {
    case WM_CHAR: {
        Selection(s, e);
        MaskEditResult typed = mask_.TypeCharacter(s, e, static_cast<unsigned char>(wParam), insertMode_ != 0);
        // The mask leaves this character to the default handling; text and caret are not touched
        // here.
        if (typed.passOn) return FALSE;
        Apply(typed);
        *result = 0;
        return TRUE;
    }
    case WM_KEYDOWN:
        if (!OnKeyDown(static_cast<UINT>(wParam), wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    case WM_CUT:
        // The clipboard gets the selection as the edit copies it; the
        // removal follows the mask.
        CallDefault(WM_COPY, 0, 0);
        Selection(s, e);
        mask_.DeleteRange(s, e);
        Show(s);
        *result = 0;
        return TRUE;
    case WM_CLEAR:
        Selection(s, e);
        mask_.DeleteRange(s, e);
        Show(s);
        *result = 0;
        return TRUE;
    case WM_PASTE: {
        // The start is read before the paste, which moves the caret.
        Selection(s, e);
        CallDefault(WM_PASTE, 0, 0);
        CString pasted;
        GetWindowText(pasted);
        // The edit has pasted into its own text, so the window now holds old and new characters
        // together. Keeping 0 stops the old input from being put in front a second time.
        mask_.Distribute(mask_.CombinedInput(pasted.Str(), 0, false));
        Show(-1);
        int at = mask_.NextInput(s);
        // Skips filled inputs: with positions 0 to 3 filled and 4 blank, a paste at 0 leaves the
        // caret at 4. The count is tested first because it guards the element access.
        while (at < mask_.Count() && mask_.Elements()[at].character != mask_.Placeholder()) {
            at = mask_.NextInput(at + 1);
        }
        SetSel(at, at);
        *result = 0;
        return TRUE;
    }
    case WM_SETFOCUS: {
        *result = CallDefault(message, wParam, lParam);
        Selection(s, e);
        // Tabbed in: the whole text selected.
        if (s == 0 && e == mask_.Count()) {
            int at = mask_.NextInput(0);
            SetSel(at, at);
        }
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        // Only the click that brings the focus to a blank edit is taken over, putting the caret at
        // the first input instead of under the mouse.
        if (::GetFocus() == m_hWnd || !mask_.IsBlank()) return FALSE;
        SetFocus();
        Show(0);
        *result = 0;
        return TRUE;
    default:
        return CEdit::OnMessage(message, wParam, lParam, result);
    }
}

BOOL CMaskedFileNameEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS && !mask_.IsEmpty()) OnKillFocus();
    // The parent hears the kill-focus too.
    return CEdit::OnChildNotify(message, wParam, lParam, result);
}

void CMaskedFileNameEdit::OnKillFocus() {
    // The notification is sent, not posted, because the parent's answers are read from this local
    // structure on return.
    MaskedEditKillFocusInfo info = {};
    info.header.hwndFrom = m_hWnd;
    info.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.header.code = kMaskedEditKillFocus;
    info.accept = 1;
    info.validate = 1;
    info.caret = 0;
    ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, info.header.idFrom, reinterpret_cast<LPARAM>(&info));
    // A cleared accept refuses whatever validate says; accept 1 with validate 0 lets go without
    // calling Validate.
    bool accepted = info.accept && (!info.validate || Validate());
    if (accepted) return;
    // The focus comes back first, since the WM_SETFOCUS handling may move the caret; the position
    // the parent chose is set last.
    SetFocus();
    BadInput();
    int at = mask_.NextInput(info.caret);
    SetSel(at, at);
}
