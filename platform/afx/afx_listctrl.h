#pragma once
// CListCtrl: comctl32's list view as the class library wraps it: list and
// report modes (window style LVS_LIST, LVS_REPORT), columns, items with an
// image, a text per column, states (selected, focused, drop target) and a
// number of the caller's, sorting by the caller's comparison, search,
// hit tests, label editing and the drag image of an item.
#include <windows.h>

#include <commctrl.h>

#include "afx_imagelist.h"
#include "afx_wnd.h"

class CListCtrl : public CWnd {
public:
    // The list as child `id` of `parent` (LVS_ `style` bits with the window
    // style bits). False on failure.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Installs `images` (LVSIL_SMALL, LVSIL_NORMAL) without handing it over;
    // the previous list's handle.
    HIMAGELIST SetImageList(CImageList* images, int which);

    // Column `column` with its heading, LVCFMT_ format and width (pixels;
    // -1: none given); its index, -1 on failure.
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    BOOL SetColumnWidth(int column, int width) {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
    }
    // The header of report mode (a window even in list mode, hidden there).
    HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }

    // Item `index` (its place; the list may sort it elsewhere) with the
    // LVIF_ fields of `mask`; its index, -1 on failure.
    int InsertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image, LPARAM data);
    int InsertItem(int index, const char* text, int image = 0) {
        return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
    }
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

    // Text of column `column` of item `index` (empty when there is none).
    CString GetItemText(int index, int column) const;
    BOOL SetItemText(int index, int column, const char* text);
    LPARAM GetItemData(int index) const;
    BOOL SetItemData(int index, LPARAM data);
    // LVIS_ states of `mask`.
    UINT GetItemState(int index, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
    }
    // Index -1: every item.
    BOOL SetItemState(int index, UINT state, UINT mask);
    // The next item after `start` (-1: from the first) with the LVNI_
    // `flags`; -1 when none.
    int GetNextItem(int start, int flags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
    }
    BOOL GetItemRect(int index, RECT* rect, int code) const;
    BOOL EnsureVisible(int index, BOOL partialOk) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
    }

    // Sorts by `compare` (called with two items' data and `data`).
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare)));
    }
    // The first item after `start` (-1: from the first) that `find` names;
    // -1 when none.
    int FindItem(LVFINDINFOA* find, int start = -1) const {
        return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find)));
    }
    // The item at `point` (client coordinates), -1 when none; `flags` gets
    // the LVHT_ part that was hit.
    int HitTest(POINT point, UINT* flags = nullptr) const;

    // Starts editing the label of item `index` (the list must allow it:
    // LVS_EDITLABELS); the editing edit control, or null.
    HWND EditLabel(int index) { return reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(index))); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)); }

    // A drag image of item `index` (icon and label) for the image-list drag
    // functions, owned by the caller; `upperLeft` gets the image's place in
    // the list. Null on failure.
    CImageList* CreateDragImage(int index, POINT* upperLeft);
};
