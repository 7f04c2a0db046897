/*
 * Combines a drive combo and a painted folder path in a two-part status bar. Sources are loaded by
 * Clear, then AddSource for each record, then FinishSources; SetPath comes after them, as it shows
 * nothing while the combo is empty. SetPath shortens the text to the second part's width and
 * invalidates the area, and Paint draws the stored result. The combo's choice message arrives here
 * and is posted on to the bar's owner.
 */
#include "pane_caption_bar.h"

#include <algorithm>

#include "kargo32_ids.h"
#include "path_compression.h"
#include "program_messages.h"

namespace {
constexpr int kComboDropHeight = 520;

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    // The pen must be out of the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// A frame around `r` (outside it by `grow`): `topLeft` on the top and left
// edges, `bottomRight` on the others.
void Frame(HDC dc, RECT r, int grow, COLORREF topLeft, COLORREF bottomRight) {
    // With grow 1, an area from x 10 to 50 becomes 9 to 51: the edges are drawn at 9 and 50, just
    // outside the fill's 10 to 49. LineTo omits its end point, so the last line runs on to r.left
    // - 1 to cover the corner.
    InflateRect(&r, grow, grow);
    Line(dc, r.left, r.bottom - 1, r.left, r.top, topLeft);
    Line(dc, r.left, r.top, r.right - 1, r.top, topLeft);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
    Line(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, bottomRight);
}
}  // namespace

CPaneCaptionBar::~CPaneCaptionBar() {
    // The window goes first because the combo inside it still uses the font.
    if (m_hWnd) DestroyWindow();
    if (font_) DeleteObject(font_);
}

BOOL CPaneCaptionBar::Create(CWnd* parent) {
    RECT none = {0, 0, 0, 0};
    if (!CStatusBarCtrl::Create(WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, none, parent,
                                kPaneCaptionBarId)) {
        return FALSE;
    }
    ReadColours();
    // Creating the bar again reuses the font.
    if (!font_) {
        font_ = CreateFontA(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    }
    TEXTMETRICA metrics = {};
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, font_);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // With an average character of 7 and a scroll bar of 17, the combo is 35 + 17 + 16 = 68 wide
    // and the first part ends at 71.
    const int comboWidth = metrics.tmAveCharWidth * 5 + GetSystemMetrics(SM_CXVSCROLL) + 16;
    firstPartEnd_ = comboWidth + 3;
    SetPartEdges();
    RECT comboRect = {1, 2, 1 + comboWidth, 2 + kComboDropHeight};
    if (!combo_.Create(comboRect, this, IDC_SOURCE_COMBO)) return FALSE;
    // The font is set before any source is added, because AddItem measures with it.
    combo_.SetFont(font_);
    combo_.SetItemHeights(metrics.tmHeight);
    return TRUE;
}

void CPaneCaptionBar::SetPartEdges() {
    // The second part reaches the right end; named in pixels, as a bar that
    // is not sized by its parent does not recompute a -1 edge.
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // In a bar narrower than the first part both edges coincide, instead of the second lying left
    // of the first.
    const int edges[2] = {firstPartEnd_, static_cast<int>(std::max(client.right, static_cast<LONG>(firstPartEnd_)))};
    SetParts(2, edges);
}

void CPaneCaptionBar::ReadColours() {
    captionText_ = GetSysColor(COLOR_CAPTIONTEXT);
    inactiveCaptionText_ = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    inactiveCaption_ = GetSysColor(COLOR_INACTIVECAPTION);
    activeCaption_ = GetSysColor(COLOR_ACTIVECAPTION);
}

void CPaneCaptionBar::Clear() {
    // Emptied before SetPath, which clears the shown text because the count is 0.
    combo_.Reset();
    combo_.EnableWindow(FALSE);
    SetPath("");
}

void CPaneCaptionBar::FinishSources() {
    const int count = combo_.GetCount();
    combo_.EnableWindow(count > 1);
    // Setting the selection from code sends no notification, so no SourceChosenMessage follows.
    // With several sources the selection is left to the caller.
    if (count == 1) combo_.SetCurSel(0);
}

int CPaneCaptionBar::SelectByLetter(char letter) {
    // Searching from the end makes the last match win: for "C:\", "::", "::" the letter ':' gives
    // 2. Case matters.
    for (int index = combo_.GetCount() - 1; index >= 0; --index) {
        CString drive;
        combo_.GetLBText(index, drive);
        if (!drive.IsEmpty() && drive.Str()[0] == letter) {
            combo_.SetCurSel(index);
            return index;
        }
    }
    return -1;
}

