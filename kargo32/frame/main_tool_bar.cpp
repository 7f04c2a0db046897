/*
 * Fills the tool bar's background and repeats an embossed picture to the right of the last button.
 * OnMessage answers WM_ERASEBKGND through EraseBackground, which loads the picture on first use
 * and keeps it in an image list until the destructor; BannerPositions works out where the copies
 * go.
 */
#include "main_tool_bar.h"

#include "afx_app.h"
#include "embossed_image.h"
#include "kargo32_ids.h"

namespace {
// The picture's transparent colour.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
}  // namespace

CMainToolBar::~CMainToolBar() {
    if (banner_) ImageList_Destroy(banner_);
}

// Positions count from the last button, not from the repainted area, so a partial repaint puts the
// copies where they were. A copy must fit whole: with a 100-pixel image and a 600-pixel bar, the
// last possible left edge is 500.
int CMainToolBar::BannerPositions(int lastButtonRight, int imageWidth, const RECT& area, int barWidth, int* lefts,
                                  int room) {
    int count = 0;
    for (int x = lastButtonRight + kFirstGap; x < area.right && x + imageWidth <= barWidth && count < room;
         x += kStep)
        lefts[count++] = x;
    return count;
}

void CMainToolBar::EraseBackground(HDC dc) {
    RECT area = {};
    const int region = GetClipBox(dc, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    // A repaint of several pieces (a tip or menu going away) only gets the
    // face: the picture's copies would not line up with the rest.
    if (region != SIMPLEREGION || GetCount() == 0) return;
    if (!banner_) {
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(AfxGetResources().Holder(IDB_TOOLBAR_BANNER, RT_BITMAP),
                                                         MAKEINTRESOURCEA(IDB_TOOLBAR_BANNER), IMAGE_BITMAP, 0, 0, 0));
        if (!bitmap) return;
        BITMAP info = {};
        GetObjectA(bitmap, sizeof info, &info);
        banner_ = ImageList_Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0);
        if (banner_) ImageList_AddMasked(banner_, bitmap, kMagenta);
        // The image list has its own copy by now, so the bitmap can go whether or not the list was
        // made.
        DeleteObject(bitmap);
        bannerWidth_ = info.bmWidth;
        if (!banner_) return;
    }
    RECT last = {};
    GetItemRect(GetCount() - 1, &last);
    RECT bar = {};
    GetClientRect(&bar);
    int lefts[64];
    const int count = BannerPositions(last.right, bannerWidth_, area, bar.right, lefts, 64);
    for (int i = 0; i < count; ++i) DrawEmbossed(banner_, 0, dc, lefts[i], last.top);
}

BOOL CMainToolBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_ERASEBKGND) {
        // The answer 1 tells the system that the background is already erased.
        EraseBackground(reinterpret_cast<HDC>(wParam));
        *result = 1;
        return TRUE;
    }
    return CToolBar::OnMessage(message, wParam, lParam, result);
}
