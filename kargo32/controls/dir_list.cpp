#include "dir_list.h"

#include "afx_app.h"
#include "kargo32_ids.h"
#include "resource_chain.h"

namespace {
constexpr int kSmallIcon = 16;
// The list's font: 8 points at 96 dots per inch.
constexpr int kFontHeight = -11;
constexpr UINT kColumnTitles[3] = {IDS_COLUMN_NAME, IDS_COLUMN_SIZE, IDS_COLUMN_MODIFIED};
// The columns that show numbers: sizes and dates.
constexpr int kNumberColumns[] = {1, 2};
}  // namespace

BOOL CDirList::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CListCtrl::Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_LIST | LVS_SHOWSELALWAYS | LVS_EDITLABELS, rect,
                             parent, id);
}

void CDirList::Initialise() {
    if (!font_) {
        // A size is drawn flush against its cell's clipped right edge. The
        // system's list face (Tahoma) draws some digits a pixel beyond
        // their advance, so the last digit lost a stroke ("6,775,12" for
        // 6,775,125); this bitmap face, the caption bar's, keeps every
        // glyph inside its cell.
        font_.Reset(::CreateFontA(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                  "MS Sans Serif"));
    }
    SetFont(font_.Get(), FALSE);
    if (!images_.GetSafeHandle()) {
        images_.Create(kSmallIcon, kSmallIcon, ILC_COLOR24 | ILC_MASK, kEntryKindCount, 0);
        for (int kind = 0; kind < kEntryKindCount; ++kind) {
            HICON icon = AfxGetResources().IconOfSize(IDI_ENTRY_KIND_FIRST + kind, kSmallIcon);
            images_.Add(icon);
            if (icon) DestroyIcon(icon);
        }
        images_.SetBkColor(GetSysColor(COLOR_WINDOW));
    }
    SetImageList(&images_, LVSIL_SMALL);
    int widths[3] = {150, 100, 150};
    if (pane_) pane_->GetColumnWidths(widths);
    for (int column = 0; column < 3; ++column) {
        CString title;
        title.LoadString(kColumnTitles[column]);
        InsertColumn(column, title, column == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, widths[column]);
    }
}

void CDirList::StoreColumnWidths() {
    if (!pane_) return;
    const int widths[3] = {GetColumnWidth(0), GetColumnWidth(1), GetColumnWidth(2)};
    pane_->SetColumnWidths(widths);
}

void CDirList::SetViewMode(int mode) {
    const DWORD wanted = mode == kFullView ? LVS_REPORT : LVS_LIST;
    if ((GetStyle() & LVS_TYPEMASK) == wanted) return;
    if (mode == kBriefView && InReport()) StoreColumnWidths();
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((GetStyle() & ~LVS_TYPEMASK) | wanted));
    // The list lays its rows out for the new mode but repaints nothing:
    // the old mode's picture would stay (rows under the header, sizes and
    // dates missing) until each row happened to be drawn again.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    FitNumberColumns();
}

void CDirList::FitNumberColumns() {
    if (!InReport()) return;
    for (int column : kNumberColumns) {
        // The list measures its own texts and margins.
        const int kept = GetColumnWidth(column);
        SetColumnWidth(column, LVSCW_AUTOSIZE);
        if (GetColumnWidth(column) < kept) SetColumnWidth(column, kept);
    }
}

int CDirList::HeaderHeight() const {
    HWND header = GetHeaderCtrl();
    if (!header || !::IsWindowVisible(header)) return 0;
    RECT rect = {};
    ::GetWindowRect(header, &rect);
    return rect.bottom - rect.top;
}

void CDirList::StartAnimation(UINT clipId) {
    if (!clip_.m_hWnd) {
        RECT none = {0, 0, 0, 0};
        clip_.Create(WS_CHILD | ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY, none, this, IDC_LIST_ANIMATION);
    }
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    client.top += HeaderHeight();
    clip_.MoveWindow(client);
    clip_.Open(clipId);
    clip_.ShowWindow(SW_SHOW);
    animating_ = TRUE;
}

void CDirList::StopAnimation() {
    if (clip_.m_hWnd) {
        clip_.Close();
        clip_.ShowWindow(SW_HIDE);
    }
    animating_ = FALSE;
}

void CDirList::OnKey(UINT key) {
    if (!pane_) return;
    switch (key) {
    case VK_BACK:
        // Not at a drive's root: the first entry leads up.
        if (pane_->CurrentDir().size() > 3 && GetItemCount() > 0) {
            SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
            pane_->OpenEntry(0);
        }
        break;
    case VK_RETURN: {
        int focused = GetNextItem(-1, LVNI_FOCUSED);
        if (focused >= 0) pane_->OpenEntry(focused);
        break;
    }
    case VK_DELETE:
        ::SendMessageA(pane_->PaneWindow(), WM_COMMAND, MAKEWPARAM(ID_DELETE, 0), 0);
        break;
    default:
        break;
    }
}

BOOL CDirList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_KEYDOWN:
        // The list's own handling follows.
        OnKey(static_cast<UINT>(wParam));
        return FALSE;
    case WM_SIZE:
        *result = CallDefault(message, wParam, lParam);
        if (animating_ && clip_.m_hWnd) {
            const int header = HeaderHeight();
            ::MoveWindow(clip_.m_hWnd, 0, header, LOWORD(lParam), HIWORD(lParam) - header, TRUE);
        }
        return TRUE;
    case WM_DESTROY:
        if (InReport()) StoreColumnWidths();
        return FALSE;
    case WM_SYSCOLORCHANGE:
        images_.SetBkColor(GetSysColor(COLOR_WINDOW));
        return FALSE;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != clip_.m_hWnd) return FALSE;
        // A transparent clip fills its frame with this brush before it
        // draws the picture's opaque pixels: a hollow brush would leave a
        // black square behind the picture.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        *result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        return TRUE;
    default:
        return CListCtrl::OnMessage(message, wParam, lParam, result);
    }
}
