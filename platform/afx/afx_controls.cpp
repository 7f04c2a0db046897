#include "afx_controls.h"

#include <vector>

#include "afx_app.h"

void CComboBox::GetLBText(int index, CString& text) const {
    LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR) {
        text.Empty();
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
}

void CListBox::GetText(int index, CString& text) const {
    LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
}

namespace {
HBITMAP LoadProgramBitmap(UINT id) {
    if (!id) return nullptr;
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
    SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(const DRAWITEMSTRUCT* item) {
    HBITMAP shown = normal_.Get();
    if ((item->itemState & ODS_SELECTED) && selected_) shown = selected_.Get();
    else if ((item->itemState & ODS_FOCUS) && focus_) shown = focus_.Get();
    else if ((item->itemState & ODS_DISABLED) && disabled_) shown = disabled_.Get();
    if (!shown) return;
    wincore::MemoryContext memory(item->hDC);
    wincore::SelectedObject selected(memory.Dc(), shown);
    const RECT& r = item->rcItem;
    BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory.Dc(), 0, 0, SRCCOPY);
}
