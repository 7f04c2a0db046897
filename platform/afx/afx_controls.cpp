/*
 * Reads selections, item texts and item data from standard controls by messages, and draws a
 * button from up to four bitmaps. LoadBitmaps must have loaded a normal bitmap before
 * SizeToContent has any effect; DrawItem picks one by the item's state.
 */
#include "afx_controls.h"

#include <vector>

#include "afx_app.h"

namespace {
// Text of item `index` of a list or combo box, by its length and text
// messages; empty when there is no such item.
void ItemText(const CWnd& box, UINT lengthMessage, UINT textMessage, int index, CString& text) {
    LRESULT length = box.SendMessage(lengthMessage, static_cast<WPARAM>(index));
    // An invalid index makes the control return an error, which is negative.
    if (length < 0) {
        text.Empty();
        return;
    }
    // The reported length leaves out the terminator, which the control writes as well.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    box.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
}
}  // namespace

void CEdit::GetSel(int& start, int& end) const {
    DWORD first = 0;
    DWORD last = 0;
    // The two DWORDs receive full positions; the message's return value holds only 16 bits for
    // each.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "COMBOBOX", "", style, rect, parent, id);
}

void* CComboBox::GetItemDataPtr(int index) const {
    LRESULT data = SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index));
    // CB_ERR is -1, so item data of -1 also comes back as null.
    return data == CB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

void CComboBox::GetLBText(int index, CString& text) const { ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text); }

void CListBox::GetText(int index, CString& text) const { ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text); }

namespace {
HBITMAP LoadProgramBitmap(UINT id) {
    if (!id) return nullptr;
    // Takes the module's own resources, bypassing a language library in the chain.
    return LoadBitmapA(AfxGetResources().OwnModule(), MAKEINTRESOURCEA(id));
}
}  // namespace

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled) {
    normal_.Reset(LoadProgramBitmap(normal));
    selected_.Reset(LoadProgramBitmap(selected));
    focus_.Reset(LoadProgramBitmap(focus));
    disabled_.Reset(LoadProgramBitmap(disabled));
    return normal_ ? TRUE : FALSE;
}

void CBitmapButton::SizeToContent() {
    BITMAP info = {};
    if (!normal_ || !GetObjectA(normal_.Get(), sizeof info, &info)) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(const DRAWITEMSTRUCT* item) {
    HBITMAP shown = normal_.Get();
    // Selected goes before focus, and focus before disabled. A state without a bitmap falls
    // through: selected and focused with no selected bitmap shows the focus one, and the normal
    // one is the last resort.
    if ((item->itemState & ODS_SELECTED) && selected_) shown = selected_.Get();
    else if ((item->itemState & ODS_FOCUS) && focus_) shown = focus_.Get();
    else if ((item->itemState & ODS_DISABLED) && disabled_) shown = disabled_.Get();
    if (!shown) return;
    wincore::MemoryContext memory(item->hDC);
    // Declared after `memory`, so it is destroyed first, while the memory context still exists.
    wincore::SelectedObject selected(memory.Dc(), shown);
    const RECT& r = item->rcItem;
    BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory.Dc(), 0, 0, SRCCOPY);
}
