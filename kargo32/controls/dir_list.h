#pragma once
// CDirList: a pane's file list (a list view): an icon per kind of entry,
// brief (list) and full (report: name, size, modified) views, and a busy
// clip laid over it while the pane reads a folder. Backspace opens the
// parent folder, Enter the focused entry, Delete asks the pane to delete.
#include <windows.h>

#include <string>

#include "afx_cmnctrl.h"
#include "afx_imagelist.h"
#include "afx_listctrl.h"
#include "gdi_objects.h"
#include "pane_records.h"

// What the list needs of its pane.
class DirListPane {
public:
    virtual ~DirListPane() = default;
    // The name, size and modified column widths (pixels) the pane keeps.
    virtual void GetColumnWidths(int widths[3]) const = 0;
    virtual void SetColumnWidths(const int widths[3]) = 0;
    // The pane's current folder ("C:\" is a root).
    virtual std::string CurrentDir() const = 0;
    // Opens entry `index` as a double click does.
    virtual void OpenEntry(int index) = 0;
    // The window that hears the pane's commands (Delete).
    virtual HWND PaneWindow() const = 0;
};

constexpr int kBriefView = 0;
constexpr int kFullView = 1;

class CDirList : public CListCtrl {
public:
    // Brief view, selection always shown, label editing allowed.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void SetPane(DirListPane* pane) { pane_ = pane; }
    // The list's font, the entry icons and the three columns (widths from
    // the pane).
    void Initialise();
    // kFullView: report mode; anything else: list mode. Leaving report
    // mode by kBriefView keeps the user's column widths in the pane. The
    // whole list is painted anew in the new mode.
    void SetViewMode(int mode);
    // Full view: widens the size and modified columns to their widest text
    // (never narrows them, so the user's widths stay). Nothing in brief view.
    void FitNumberColumns();
    // Lays the clip over the list (below a visible header) and plays it.
    void StartAnimation(UINT clipId);
    void StopAnimation();
    BOOL IsAnimating() const { return animating_; }
    CAnimateCtrl& Animation() { return clip_; }
    CImageList& Images() { return images_; }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool InReport() const { return (GetStyle() & LVS_TYPEMASK) == LVS_REPORT; }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    void StoreColumnWidths();
    int HeaderHeight() const;
    void OnKey(UINT key);

    DirListPane* pane_ = nullptr;
    wincore::Font font_;
    CImageList images_;
    CAnimateCtrl clip_;
    BOOL animating_ = 0;
};
