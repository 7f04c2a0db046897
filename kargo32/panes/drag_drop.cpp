// Drag and drop between the panes: the drag of the left pane's selection,
// the drop target of every pane, and the drop that runs the copy or move.
#include <memory>

#include "afx_app.h"
#include "afx_frame.h"
#include "afx_menu.h"
#include "afx_message_box.h"
#include "busy_counter.h"
#include "dir_view.h"
#include "file_command_rules.h"
#include "kargo32_ids.h"
#include "program_panes.h"
#include "program_texts.h"
#include "seams.h"

namespace {

// The program-wide drag state: whether the drag runs with the right button,
// the image that follows the cursor and the window it is drawn over.
bool dragWithRightButton = false;
std::unique_ptr<CImageList> dragImage;
// Null while no image is shown, which is how the functions below know whether there is one to move
// or leave.
HWND dragImageWindow = nullptr;

HWND MainWindow() { return MainWindowExists() ? AfxGetMainWnd()->m_hWnd : nullptr; }

// `point` of `window`'s client area in the coordinates the image drag takes
// (relative to the lock window's outer corner).
POINT ImagePoint(HWND window, POINT point, HWND lock) {
    ::ClientToScreen(window, &point);
    // The base is the window's outer rectangle, borders and title included, not its client area. A
    // point at screen (310, 220) over a main window at (100, 50) becomes (210, 170).
    RECT outer = {};
    ::GetWindowRect(lock, &outer);
    return POINT{point.x - outer.left, point.y - outer.top};
}

void ShowDragImage(HWND window, POINT point) {
    HWND lock = MainWindow();
    // Without a main window or an image made by StartDrag, the drag goes on with no picture.
    if (!lock || !dragImage) return;
    dragImageWindow = lock;
    CImageList::DragEnter(lock, ImagePoint(window, point, lock));
}

void HideDragImage() {
    // A second call does nothing, so OnDrop and StartDrag can both call this for one drag.
    if (dragImageWindow) CImageList::DragLeave(dragImageWindow);
    dragImageWindow = nullptr;
}

// The items of two or more selected items drawn into one image on white:
// the ones within the region around `grab` (the list's client coordinates)
// that a drag can show.
std::unique_ptr<CImageList> ComposedImage(CDirList& list, POINT grab, bool fullView, POINT* origin) {
    RECT client = {0, 0, 640, 480};
    if (HWND main = MainWindow()) ::GetClientRect(main, &client);
    const LONG height = client.bottom - client.top, width = client.right - client.left;
    // The region reaches one client width and height of the main window to each side of the grab
    // point: with 800 by 600 and a grab at (100, 50) it runs from (-700, -550) to (900, 650).
    // Selected items wholly outside are left out, which keeps a long selection from making a huge
    // bitmap.
    RECT region = {grab.x - width, grab.y - height, grab.x + width, grab.y + height};
    if (fullView) {
        region.left = 0;
        region.right = static_cast<LONG>(list.SendMessage(LVM_GETCOLUMNWIDTH, 0));
    }
    std::vector<int> items;
    RECT bounds = {0, 0, 0, 0};
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
        RECT rect = {};
        if (!list.GetItemRect(item, &rect, LVIR_BOUNDS)) continue;
        RECT inside = {};
        if (!::IntersectRect(&inside, &rect, &region)) continue;
        items.push_back(item);
        // The bounds take whole item rectangles, not just their parts inside the region.
        if (items.size() == 1) bounds = rect;
        else ::UnionRect(&bounds, &bounds, &rect);
    }
    // With nothing to draw, `origin` stays as the caller set it and the drag runs without an
    // image.
    if (items.empty() || bounds.right <= bounds.left || bounds.bottom <= bounds.top) return nullptr;
    const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    HDC screen = ::GetDC(nullptr);
    HDC canvas = ::CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
    // The old bitmap is kept to be put back before the image list reads this one; DeleteObject
    // could not free a bitmap that is still selected.
    HGDIOBJ old = ::SelectObject(canvas, bitmap);
    RECT all = {0, 0, w, h};
    ::FillRect(canvas, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    for (int item : items) {
        POINT at = {};
        std::unique_ptr<CImageList> one(list.CreateDragImage(item, &at));
        if (!one) continue;
        // `at` is the item image's corner in the list; taking off the corner of the bounds gives
        // its place in the bitmap. An `at.x` of 58 with a left bound of 40 draws at 18.
        one->Draw(canvas, 0, POINT{at.x - bounds.left, at.y - bounds.top}, ILD_NORMAL);
    }
    ::SelectObject(canvas, old);
    ::DeleteDC(canvas);
    auto composed = std::make_unique<CImageList>();
    // White is the mask colour, so the background filled above turns transparent, as does any
    // white pixel of the items. Add copies the bitmap, which can then be deleted.
    if (!composed->Create(w, h, ILC_COLOR24 | ILC_MASK, 1, 1) || composed->Add(bitmap, RGB(255, 255, 255)) < 0)
        composed.reset();
    ::DeleteObject(bitmap);
    *origin = POINT{bounds.left, bounds.top};
    return composed;
}

}  // namespace

