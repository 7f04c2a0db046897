/*
 * Wraps a list-view control by turning each method into a window message sent to it. The methods
 * fill a local structure, send its address and read the answer from the same structure or the
 * return value, so the object keeps no copy of the items. CreateDragImage links to the image list
 * class by wrapping the handle the control returns.
 */
#include "afx_listctrl.h"

#include <vector>

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, WC_LISTVIEWA, "", style, rect, parent, id);
}

HIMAGELIST CListCtrl::SetImageList(CImageList* images, int which) {
    // Returns the list that was set before; a null `images` removes the current one. Unless the
    // control has LVS_SHAREIMAGELISTS it destroys the list it was given, so the caller then has to
    // detach it from its CImageList.
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which),
                                                    reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr)));
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width) {
    LVCOLUMNA info = {};
    info.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM;
    info.fmt = format;
    info.pszText = const_cast<char*>(heading);
    info.iSubItem = column;
    // A negative width leaves the width out of the mask, so the control picks its own default.
    if (width >= 0) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::InsertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image, LPARAM data) {
    LVITEMA item = {};
    // The control reads just the fields named in the mask; the other arguments are ignored even
    // though they are copied below.
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int column) const {
    // The list copies at most the buffer's size; a longer buffer until the
    // text fits.
    for (size_t size = 256;; size *= 4) {
        std::vector<char> text(size, '\0');
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(size);
        LRESULT length = SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        // A length of size - 1 may mean the text was cut, so it counts as too long: with 256
        // bytes, 254 characters are accepted but 255 cause another try with 1024. The sizes run
        // 256, 1024, 4096, 16384 and 65536, and the last is accepted as it is, so longer text
        // comes back cut.
        if (static_cast<size_t>(length) + 1 < size || size >= 65536) return CString(item.pszText);
    }
}

BOOL CListCtrl::SetItemText(int index, int column, const char* text) {
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

LPARAM CListCtrl::GetItemData(int index) const {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // Failure gives 0, which a caller cannot tell from an item whose data is 0.
    return SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int index, LPARAM data) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = data;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEMA item = {};
    item.state = state;
    // Bits outside `mask` keep their value, so clearing a state takes its bit in `mask` and not in
    // `state`.
    item.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, int code) const {
    // The message takes the wanted part of the item (an LVIR_ code) in `left` and overwrites it
    // with the result, so `rect` is input as well as output and must not be null.
    rect->left = code;
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO info = {};
    info.pt = point;
    // -1 when no item lies at the point; the flags then tell where it fell.
    int index = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return index;
}

CImageList* CListCtrl::CreateDragImage(int index, POINT* upperLeft) {
    POINT origin = {};
    auto list = reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&origin)));
    if (!list) return nullptr;
    if (upperLeft) *upperLeft = origin;
    // The caller owns this object and has to delete it, which also destroys the drag image list
    // attached to it.
    auto* images = new CImageList;
    images->Attach(list);
    return images;
}
