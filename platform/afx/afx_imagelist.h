#pragma once
// CImageList: comctl32's image list as the class library wraps it: images of
// one size with masks (from a colour key or an icon's mask), drawing, and
// the drag image that follows the mouse while something is dragged. The
// object destroys its list unless it was detached.
#include <windows.h>

#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // An empty list of `width` x `height` images (ILC_ flags), room for
    // `initial` and growing by `grow`.
    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    // Images `width` pixels wide cut from bitmap resource `bitmapId` of the
    // current module's chain, `mask` being the transparent colour.
    BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    HIMAGELIST GetSafeHandle() const { return list_; }
    operator HIMAGELIST() const { return list_; }

    // The images of `bitmap` (which the list copies), `mask` transparent;
    // the first new index, -1 on failure.
    int Add(HBITMAP bitmap, COLORREF mask);
    // An icon with its own mask; its index, -1 on failure.
    int Add(HICON icon);
    int GetImageCount() const { return list_ ? ImageList_GetImageCount(list_) : 0; }
    // The colour transparent images are drawn on (CLR_NONE: drawn
    // transparently); the previous one.
    COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(list_, colour); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(list_); }
    // Draws image `image` at `point` with ILD_ `style`.
    BOOL Draw(HDC dc, int image, POINT point, UINT style) const {
        return ImageList_Draw(list_, image, dc, point.x, point.y, style);
    }

    // Dragging: image `image` of this list becomes the drag image with its
    // `hotSpot`; DragEnter shows it locked to `lockWindow` at `point`
    // (window coordinates), DragMove moves it, DragShowNolock hides and shows
    // it while the window repaints, DragLeave hides it and EndDrag ends.
    BOOL BeginDrag(int image, POINT hotSpot) { return ImageList_BeginDrag(list_, image, hotSpot.x, hotSpot.y); }
    static BOOL DragEnter(HWND lockWindow, POINT point) { return ImageList_DragEnter(lockWindow, point.x, point.y); }
    static BOOL DragMove(POINT point) { return ImageList_DragMove(point.x, point.y); }
    static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }
    static BOOL DragLeave(HWND lockWindow) { return ImageList_DragLeave(lockWindow); }
    static void EndDrag() { ImageList_EndDrag(); }

private:
    HIMAGELIST list_ = nullptr;
};
