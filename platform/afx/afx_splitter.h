#pragma once
// CSplitterWnd, static: a frame's client cut into a fixed grid of panes,
// each a view made by its class record, with bars between them that the
// mouse drags. Column widths and row heights are asked for (ideal) and laid
// out; the last column and row take what is left. A pane's view may be
// destroyed and another made in its place.
#include <windows.h>

#include <vector>

#include "afx_command.h"
#include "afx_object.h"
#include "afx_wnd.h"

class CSplitterWnd : public CWnd {
public:
    // The splitter as child `id` of `parent` with `rows` x `columns` panes
    // (1..16 each). False on failure.
    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Makes a view of `viewClass` (a CView) in pane (row, column), asking for
    // `size` (pixels: its column's width, its row's height). The view gets
    // its initial update at once when the frame has had its own. False when
    // the pane is taken or the view cannot be made.
    virtual BOOL CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE size);
    // The window in pane (row, column), or null.
    CWnd* GetPane(int row, int column) const;
    int IdFromRowCol(int row, int column) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + column; }
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }

    // Widths and heights in pixels: `ideal` is asked for, `current` as laid
    // out; a pane narrower than `minimum` is not shown.
    void SetColumnInfo(int column, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void GetRowInfo(int row, int& current, int& minimum) const;
    // Places the panes by the asked sizes.
    virtual void RecalcLayout();
    // Makes the next pane's view (the previous one's when `previous`) the
    // frame's active view, in row-major order, round.
    virtual void ActivateNext(BOOL previous = FALSE);

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Track {
        int ideal = 0;
        int minimum = 0;
        int current = 0;

        void Tell(int& currentSize, int& minimumSize) const {
            currentSize = current;
            minimumSize = minimum;
        }
    };
    // Lays `tracks` out over `length` pixels; fills current.
    static void Distribute(std::vector<Track>& tracks, int length);
    // The column whose right-hand bar lies under client x, or -1.
    int BarAt(int x) const;

    std::vector<Track> rows_, columns_;
    int dragging_ = -1;  // the column whose bar the mouse drags
};