// --- The drag ------------------------------------------------------------------------------------

void CDirView::StartDrag(bool rightButton, POINT grab) {
    // The destination of every copy is the right pane: drags start on the left.
    if (SideOfPane(this) != kLeftPaneSide || theBusyCounter.Busy()) return;
    HGLOBAL block = BuildItemsBlock();
    if (!block) return;
    COleDataSource source;
    // The data source takes the block over, so it is not freed here.
    source.CacheGlobalData(ItemsClipboardFormat(), block);

    POINT origin = {};
    const int selected = static_cast<int>(list_.GetSelectedCount());
    if (selected < 2) {
        // BuildItemsBlock gave a block, so there is a selected item; the one that also has the
        // focus is preferred to the first.
        const int item = list_.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED) >= 0
                             ? list_.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED)
                             : list_.GetNextItem(-1, LVNI_SELECTED);
        dragImage.reset(list_.CreateDragImage(item, &origin));
    } else {
        if (selected > 10) BeginWaitCursor();
        dragImage = ComposedImage(list_, grab, settings->viewType == kFullView, &origin);
        if (selected > 10) EndWaitCursor();
    }
    // The image hangs from the point the items were taken by: the pointer
    // has moved on by the time the list reports the drag (past the drag
    // threshold, and further while a large image is built).
    if (dragImage) dragImage->BeginDrag(0, POINT{grab.x - origin.x, grab.y - origin.y});

    dragWithRightButton = rightButton;
    // DoDragDrop returns only when the drag is over. Until then this flag tells OnDragOver and
    // OnDrop that the items came from this very pane.
    dragSource = 1;
    // An all-zero rectangle makes MFC start the drag at once instead of waiting for the pointer to
    // move; the list has already seen that movement.
    const RECT startNow = {0, 0, 0, 0};
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &startNow);
    dragSource = 0;
    // A cancelled drag never reaches OnDrop, so the image is hidden, ended and freed here, in that
    // order.
    HideDragImage();
    CImageList::EndDrag();
    dragImage.reset();
}

// --- The drop target ---------------------------------------------------------------------------------

DROPEFFECT CDirView::OnDragEnter(COleDataObject* data, DWORD keyState, POINT point) {
    if (CFrameWnd* frame = GetParentFrame()) {
        if (frame->GetActiveView() != this) frame->SetActiveView(this);
    }
    // Remembered now because the button is already up when OnDrop runs.
    dragWithRightButton = (keyState & MK_RBUTTON) != 0;
    ShowDragImage(m_hWnd, point);
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CDirView::OnDragOver(COleDataObject* data, DWORD keyState, POINT point) {
    if (dragImage && dragImageWindow) CImageList::DragMove(ImagePoint(m_hWnd, point, dragImageWindow));
    // The pane the drag started in highlights no directory, as it takes no drop of its own items.
    if (!dragSource) {
        // The point is in the view's coordinates and the list begins below the caption bar: with a
        // bar 24 high, y 100 is y 76 in the list.
        POINT inList = {point.x, point.y - captionBar_.BarHeight()};
        const int item = list_.HitTest(inList);
        const PaneEntry* entry = item >= 0 ? EntryOfItem(item) : nullptr;
        if (entry && entry->kind == kEntryDirectory) {
            // Only a change of item repaints; drag-over calls keep coming while the pointer rests
            // on one directory.
            if (item != dropTargetIndex) SetDropTarget(item);
        } else if (dropTargetIndex >= 0) {
            ClearDropTarget();
        }
    }
    const bool hasItems = data && data->IsDataAvailable(ItemsClipboardFormat());
    switch (DropChoiceFor(dragSource != 0, hasItems, (keyState & MK_CONTROL) != 0, (keyState & MK_ALT) != 0)) {
    case kDropCopy: return DROPEFFECT_COPY;
    case kDropMove: return DROPEFFECT_MOVE;
    default: return DROPEFFECT_NONE;
    }
}

void CDirView::OnDragLeave() {
    // The image is hidden but not freed, so it can be shown again when the drag enters another
    // pane.
    HideDragImage();
    ClearDropTarget();
}

BOOL CDirView::OnDrop(COleDataObject* data, DROPEFFECT effect, POINT point) {
    if (dragSource) return FALSE;
    bool move = effect == DROPEFFECT_MOVE;
    bool cancelled = false;
    if (dragWithRightButton) {
        POINT screen = point;
        ::ClientToScreen(m_hWnd, &screen);
        // Hidden before the menu opens, so that the menu is not drawn under or over a drag image.
        HideDragImage();
        switch (AskDropChoice(screen)) {
        case ID_DROP_COPY: move = false; break;
        case ID_DROP_MOVE: move = true; break;
        default: cancelled = true; break;
        }
    }
    HideDragImage();
    CImageList::EndDrag();
    if (!cancelled) {
        // The highlight must last until DropItems is done: TransferItems reads dropTargetIndex and
        // dropTargetDir of the destination to learn that the drop goes into a directory.
        if (dropTargetIndex >= 0) {
            dropTargetDir = PathOf(list_.GetItemText(dropTargetIndex, 0).Str());
        }
        DropItems(data, move ? TRUE : FALSE);
    }
    ClearDropTarget();
    return TRUE;
}

UINT CDirView::AskDropChoice(POINT screenPoint) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_PANE_MENU)) return ID_DROP_CANCEL;
    CMenu* popup = menu.GetSubMenu(3);
    if (!popup) return ID_DROP_CANCEL;
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it; 0, a menu
    // closed without a choice, counts as cancel.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(popup->GetSafeHmenu(),
                                                           TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                           screenPoint.x, screenPoint.y, 0, m_hWnd, nullptr));
    return chosen ? chosen : ID_DROP_CANCEL;
}

