#include "numeric_edits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "field_note.h"
#include "resource_text.h"
#include "seams.h"
#include "text_helpers.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
constexpr UINT kCheckIntegerCommand = 133;  // routed to CheckAndCorrect, never sent
constexpr UINT kCheckDecimalCommand = 134;
// Posted by an edit to itself after correcting an entry on leaving: the
// explanation waits until the focus change is over (it gives the field the
// focus back, which inside WM_KILLFOCUS would fight the window taking it).
constexpr UINT kShowAllowedMessage = WM_APP + 1;

// The numbers the MDI client stores for the two names; registering a name
// again gives the same number.
UINT RedrawMessageNumber() { return RegisterWindowMessageA("CM_REDROW_AND_PAR"); }
UINT RedrawFloatMessageNumber() { return RegisterWindowMessageA("CM_REDROW_AND_PAR_FLOAT"); }

// The edit's text as the checks read it: at most text limit - 1 characters.
std::string LimitedText(const owl::TEdit& edit) {
    std::string text = edit.GetText();
    size_t limit = edit.GetTextLimit() > 1 ? static_cast<size_t>(edit.GetTextLimit() - 1) : 0;
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string TrimmedText(const owl::TEdit& edit) {
    std::string text = LimitedText(edit);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    TrimBlanks(buffer.data());
    return buffer.data();
}

void WriteAndRepaint(owl::TEdit& edit, const char* text) {
    edit.SetText(text);
    if (edit.GetHandle()) {
        InvalidateRect(edit.GetHandle(), nullptr, TRUE);
        UpdateWindow(edit.GetHandle());
    }
}

void PostToParent(owl::TWindow& control, UINT message, HWND gettingFocus) {
    if (HWND parent = GetParent(control.GetHandle())) {
        PostMessageA(parent, message, reinterpret_cast<WPARAM>(gettingFocus), 0);
    }
}

// A Cancel button takes the focus: the dialog is being left, the entry
// does not matter.
bool IsCancelButton(HWND window) { return window && GetDlgCtrlID(window) == IDCANCEL; }

// Leaving the field for another window of the program: an invalid entry
// beeps and is corrected, then the parent hears of it, and the field
// explains itself once the focus has moved (`notePending` until then).
template <class Edit>
void CheckOnLeaving(Edit& edit, bool& notePending, HWND gettingFocus, UINT message) {
    if (!ProgramWindowOf(gettingFocus)) return;
    if (!edit.IsValid()) {
        wincore::Beep(MB_ICONWARNING);
        edit.Correct();
        if (!IsCancelButton(gettingFocus)) {
            notePending = true;
            PostMessageA(edit.GetHandle(), kShowAllowedMessage, 0, 0);
        }
    }
    PostToParent(edit, message, gettingFocus);
}

// The explanation of a correction made on leaving, unless given already.
template <class Edit>
void ShowPendingNote(Edit& edit, bool& notePending) {
    if (!notePending) return;
    notePending = false;
    wincore::ShowFieldNote(edit.GetHandle(), edit.AllowedText());
}

// OK with an invalid entry, or right after one was corrected on leaving (a
// click on OK takes the focus first): corrected and explained; the dialog
// stays.
template <class Edit>
bool CheckOnClosing(Edit& edit, bool& notePending) {
    if (notePending) {
        ShowPendingNote(edit, notePending);
        return false;
    }
    if (edit.IsValid() && edit.owl::TEdit::CanClose()) return true;
    wincore::Beep(MB_ICONWARNING);
    edit.Correct();
    wincore::ShowFieldNote(edit.GetHandle(), edit.AllowedText());
    return false;
}

// A loaded text with one printf conversion list filled in.
template <class... Values>
std::string FilledText(int id, Values... values) {
    const std::string format = LoadResourceText(id);
    char text[kResourceTextSize];
    std::snprintf(text, sizeof text, format.c_str(), values...);
    return text;
}

// Whole part and fraction of a value cut to a multiple of step (step not 0).
bool FractionIsStepMultiple(double value, double step, double* cut) {
    double whole = std::trunc(value);
    double fraction = value - whole;
    double steps = std::trunc(fraction / step);
    if (cut) *cut = steps * step + whole;
    return steps * step == fraction;
}
}  // namespace

