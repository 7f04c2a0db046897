#pragma once
// CMainToolBar: the main window's tool bar. It paints its own background:
// the button face, and when the part to repaint is one rectangle, the
// program's picture (bitmap IDB_TOOLBAR_BANNER) embossed again and again to
// the right of the last button.
#include <windows.h>

#include <commctrl.h>

#include "afx_toolbar.h"

class CMainToolBar : public CToolBar {
public:
    // The picture's first copy lies this far right of the last button, the
    // next ones this far apart (pixels).
    static constexpr int kFirstGap = 10;
    static constexpr int kStep = 76;

    ~CMainToolBar() override;

    // The left edges (bar pixels) of the copies drawn for a repaint of
    // `area` on a bar `barWidth` wide whose last button ends at
    // `lastButtonRight`: from lastButtonRight + kFirstGap every kStep, while
    // a copy starts left of the area's right edge and ends inside the bar.
    // Writes at most `room` and returns how many.
    static int BannerPositions(int lastButtonRight, int imageWidth, const RECT& area, int barWidth, int* lefts,
                               int room);

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void EraseBackground(HDC dc);

    HIMAGELIST banner_ = nullptr;  // owned; loaded at the first paint
    int bannerWidth_ = 0;          // pixels
};