void CDirView::SetDropTarget(int index) {
    HWND lock = dragImage ? MainWindow() : nullptr;
    // The image is taken off the screen while the list repaints; otherwise the repaint and the
    // image would spoil each other.
    if (lock) CImageList::DragShowNolock(FALSE);
    if (dropTargetIndex >= 0 && !dropTargetWasSelected) list_.SetItemState(dropTargetIndex, 0, LVIS_SELECTED);
    // Read before the item is selected below, so that a directory the user had selected stays
    // selected when the highlight moves on.
    dropTargetWasSelected = list_.GetItemState(index, LVIS_SELECTED) ? 1 : 0;
    if (!dropTargetWasSelected) list_.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
    dropTargetIndex = index;
    list_.UpdateWindow();
    if (lock) CImageList::DragShowNolock(TRUE);
}

void CDirView::ClearDropTarget() {
    // The index is held against the present count, as the list may have become shorter since it
    // was stored.
    if (dropTargetIndex >= 0 && !dropTargetWasSelected && dropTargetIndex < list_.GetItemCount()) {
        if (dragImage) CImageList::DragShowNolock(FALSE);
        list_.SetItemState(dropTargetIndex, 0, LVIS_SELECTED);
        list_.UpdateWindow();
        if (dragImage) CImageList::DragShowNolock(TRUE);
    }
    // Must go back to -1: a later copy into this pane would otherwise still be sent to the old
    // directory.
    dropTargetIndex = -1;
    dropTargetWasSelected = 0;
}

// --- The drop ---------------------------------------------------------------------------------------

int CDirView::DropItems(COleDataObject* data, BOOL move) {
    // From here on the block belongs to this function, which frees it on each path below.
    HGLOBAL block = data ? data->GetGlobalData(ItemsClipboardFormat()) : nullptr;
    if (!block) return 0;
    CDirView* source = nullptr;
    ItemsBlockCheck check = kBlockUsable;
    if (const void* bytes = ::GlobalLock(block)) {
        // The order matters: the head is read only after the shape has passed, and the indexes are
        // checked only once the token has led to a pane whose entries they can be held against.
        check = CheckItemsBlockShape(bytes, ::GlobalSize(block));
        if (check == kBlockUsable) {
            source = PaneOfToken(ReadItemsHead(bytes).sourcePane);
            if (!source) check = kBlockForeign;
            else if (source != this)
                check = CheckItemsBlockIndexes(bytes, static_cast<int>(source->Entries().size()));
        }
        ::GlobalUnlock(block);
    } else {
        check = kBlockTooShort;
    }
    if (check != kBlockUsable) {
        ::GlobalFree(block);
        wincore::Beep(MB_ICONEXCLAMATION);
        const std::string text = ProgramStringWith(IDS_DROP_REFUSED, ItemsBlockCheckText(check));
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (source == this) {
        ::GlobalFree(block);
        wincore::Beep(MB_ICONEXCLAMATION);
        return 0;
    }
    if (move) {
        source->MoveItems(block);
        // The items were taken away: nothing may paste them again.
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    } else {
        source->CopyItems(block);
    }
    ::GlobalFree(block);
    // 1 means the transfer was started; it may still have stopped part way, which the source pane
    // has then reported.
    return 1;
}