std::string WholeNumbersAllowed(long min, long max) { return FilledText(IDS_ALLOWED_WHOLE_NUMBER, min, max); }

wincore::WindowObject* ProgramWindowOf(HWND window) {
    for (HWND h = window; h; h = GetParent(h)) {
        DWORD process = 0;
        GetWindowThreadProcessId(h, &process);
        // Another process's window may carry the same property with an
        // address of its own: never look at it.
        if (process != GetCurrentProcessId()) return nullptr;
        if (wincore::WindowObject* object = wincore::WindowObject::FromHandle(h)) return object;
    }
    return nullptr;
}

// ---- myTEdit

myTEdit::myTEdit(owl::TDialog* dialog, int resourceId, int textLimit) : owl::TEdit(dialog, resourceId, textLimit) {}

const owl::TResponseTableBase& myTEdit::Table() {
    using T = owl::TResponseTable<myTEdit>;
    static const T table(&owl::TEdit::Table(), {
        T::Message(WM_KILLFOCUS, &myTEdit::OnKillFocus),
        T::Message(kShowAllowedMessage, &myTEdit::EvShowAllowed),
        T::Command(kCheckIntegerCommand, &myTEdit::CheckAndCorrect),
    });
    return table;
}

LRESULT myTEdit::OnKillFocus(WPARAM wParam, LPARAM) {
    EvKillFocus(reinterpret_cast<HWND>(wParam));
    return 0;
}

void myTEdit::EvKillFocus(HWND gettingFocus) {
    CheckOnLeaving(*this, notePending_, gettingFocus, RedrawMessageNumber());
    DefProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(gettingFocus), 0);
}

bool myTEdit::IsValid() {
    std::string text = TrimmedText(*this);
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    if (value < min || value > max) return false;
    return step == 0 || value % step == 0;
}

void myTEdit::CheckAndCorrect() {
    if (!IsValid()) Correct();
}

bool myTEdit::CanClose() { return CheckOnClosing(*this, notePending_); }

std::string myTEdit::AllowedText() const { return WholeNumbersAllowed(min, max); }

LRESULT myTEdit::EvShowAllowed(WPARAM, LPARAM) {
    ShowPendingNote(*this, notePending_);
    return 0;
}

void myTEdit::Correct() {
    // strtol in place of atol: the same value, and a defined one for texts
    // beyond the range of long.
    long value = std::strtol(LimitedText(*this).c_str(), nullptr, 10);
    if (value > max) value = max;
    else if (value < min) value = min;
    if (step != 0) value = value / step * step;
    char text[16];
    std::snprintf(text, sizeof text, "%ld", value);
    WriteAndRepaint(*this, text);
}

// ---- myTEditFloat

myTEditFloat::myTEditFloat(owl::TDialog* dialog, int resourceId, int textLimit)
    : owl::TEdit(dialog, resourceId, textLimit) {}

const owl::TResponseTableBase& myTEditFloat::Table() {
    using T = owl::TResponseTable<myTEditFloat>;
    static const T table(&owl::TEdit::Table(), {
        T::Message(WM_KILLFOCUS, &myTEditFloat::OnKillFocus),
        T::Message(kShowAllowedMessage, &myTEditFloat::EvShowAllowed),
        T::Command(kCheckDecimalCommand, &myTEditFloat::CheckAndCorrect),
    });
    return table;
}

LRESULT myTEditFloat::OnKillFocus(WPARAM wParam, LPARAM) {
    EvKillFocus(reinterpret_cast<HWND>(wParam));
    return 0;
}

