/*
 * Owns a single comctl32 image list handle. Creating or attaching a list destroys the one held
 * before, even if the new one then fails, whereas Detach hands the handle over and leaves the
 * object empty.
 */
#include "afx_imagelist.h"

#include "afx_app.h"
#include "gdi_objects.h"

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    DeleteImageList();
    list_ = ImageList_Create(width, height, flags, initial, grow);
    return list_ != nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF mask) {
    DeleteImageList();
    wincore::Bitmap bitmap(AfxGetResources().Bitmap(bitmapId));
    BITMAP info = {};
    // The width test also guards the division below.
    if (!bitmap || !GetObjectA(bitmap.Get(), sizeof info, &info) || width <= 0) return FALSE;
    // Room for the whole images in the strip: a bitmap 100 pixels wide cut at 16 gives 100 / 16 =
    // 6.
    list_ = ImageList_Create(width, info.bmHeight, ILC_COLOR24 | ILC_MASK, info.bmWidth / width, grow);
    if (!list_) return FALSE;
    if (ImageList_AddMasked(list_, bitmap.Get(), mask) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!list_) return FALSE;
    ImageList_Destroy(list_);
    list_ = nullptr;
    return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
    DeleteImageList();
    list_ = list;
    return list_ != nullptr;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = list_;
    list_ = nullptr;
    return list;
}

// An empty object answers -1, the same as a failed add.
int CImageList::Add(HBITMAP bitmap, COLORREF mask) { return list_ ? ImageList_AddMasked(list_, bitmap, mask) : -1; }

int CImageList::Add(HICON icon) { return list_ ? ImageList_AddIcon(list_, icon) : -1; }
