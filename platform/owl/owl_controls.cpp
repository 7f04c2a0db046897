/*
 * Ties control objects to a dialog's windows and moves their data to and from a packed transfer
 * buffer. A control built for a dialog registers at construction and gets its window later through
 * BindTo; one built for a plain window is made by Create. Both routes subclass the window first
 * and then run the setup, and messages try the response table before the system's procedure. Each
 * Transfer returns the size of its field, which the dialog uses to find the next one. Most
 * accessors do nothing or return a neutral value while there is no window.
 */
#include "owl_controls.h"

#include <cstring>
#include <vector>

#include "seams.h"
#include "window_text.h"

namespace owl {

// No parent window is passed, because the dialog is not a TWindow. Registration happens here, so
// construction order fixes the control's place in the transfer buffer.
TControl::TControl(TDialog* dialog, int resourceId) : TWindow(nullptr), dialog_(dialog), id_(resourceId) {
    if (dialog_) dialog_->AddControl(this);
}

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
    : TWindow(parent, title), dialog_(nullptr), id_(id) {
    Attr.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    Attr.x = x;
    Attr.y = y;
    Attr.w = w;
    Attr.h = h;
    Attr.id = id;
}

TControl::~TControl() {
    if (dialog_) dialog_->RemoveControl(this);
}

bool TControl::Create() {
    HWND parent = ParentHandle();
    // A dialog's control already has a window made from the template, so it is refused here and
    // left to BindTo.
    if (dialog_ || !parent || GetHandle()) return false;
    HWND control = CreateWindowExA(Attr.exStyle, ClassName(), title_.c_str(), Attr.style, Attr.x, Attr.y, Attr.w,
                                   Attr.h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                                   GetModuleHandleA(nullptr), nullptr);
    if (!control || !Subclass(control)) return false;
    RunSetup();
    return true;
}

LRESULT TControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (message == WM_COMMAND && lParam == 0 && HandleCommand(LOWORD(wParam))) return 0;
    if (HandleMessage(message, wParam, lParam, result)) return result;
    if (message == WM_DESTROY) CleanupWindow();
    return DefProc(message, wParam, lParam);
}

bool TControl::BindTo(HWND dialog) {
    HWND control = GetDlgItem(dialog, id_);
    // Setup runs only after subclassing succeeds, because SetupWindow overrides send messages to
    // the control's handle.
    if (!control || !Subclass(control)) return false;
    RunSetup();
    return true;
}

std::string TControl::GetText() const {
    return GetHandle() ? wincore::WindowText(GetHandle()) : std::string();
}

void TControl::SetText(const std::string& text) {
    if (GetHandle()) SetWindowTextA(GetHandle(), text.c_str());
}

// A limit of zero or less becomes 1: the field then holds just the terminator, and textLimit_ - 1
// cannot go negative.
TStatic::TStatic(TDialog* dialog, int resourceId, int textLimit)
    : TControl(dialog, resourceId), textLimit_(textLimit > 0 ? textLimit : 1) {
    EnableTransfer();
}

size_t TStatic::Transfer(void* buffer, TTransferDirection direction) {
    auto* field = static_cast<char*>(buffer);
    if (direction == tdSetData) {
        // The length search stops at the field's end, so a field filled without a terminator does
        // not run into the next control's data.
        std::string text(field, strnlen(field, static_cast<size_t>(textLimit_)));
        SetText(text);
    } else {
        std::string text = GetText();
        // One byte is kept for the terminator. With a limit of 8, a text of 10 characters gives 7
        // copied bytes and a zero at index 7; a shorter text leaves the bytes after its zero
        // unchanged.
        size_t length = std::min(text.size(), static_cast<size_t>(textLimit_ - 1));
        std::memcpy(field, text.data(), length);
        field[length] = '\0';
    }
    // The whole field counts, however short the text, so the following fields stay at fixed
    // offsets.
    return static_cast<size_t>(textLimit_);
}

TEdit::TEdit(TDialog* dialog, int resourceId, int textLimit) : TStatic(dialog, resourceId, textLimit) {}

const TResponseTableBase& TEdit::Table() {
    using T = TResponseTable<TEdit>;
    static const T table(&TWindow::Table(), {T::Message(WM_CHAR, &TEdit::EvChar)});
    return table;
}

// The message counts characters without the terminator: a limit of 8 lets the user type 7, as many
// as Transfer copies back.
void TEdit::SetupWindow() { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(textLimit_ - 1)); }