void myTEditFloat::EvKillFocus(HWND gettingFocus) {
    CheckOnLeaving(*this, notePending_, gettingFocus, RedrawFloatMessageNumber());
    DefProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(gettingFocus), 0);
}

bool myTEditFloat::IsValid() {
    std::string text = TrimmedText(*this);
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') return false;
    if (value > max || !(value >= min)) return false;
    return step == 0.0f || FractionIsStepMultiple(value, step, nullptr);
}

void myTEditFloat::CheckAndCorrect() {
    if (!IsValid()) Correct();
}

bool myTEditFloat::CanClose() { return CheckOnClosing(*this, notePending_); }

std::string myTEditFloat::AllowedText() const {
    return FilledText(IDS_ALLOWED_NUMBER, static_cast<double>(min), static_cast<double>(max),
                      static_cast<double>(step));
}

LRESULT myTEditFloat::EvShowAllowed(WPARAM, LPARAM) {
    ShowPendingNote(*this, notePending_);
    return 0;
}

void myTEditFloat::Correct() {
    double value = std::strtod(LimitedText(*this).c_str(), nullptr);
    if (value > max) value = max;
    else if (!(value >= min)) value = min;
    double cut = value;
    if (step != 0.0f && !FractionIsStepMultiple(value, step, &cut)) value = cut;
    std::ostringstream out;
    out << std::left << value;
    std::vector<char> text(static_cast<size_t>(GetTextLimit()), '\0');
    BoundedCopy(text.data(), out.str().c_str(), static_cast<int>(text.size()));
    WriteAndRepaint(*this, text.data());
}

// ---- myTControl

myTControl::myTControl(owl::TDialog* dialog, int resourceId) : owl::TControl(dialog, resourceId) {}

const owl::TResponseTableBase& myTControl::Table() {
    using T = owl::TResponseTable<myTControl>;
    static const T table(&owl::TWindow::Table(), {
        T::Message(WM_KILLFOCUS, &myTControl::OnKillFocus),
    });
    return table;
}

LRESULT myTControl::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    HWND gettingFocus = reinterpret_cast<HWND>(wParam);
    if (ProgramWindowOf(gettingFocus)) PostToParent(*this, RedrawMessageNumber(), gettingFocus);
    return DefProc(WM_KILLFOCUS, wParam, lParam);
}

// ---- TButtonMy

TButtonMy::TButtonMy(owl::TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : owl::TControl(parent, id, text, x, y, w, h) {
    Attr.style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButtonMy::TButtonMy(owl::TDialog* dialog, int resourceId) : owl::TControl(dialog, resourceId) { DisableTransfer(); }

const owl::TResponseTableBase& TButtonMy::Table() {
    using T = owl::TResponseTable<TButtonMy>;
    static const T table(&owl::TWindow::Table(), {
        T::Message(WM_GETDLGCODE, &TButtonMy::EvGetDlgCode),
        T::Message(BM_SETSTYLE, &TButtonMy::EvSetStyle),
    });
    return table;
}

bool TButtonMy::IsOwnerDrawn() const {
    LONG_PTR style = GetWindowLongPtrA(GetHandle(), GWL_STYLE);
    return (style & BS_OWNERDRAW) == BS_OWNERDRAW;
}

LRESULT TButtonMy::EvGetDlgCode(WPARAM wParam, LPARAM lParam) {
    if (!IsOwnerDrawn()) return DefProc(WM_GETDLGCODE, wParam, lParam);
    return DLGC_BUTTON | (isCurrentDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT TButtonMy::EvSetStyle(WPARAM wParam, LPARAM lParam) {
    UINT style = LOWORD(wParam);
    if (IsOwnerDrawn() && (style == BS_DEFPUSHBUTTON || style == BS_PUSHBUTTON)) {
        isCurrentDefault = style == BS_DEFPUSHBUTTON;
        InvalidateRect(GetHandle(), nullptr, TRUE);
        return 0;
    }
    DefProc(BM_SETSTYLE, wParam, lParam);
    return 0;
}

}  // namespace vezlo