void CPaneCaptionBar::DropDown() {
    if (combo_.GetCount() <= 1) return;
    combo_.ShowDropDown(TRUE);
    combo_.SetFocus();
}

int CPaneCaptionBar::AvailableWidth() const {
    RECT part = {};
    if (!GetRect(1, &part)) return 0;
    return part.right - part.left;
}

int CPaneCaptionBar::TextWidth(const std::string& text) const {
    HDC dc = ::GetDC(m_hWnd);
    // Must be the font Paint draws with, or the shortened path would not match its room.
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return size.cx;
}

void CPaneCaptionBar::SetPath(const char* path) {
    path_ = path ? path : "";
    if (combo_.GetCount() == 0) {
        shown_.clear();
    } else {
        shown_ = CompressPath(path_, AvailableWidth(), [this](const std::string& text) { return TextWidth(text); });
    }
    RECT area = PathRect();
    // No erasing is needed, as Paint fills the whole area itself.
    InvalidateRect(&area, FALSE);
}

void CPaneCaptionBar::SetActive(BOOL active) {
    active_ = active;
    RECT area = PathRect();
    InvalidateRect(&area, TRUE);
}

int CPaneCaptionBar::BarHeight() const {
    RECT combo = {};
    if (!combo_.m_hWnd) return 0;
    ::GetWindowRect(combo_.m_hWnd, &combo);
    ScreenToClient(&combo);
    // A combo whose closed field ends at 24 gives a bar of 28; Paint uses the lowest two of the
    // extra rows for its lines.
    return combo.bottom + 4;
}

RECT CPaneCaptionBar::PathRect() const {
    RECT area = {};
    if (!combo_.m_hWnd || !GetRect(1, &area)) return RECT{};
    RECT combo = {};
    ::GetWindowRect(combo_.m_hWnd, &combo);
    ScreenToClient(&combo);
    area.bottom = combo.bottom;
    // The 2 pixels given up on each side hold the two frames Paint draws outside the area. A part
    // from 71 to 300 leaves 73 to 296, the right side giving up 2 more.
    InflateRect(&area, -2, -2);
    area.right -= 2;
    return area;
}

void CPaneCaptionBar::Paint(HDC dc) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    Line(dc, client.left, client.bottom - 1, client.right, client.bottom - 1, RGB(0, 0, 0));
    Line(dc, client.left, client.bottom - 2, client.right, client.bottom - 2, GetSysColor(COLOR_BTNSHADOW));
    RECT area = PathRect();
    if (IsRectEmpty(&area)) return;
    Frame(dc, area, 1, RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE));
    Frame(dc, area, 2, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    HBRUSH fill = CreateSolidBrush(active_ ? activeCaption_ : inactiveCaption_);
    FillRect(dc, &area, fill);
    DeleteObject(fill);
    // Leaving only after the fill wipes the previous path when there is none to show.
    if (shown_.empty()) return;
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, active_ ? captionText_ : inactiveCaptionText_);
    // DT_NOPREFIX keeps an '&' in a folder name from becoming an underline.
    DrawTextA(dc, shown_.c_str(), static_cast<int>(shown_.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SelectObject(dc, old);
}

BOOL CPaneCaptionBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint = {};
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(m_hWnd, &paint);
        Paint(dc);
        EndPaint(m_hWnd, &paint);
        *result = 0;
        return TRUE;
    }
    case WM_SIZE:
        // The parts follow the new width (the bar is placed by its pane).
        *result = CallDefault(message, wParam, lParam);
        SetPartEdges();
        return TRUE;
    case SourceChosenMessage:
        if (CWnd* owner = GetOwner()) owner->PostMessage(SourceChosenMessage, wParam, 0);
        *result = 0;
        return TRUE;
    case WM_SYSCOLORCHANGE:
        ReadColours();
        // Windows sends this message to top-level windows only, so the combo depends on the bar to
        // pass it down.
        combo_.SendMessage(WM_SYSCOLORCHANGE, wParam, lParam);
        Invalidate();
        return FALSE;
    default:
        return CStatusBarCtrl::OnMessage(message, wParam, lParam, result);
    }
}
