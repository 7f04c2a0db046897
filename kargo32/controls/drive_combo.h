#pragma once
// CDriveCombo: the owner-drawn drop-down list of a pane's drives and
// sources: an image and the drive, with the label beside it in the open
// list. Choosing (or cancelling) posts SourceChosenMessage with the chosen
// index (or -1) to the combo's owner, else its parent.
#include <windows.h>

#include "afx_controls.h"
#include "afx_imagelist.h"
#include "pane_records.h"

class CDriveCombo : public CComboBox {
public:
    // A fixed-height owner-drawn drop-down list at `rect` (its height
    // includes the open list), child `id` of `parent`.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // Adds the record (its drive text as the string); the open list widens
    // to the widest "drive label" so far. The new index.
    int AddItem(DriveRecord* record);
    // Removes every item and forgets the widest label.
    void Reset();
    // Height of the selection field and the items; at least 16 pixels.
    void SetItemHeights(int height);
    int ItemHeightSet() const { return itemHeight_; }

    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The drive/source images shared by every combo (bitmap resource of six
    // 16 x 16 images, magenta transparent).
    static CImageList& SourceImages();

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void PostChoice(int index);

    int itemHeight_ = 16;
    int widest_ = 0;
};
