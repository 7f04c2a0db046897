/*
 * Keeps pointers to DriveRecord objects owned elsewhere and paints them as list items. AddItem
 * measures a record and stores its pointer as item data; DrawItem fetches it again at each
 * repaint, so a record must outlive its item. The end of a drop-down comes in as a reflected
 * command and goes out as a posted message. Colours and images are function statics shared by the
 * combos, refreshed together when the system colours change.
 */
#include "drive_combo.h"

#include <algorithm>
#include <cstdio>

#include "kargo32_ids.h"
#include "program_messages.h"

namespace {
constexpr int kImageSize = 16;
constexpr int kTextLeft = 22;  // image at left + 2, 16 wide, a gap of 4
constexpr COLORREF kSelectionColour = 0x800000;  // navy
constexpr COLORREF kSelectedTextColour = 0xFFFFFF;

// The window colours every combo draws with, read again on a system-colour
// change.
struct ComboColours {
    COLORREF window = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
};
ComboColours& Colours() {
    static ComboColours colours;
    return colours;
}

std::string LabelledText(const DriveRecord& record) {
    char text[64];
    // The longest text fits: 3 drive characters, a space and 35 label characters make 39, plus the
    // terminator.
    std::snprintf(text, sizeof text, "%s %s", record.drive, record.label);
    return text;
}
}  // namespace

CImageList& CDriveCombo::SourceImages() {
    static CImageList images;
    // While creation fails the list has no handle, so the next call tries again.
    if (!images.GetSafeHandle() && images.Create(IDB_SOURCES, kImageSize, 0, RGB(255, 0, 255))) {
        images.SetBkColor(Colours().window);
    }
    return images;
}

BOOL CDriveCombo::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CComboBox::Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_DROPDOWNLIST, rect, parent,
                             id);
}

int CDriveCombo::AddItem(DriveRecord* record) {
    SourceImages();
    HDC dc = ::GetDC(m_hWnd);
    // The width holds only for the font selected here, so SetFont belongs before the first
    // AddItem.
    HGDIOBJ old = SelectObject(dc, GetFont() ? static_cast<HGDIOBJ>(GetFont()) : GetStockObject(DEFAULT_GUI_FONT));
    const std::string text = LabelledText(*record);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (size.cx > widest_) {
        widest_ = size.cx;
        // A text 100 pixels wide with 2-pixel edges gives 100 + 4 + 22 = 126.
        SetDroppedWidth(static_cast<UINT>(widest_ + 2 * GetSystemMetrics(SM_CXEDGE) + kTextLeft));
    }
    int index = AddString(record->drive);
    // A negative index is an error from AddString; no pointer is stored then.
    if (index >= 0) SetItemDataPtr(index, record);
    return index;
}

void CDriveCombo::Reset() {
    ResetContent();
    widest_ = 0;
}

void CDriveCombo::SetItemHeights(int height) {
    // The minimum keeps the image's vertical offset in DrawItem from going negative.
    itemHeight_ = std::max(height, kImageSize);
    SetItemHeight(-1, static_cast<UINT>(itemHeight_));
    SetItemHeight(0, static_cast<UINT>(itemHeight_));
}

void CDriveCombo::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = static_cast<UINT>(itemHeight_); }

void CDriveCombo::DrawItem(const DRAWITEMSTRUCT* item) {
    // An empty combo is drawn with item -1, which has no record to read.
    if (static_cast<int>(item->itemID) < 0 || static_cast<int>(item->itemID) >= GetCount()) return;
    const auto* record = static_cast<const DriveRecord*>(GetItemDataPtr(static_cast<int>(item->itemID)));
    if (!record) return;
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    // The label is left out of the selection field, and everywhere while the combo is disabled.
    const bool inList = !(item->itemState & ODS_COMBOBOXEDIT) && IsWindowEnabled();
    const std::string text = inList ? LabelledText(*record) : std::string(record->drive);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;

    HBRUSH window = CreateSolidBrush(Colours().window);
    FillRect(dc, &rect, window);
    DeleteObject(window);
    if (selected) {
        RECT highlight = rect;
        // The image spans 2 to 18, so it stays on the window colour while the text at 22 lies on
        // the highlight.
        highlight.left += 20;
        HBRUSH navy = CreateSolidBrush(kSelectionColour);
        FillRect(dc, &highlight, navy);
        DeleteObject(navy);
    }
    POINT at = {rect.left + 2, rect.top + (itemHeight_ - kImageSize) / 2};
    SourceImages().Draw(dc, record->iconIndex, at, selected ? ILD_SELECTED : ILD_NORMAL);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? kSelectedTextColour : Colours().text);
    TextOutA(dc, rect.left + kTextLeft, rect.top, text.c_str(), static_cast<int>(text.size()));
}

void CDriveCombo::PostChoice(int index) {
    // Posted, not sent: the owner acts after the combo has finished its own notification.
    if (CWnd* owner = GetOwner()) owner->PostMessage(SourceChosenMessage, static_cast<WPARAM>(index), 0);
}

BOOL CDriveCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (HIWORD(wParam) == CBN_SELENDOK) PostChoice(GetCurSel());
        if (HIWORD(wParam) == CBN_SELENDCANCEL) PostChoice(-1);
        return FALSE;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

BOOL CDriveCombo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_SYSCOLORCHANGE) {
        // A fresh ComboColours reads the system colours again; the image list holds its own copy
        // of the background and must be told separately.
        Colours() = ComboColours();
        SourceImages().SetBkColor(Colours().window);
    }
    return CComboBox::OnMessage(message, wParam, lParam, result);
}
