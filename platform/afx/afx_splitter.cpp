/*
 * Cuts a window into a grid of child views and lets the mouse move the bars between columns.
 * CreateView, SetColumnInfo and a drag write the asked sizes into two track lists; RecalcLayout
 * turns them into current sizes through Distribute and moves the pane windows. Panes are not
 * stored but looked up by a child id computed from row and column, so destroying a view frees its
 * place. CreateStatic has to run first, since it fills the track lists that the other methods
 * index.
 */
#include "afx_splitter.h"

#include "afx_frame.h"
#include "afx_view.h"
#include "message_crack.h"

namespace {
constexpr int kBar = 6;  // width of the bar between two panes, pixels
}  // namespace

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
    // The limit of 16 columns comes from IdFromRowCol, which gives each row 16 ids: a 17th column
    // in row 0 would get the same id as pane (1, 0).
    if (rows < 1 || rows > 16 || columns < 1 || columns > 16) return FALSE;
    rows_.assign(static_cast<size_t>(rows), Track());
    columns_.assign(static_cast<size_t>(columns), Track());
    const char* className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),  // IDC_ARROW
                                                reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    RECT client = {};
    parent->GetClientRect(&client);
    return CreateEx(0, className, "", style | WS_CLIPCHILDREN, client, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE size) {
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount() || GetPane(row, column))
        return FALSE;
    CObject* object = viewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return FALSE;
    }
    // The size belongs to the whole column and row, so the view made last in a column decides its
    // width.
    columns_[static_cast<size_t>(column)].ideal = size.cx;
    rows_[static_cast<size_t>(row)].ideal = size.cy;
    RECT rect = {0, 0, size.cx, size.cy};
    if (!view->Create(this, static_cast<UINT>(IdFromRowCol(row, column)), rect, WS_EX_CLIENTEDGE)) {
        delete view;
        return FALSE;
    }
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->IsInitiallyUpdated()) view->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, IdFromRowCol(row, column)));
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
    // at() throws std::out_of_range for a bad index. The new sizes show only after the next
    // RecalcLayout.
    Track& track = columns_.at(static_cast<size_t>(column));
    track.ideal = ideal;
    track.minimum = minimum;
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
    columns_.at(static_cast<size_t>(column)).Tell(current, minimum);
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
    rows_.at(static_cast<size_t>(row)).Tell(current, minimum);
}

void CSplitterWnd::Distribute(std::vector<Track>& tracks, int length) {
    // The bars are taken off first. With a length of 500 and two tracks, 494 is left; an ideal of
    // 200 gives the first track 200 and the last one 294.
    int left = length - kBar * static_cast<int>(tracks.size() - 1);
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track& track = tracks[i];
        int wanted = i + 1 == tracks.size() ? left : track.ideal;
        if (wanted > left) wanted = left;
        // A track that cannot have its minimum gets nothing at all, and its share passes to the
        // tracks after it. The remainder can be negative: a length of 4 with two tracks leaves -2,
        // which becomes 0 here.
        if (wanted < track.minimum || wanted < 0) wanted = 0;
        track.current = wanted;
        left -= wanted;
    }
}

void CSplitterWnd::RecalcLayout() {
    RECT client = {};
    GetClientRect(&client);
    Distribute(columns_, client.right);
    Distribute(rows_, client.bottom);
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        const int height = rows_[static_cast<size_t>(row)].current;
        int x = 0;
        for (int column = 0; column < GetColumnCount(); ++column) {
            const int width = columns_[static_cast<size_t>(column)].current;
            // A place without a window is skipped but keeps its space. SW_SHOWNA shows a pane
            // without activating it, so a layout does not move the focus.
            if (HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, column))) {
                ::MoveWindow(pane, x, y, width, height, TRUE);
                ::ShowWindow(pane, width > 0 && height > 0 ? SW_SHOWNA : SW_HIDE);
            }
            // A column of width 0 still has its bar, so the mouse can pull it open again.
            x += width + kBar;
        }
        y += height + kBar;
    }
}

void CSplitterWnd::ActivateNext(BOOL previous) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return;
    const int columns = GetColumnCount();
    const int count = GetRowCount() * columns;
    CView* active = frame->GetActiveView();
    // Without an active pane the first step lands on the first (or last) pane.
    int start = previous ? 0 : count - 1;
    for (int index = 0; active && index < count; ++index) {
        if (active->GetSafeHwnd() == ::GetDlgItem(m_hWnd, IdFromRowCol(index / columns, index % columns))) start = index;
    }
    for (int step = 1; step <= count; ++step) {
        // Adding count - step walks backwards without a negative operand: with 4 panes, start 0
        // and step 1 give 3. The last step comes back to start itself.
        int index = (start + (previous ? count - step : step)) % count;
        if (auto* view = dynamic_cast<CView*>(GetPane(index / columns, index % columns))) {
            frame->SetActiveView(view);
            return;
        }
    }
}

int CSplitterWnd::BarAt(int x) const {
    int right = 0;
    for (size_t column = 0; column + 1 < columns_.size(); ++column) {
        right += columns_[column].current;
        // With a first column 200 wide, x from 200 to 205 is bar 0. The last column has no bar.
        if (x >= right && x < right + kBar) return static_cast<int>(column);
        right += kBar;
    }
    return -1;
}

BOOL CSplitterWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_SIZE:
        RecalcLayout();
        *result = 0;
        return TRUE;
    case WM_SETCURSOR: {
        POINT point = {};
        GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
        // wParam is the window under the pointer; over a pane it is not the splitter, and that
        // pane's cursor is left alone.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd || BarAt(point.x) < 0) return FALSE;
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32644)));  // IDC_SIZEWE
        *result = TRUE;
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        dragging_ = BarAt(wincore::PointOf(lParam).x);
        // Capture keeps the moves coming here when the pointer leaves the narrow bar for a pane.
        if (dragging_ >= 0) SetCapture(m_hWnd);
        *result = 0;
        return TRUE;
    case WM_MOUSEMOVE:
        if (dragging_ < 0) return FALSE;
        {
            int left = 0;
            for (int column = 0; column < dragging_; ++column) left += columns_[static_cast<size_t>(column)].current + kBar;
            // For a drag of column 1 with column 0 at 100 pixels, left is 106, and a pointer at
            // 256 asks for a width of 150.
            int width = wincore::PointOf(lParam).x - left;
            columns_[static_cast<size_t>(dragging_)].ideal = width > 0 ? width : 0;
            RecalcLayout();
        }
        *result = 0;
        return TRUE;
    case WM_LBUTTONUP:
        if (dragging_ >= 0) ReleaseCapture();
        dragging_ = -1;
        *result = 0;
        return TRUE;
    case WM_CAPTURECHANGED:
        // Capture can also go to another window without a button release; a drag left on would
        // then resize the column on plain mouse moves.
        dragging_ = -1;
        return FALSE;
    default:
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
}
