#pragma once
// Wrappers of the standard controls, as the class library names them. A page
// binds one to its control with SubclassDlgItem (then the wrapper also gets
// the control's owner-draw calls) or uses a temporary from GetDlgItem.
//
// Owner draw: a dialog passes WM_DRAWITEM and WM_MEASUREITEM for a control
// that a CWnd routes on to that CWnd's DrawItem / MeasureItem.
#include "afx_wnd.h"
#include "gdi_objects.h"

class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    void LimitText(int characters) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(characters)); }
    // Selects characters [start, end) (end -1: to the end of the text);
    // the caret stands at `end` and is scrolled into view unless `noScroll`.
    void SetSel(int start, int end, BOOL noScroll = FALSE) {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const char* text, BOOL canUndo = FALSE) {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    // The edit's own clipboard operations on the selection.
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
};

class CComboBox : public CWnd {
public:
    // The combo box as child `id` of `parent` (CBS_ `style` bits with the
    // window style bits; the rectangle's height includes the drop-down
    // list).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // Text of entry `index` (empty when there is none).
    void GetLBText(int index, CString& text) const;
    int SetItemDataPtr(int index, void* data) {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data)));
    }
    // Null when the entry has none (or there is no such entry).
    void* GetItemDataPtr(int index) const;
    // Index -1: the selection field; 0 (or any): the entries of a
    // fixed-height owner-drawn list.
    int SetItemHeight(int index, UINT height) {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
    }
    int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
    // The open list's minimum width in pixels.
    int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
};

class CListBox : public CWnd {
public:
    int AddString(const char* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
    int SetSel(int index, BOOL select = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, select, index)); }
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // Text of line `index` (empty when there is none).
    void GetText(int index, CString& text) const;
};

// An owner-drawn push button showing one of four bitmaps of the program:
// normal, pressed (selected), focused and disabled. Bind it to a button
// with BS_OWNERDRAW (SubclassDlgItem), then LoadBitmaps.
class CBitmapButton : public CButton {
public:
    // Bitmap resource ids from the current module; 0 = none (the normal one
    // is drawn instead). False when the normal bitmap is missing.
    BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focus = 0, UINT disabled = 0);
    // Sizes the button to its normal bitmap.
    void SizeToContent();

    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    wincore::Bitmap normal_, selected_, focus_, disabled_;
};