LRESULT TEdit::EvChar(WPARAM wParam, LPARAM lParam) {
    // The comparison below casts to unsigned because a signed char holds codes from 0x80 up as
    // negative numbers, which would pass as control characters and skip the validator.
    char c = static_cast<char>(wParam);
    // Control characters (backspace, tab, clipboard keys) always pass.
    if (validator_ && static_cast<unsigned char>(c) >= ' ' && !validator_->IsValidInput(c)) {
        wincore::Beep(MB_OK);
        return 0;
    }
    return DefProc(WM_CHAR, wParam, lParam);
}

// Typing is checked one character at a time, so the complete text is judged only here. Without a
// validator, any text is accepted.
bool TEdit::CanClose() { return !validator_ || validator_->IsValid(GetText()); }

TCheckBox::TCheckBox(TDialog* dialog, int resourceId) : TControl(dialog, resourceId) { EnableTransfer(); }

UINT TCheckBox::GetCheck() const {
    return GetHandle() ? static_cast<UINT>(::SendMessageA(GetHandle(), BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

void TCheckBox::SetCheck(UINT state) {
    if (GetHandle()) ::SendMessageA(GetHandle(), BM_SETCHECK, state, 0);
}

size_t TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
    uint16_t state = 0;
    if (direction == tdSetData) {
        // Copied bytewise because the field may be unaligned: after a text field of 5 bytes it
        // starts at offset 5.
        std::memcpy(&state, buffer, sizeof state);
        SetCheck(state);
    } else {
        state = static_cast<uint16_t>(GetCheck());
        std::memcpy(buffer, &state, sizeof state);
    }
    return sizeof state;
}

TComboBox::TComboBox(TDialog* dialog, int resourceId, int textLimit)
    : TControl(dialog, resourceId), textLimit_(textLimit) {
    EnableTransfer();
}

size_t TComboBox::Transfer(void* buffer, TTransferDirection direction) {
    auto* data = static_cast<TComboBoxData*>(buffer);
    HWND box = GetHandle();
    // The size is reported even without a window, so the controls after this one still find their
    // fields.
    if (!box) return sizeof(TComboBoxData);
    if (direction == tdSetData) {
        ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
        for (size_t i = 0; i < data->strings.size(); ++i) {
            LRESULT index = ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data->strings[i].c_str()));
            // The data goes to the index the box returned, not to i. A failed add, or a string
            // with no matching itemData entry, gets none.
            if (index >= 0 && i < data->itemData.size()) ::SendMessageA(box, CB_SETITEMDATA, index, data->itemData[i]);
        }
        ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(data->selIndex), 0);
    } else {
        int selected = static_cast<int>(::SendMessageA(box, CB_GETCURSEL, 0, 0));
        data->selIndex = selected >= 0 ? selected : -1;
        data->selString = GetText();
        // The limit includes a terminator: with 5, "ABCDEF" is cut to "ABCD". A limit of zero or
        // less means no cut.
        if (textLimit_ > 0 && data->selString.size() >= static_cast<size_t>(textLimit_)) {
            data->selString.resize(static_cast<size_t>(textLimit_ - 1));
        }
    }
    return sizeof(TComboBoxData);
}

int TListBox::AddString(const char* text) {
    return GetHandle() ? static_cast<int>(::SendMessageA(GetHandle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)))
                       : LB_ERR;
}

int TListBox::InsertString(const char* text, int index) {
    return GetHandle() ? static_cast<int>(::SendMessageA(GetHandle(), LB_INSERTSTRING, static_cast<WPARAM>(index),
                                                         reinterpret_cast<LPARAM>(text)))
                       : LB_ERR;
}

int TListBox::DeleteString(int index) {
    return GetHandle() ? static_cast<int>(::SendMessageA(GetHandle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0))
                       : LB_ERR;
}

int TListBox::GetCount() const {
    return GetHandle() ? static_cast<int>(::SendMessageA(GetHandle(), LB_GETCOUNT, 0, 0)) : 0;
}

std::string TListBox::GetString(int index) const {
    if (!GetHandle()) return std::string();
    // The length excludes the terminator, hence the extra byte below. A bad index gives LB_ERR,
    // which is negative and must be caught before it becomes a size.
    LRESULT length = ::SendMessageA(GetHandle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    ::SendMessageA(GetHandle(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

// An index of -1 clears the selection, and the list box then returns LB_ERR although nothing
// failed.
int TListBox::SetSelIndex(int index) {
    return GetHandle() ? static_cast<int>(::SendMessageA(GetHandle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0))
                       : LB_ERR;
}

int TListBox::GetCaretIndex() const {
    return GetHandle() ? static_cast<int>(::SendMessageA(GetHandle(), LB_GETCARETINDEX, 0, 0)) : -1;
}

}  // namespace owl
