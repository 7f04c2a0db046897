// The file commands of every pane: copy and move to the other pane, delete,
// new directory and the in-place rename.
#include <cstdio>
#include <cstring>

#include "afx_app.h"
#include "afx_message_box.h"
#include "ascii_case.h"
#include "busy_counter.h"
#include "dir_view.h"
#include "file_command_rules.h"
#include "kargo32_ids.h"
#include "overwrite_dlg.h"
#include "program_panes.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "rename_dlg.h"
#include "seams.h"
#include "short_name.h"
#include "wait_box.h"

namespace {

// The dialog object may outlive its window, so the handle is also checked with the system.
bool Exists(const CProgressDlg& progress) { return progress.m_hWnd && ::IsWindow(progress.m_hWnd); }

// A global block locked for as long as the lock lives, or until Unlock.
class BlockLock {
public:
    // Holds the lock only; freeing the block stays with its owner.
    explicit BlockLock(HGLOBAL block) : block_(block), data_(::GlobalLock(block)) {}
    ~BlockLock() { Unlock(); }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    // The block's bytes; null when it could not be locked.
    const void* Data() const { return data_; }
    void Unlock() {
        // Clearing data_ makes a second call do nothing, so the destructor does not unlock again
        // after an explicit Unlock.
        if (data_) ::GlobalUnlock(block_);
        data_ = nullptr;
    }

private:
    HGLOBAL block_;
    const void* data_;
};

// A message box with string `id` whose "%1" is `name`.
int NamedMessage(UINT id, const char* name, UINT type) {
    CString text;
    AfxFormatString1(text, id, name);
    return AfxMessageBox(text, type);
}

// Both panes are PC folders (a PC folder is the data source).
bool PcFoldersOnBothSides() { return theProgramState.leftPaneIsPcFolder != 0; }

std::string Lower(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

}  // namespace

// --- Building the block ---------------------------------------------------------------

HGLOBAL CDirView::BuildItemsBlock() {
    // Packs the selection as a head followed by one DragItem per selected item, in list order. The
    // block is only a snapshot: TransferItems checks it against the entries before using it.
    const int count = static_cast<int>(list_.GetSelectedCount());
    if (count <= 0) return nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, DragItemsBlockBytes(count));
    if (!block) return nullptr;
    char* data = static_cast<char*>(::GlobalLock(block));
    if (!data) {
        ::GlobalFree(block);
        return nullptr;
    }
    DragItemsHead head = {};
    // A token stands for the pane, and DropItems turns it back with PaneOfToken, which may find no
    // pane.
    head.sourcePane = TokenOfPane(this);
    head.count = 0;
    // A folder longer than the field is cut; the source pane works from its
    // own folder, the field only names it.
    std::snprintf(head.sourceDir, sizeof head.sourceDir, "%s", settings->currentDir.c_str());
    // The bound on head.count keeps the writes inside the block, which was sized for `count`
    // items.
    for (int item = list_.GetNextItem(-1, LVNI_SELECTED); item >= 0 && head.count < count;
         item = list_.GetNextItem(item, LVNI_SELECTED)) {
        DragItem drag = {};
        const CString name = list_.GetItemText(item, 0);
        std::snprintf(drag.name, sizeof drag.name, "%s", name.Str().c_str());
        const LPARAM entryIndex = list_.GetItemData(item);
        const PaneEntry* entry = EntryOfItem(item);
        // An item without an entry is packed as an empty file.
        drag.size = entry ? entry->size : 0;
        drag.kind = entry ? entry->kind : kEntryFile;
        // The list position holds only as long as no item is removed or sorted; the entry index
        // stays right, because RemoveListItem leaves the entry in the array.
        drag.listIndex = item;
        drag.entryIndex = static_cast<int32_t>(entryIndex);
        // DragItemsBlockBytes(n) is the size of a block of n items and so also the offset of item
        // n: the first item goes right behind the head.
        std::memcpy(data + DragItemsBlockBytes(static_cast<size_t>(head.count)), &drag, sizeof drag);
        ++head.count;
    }
    // Written last, when head.count is the number of items really packed.
    std::memcpy(data, &head, sizeof head);
    ::GlobalUnlock(block);
    return block;
}

// --- Copy and move ---------------------------------------------------------------------

void CDirView::CopyItems(HGLOBAL block) { TransferItems(block, false); }

void CDirView::MoveItems(HGLOBAL block) { TransferItems(block, true); }

// Runs on the source pane; the other pane is the destination. Each item passes the same steps:
// file check, room, clash and name, removal of what is overwritten, copy, and for a move the
// deletion of the source. `continue` gives up one item, `break` the rest of the run, and both
// still reach the closing steps after the loop.
void CDirView::TransferItems(HGLOBAL block, bool move) {
    CDirView* destination = OtherPane(this);
    if (!destination || !block) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return;
    }
    BlockLock lock(block);
    const void* data = lock.Data();
    if (!data) return;
    // The entry indexes go to CopyFileOut and DeleteFile, so they are checked against this pane's
    // present entries before anything is changed.
    if (CheckItemsBlockShape(data, ::GlobalSize(block)) != kBlockUsable ||
        CheckItemsBlockIndexes(data, static_cast<int>(entries_.size())) != kBlockUsable) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return;
    }
    const DragItemsHead head = ReadItemsHead(data);
    // Takes an item of the block out of the selection (while it is listed).
    auto unselect = [this](const DragItem& item) {
        if (item.listIndex < list_.GetItemCount()) list_.SetItemState(item.listIndex, 0, LVIS_SELECTED);
    };

    // Room on the destination's medium.
    double freeBytes = 0;
    // A destination that keeps the default GetFreeSpace answers 1, so nothing can be copied to it.
    int rc = destination->GetFreeSpace(&freeBytes);
    if (rc != 0) {
        ReportError(rc, nullptr);
        return;
    }
    // A drop on a directory item goes into that directory for this run.
    bool changedDirectory = false;
    std::string saved;
    if (destination->dropTargetIndex >= 0) {
        // On failure nothing has been switched yet, so the plain return needs no undoing.
        rc = destination->ChangeDirectory(destination->dropTargetDir.c_str());
        if (rc != 0) {
            ReportError(rc, destination->dropTargetDir.c_str());
            return;
        }
        // Saved before currentDir is overwritten; the end of the run goes back to it.
        saved = destination->settings->currentDir;
        destination->settings->currentDir = destination->dropTargetDir;
        changedDirectory = true;
    }
    // Compared after the switch above, so a drop on a subdirectory of the same folder does not
    // count as the same folder.
    const bool sameFolder = SameFolder(settings->currentDir, destination->settings->currentDir);

    // The run.
    const UINT captionId = move ? IDS_MOVING_FILE : IDS_COPYING_FILE;
    theBusyCounter.Enter();
    CProgressDlg progress(captionId, this);
    progress.Create();
    int yesToAll = 0, skipAll = 0, done = 0;
    // The run also ends when the progress window is gone, and does not begin when it could not be
    // created.
    for (int i = 0; i < head.count && Exists(progress); ++i) {
        const DragItem item = ReadDragItem(data, i);
        // Files only.
        if (item.size < 0) {
            AfxMessageBox(IDS_FILES_ONLY);
            continue;
        }
        // Room for this one, after the ones copied so far.
        const double newFree = freeBytes - (item.size > 0 ? item.size : 0);
        if (newFree < 0) {
            progress.DestroyWindow();
            const std::string text = ProgramStringWith(IDS_NO_ROOM, item.name);
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
            break;
        }
        // A clash at the destination.
        bool rename = false;
        // "Yes to all" skips only the question; DeleteExisting below still runs for each item that
        // is not renamed.
        if (!yesToAll && destination->NameExists(item.name, item.kind)) {
            // Checked before any prompt, because overwriting would delete the very file that is to
            // be copied.
            if (PcFoldersOnBothSides() && sameFolder) {
                ReportError(IDS_COPY_TO_ITSELF, nullptr);
                break;
            }
            if (skipAll) {
                unselect(item);
                continue;
            }
            // Out of the way of the prompts; it is shown again just before the copy.
            progress.ShowWindow(SW_HIDE);
            COverwriteDlg prompt(IsSessionKind(item.kind) ? IDS_SESSION_EXISTS : IDS_FILE_EXISTS, item.name,
                                 destination);
            const INT_PTR answer = prompt.DoModal();
            if (CWinApp* app = AfxGetApp()) app->RestoreWaitCursor();
            // Cancel ends the whole run, while a skip drops this item only.
            if (answer == IDCANCEL) break;
            if (answer == IDC_YES_TO_ALL) yesToAll = 1;
            if (answer == IDC_OVERWRITE_RENAME) rename = true;
            if (answer == IDC_SKIP || answer == IDC_SKIP_ALL) {
                if (answer == IDC_SKIP_ALL) skipAll = 1;
                unselect(item);
                continue;
            }
        }
        // The name at the destination.
        itemName = item.name;
        // Both names start out equal; only the rename below gives the copy another name.
        targetName = item.name;
        if (rename) {
            bool skipped = false;
            // Asks again until the typed name is free at the destination or the prompt is
            // cancelled, which skips just this item.
            for (;;) {
                CRenameDlg prompt(RenameMaskOfKind(item.kind), targetName.c_str(), destination);
                if (prompt.DoModal() != IDOK) {
                    skipped = true;
                    break;
                }
                const std::string typed = prompt.m_name.Str();
                if (destination->NameExists(typed.c_str(), item.kind)) {
                    NamedMessage(IDS_NAME_EXISTS, typed.c_str(), MB_OK | MB_ICONWARNING);
                    continue;
                }
                // Set only once the name is accepted, so a refused name does not become the next
                // prompt's suggestion.
                targetName = UpperAsciiText(typed);
                itemName = UpperAsciiText(itemName);
                break;
            }
            if (skipped) {
                unselect(item);
                continue;
            }
        } else if (destination->DeleteExisting(item.name, item.kind) != 0) {
            break;  // the destination has said why, or the user declined
        }
        // The progress display of this item.
        if (Exists(progress)) {
            CString caption;
            caption.LoadString(captionId);
            progress.SetWindowText(caption);
            progress.SetDlgItemText(IDC_PROGRESS_TEXT, Lower(targetName).c_str());
            progress.Update(0, 0);
            progress.ShowCancel(item.kind != kEntryAlmanac && item.kind != kEntryIonosphere);
            progress.ShowWindow(SW_SHOW);
            progress.UpdateWindow();
        }
        // The copy itself.
        ShowStatusId(captionId);
        // Kept in a local because `this` may be destroyed during the copy, and then m_hWnd could
        // not be read either.
        const HWND self = m_hWnd;
        rc = CopyFileOut(item.entryIndex, &item, Exists(progress) ? &progress : nullptr, 0);
        // Counts attempts, failed ones too, so the destination is listed again even if a copy
        // broke off.
        ++done;
        if (!::IsWindow(self)) {
            // The pane went with its window while the copy pumped messages:
            // touch nothing of it any more.
            theBusyCounter.Leave();
            // The busy state was left just above; the destructors of the local objects do the
            // rest.
            return;
        }
        // Its result.
        if (rc == 0) {
            freeBytes = newFree;
            if (!move) {
                unselect(item);
            } else {
                LVFINDINFOA find = {};
                find.flags = LVFI_PARAM;
                find.lParam = item.entryIndex;
                // Looked up by entry index, since earlier removals shift the list: with items 2
                // and 5 moved, the second is at 4 once the first is gone.
                const int position = list_.FindItem(&find, -1);
                rc = DeleteFile(item.entryIndex, item.name, item.size < 0 ? 1 : 0);
                if (rc != 0) {
                    if (MainWindowExists()) ReportError(rc, item.name);
                    // The copy already made stays at the destination, and the items after this one
                    // are not tried.
                    break;
                }
                if (position >= 0) RemoveListItem(position);
            }
        } else {
            // A failed copy does not end the run: the item keeps its selection and the next one is
            // tried.
            ReportError(rc, item.name);
        }
        // The program was closed meanwhile.
        if (!MainWindowExists()) {
            // Keeps the refresh below from running when the main window is gone.
            done = 0;
            break;
        }
    }
    // The end of the run.
    lock.Unlock();
    theBusyCounter.Leave();
    if (Exists(progress)) progress.DestroyWindow();
    CloseWaitBox();
    // The destination's folder back, or its new listing.
    if (changedDirectory) {
        // The destination's list still shows the folder it had before the drop, so going back is
        // enough and nothing is listed again.
        rc = destination->ChangeDirectory(saved.c_str());
        if (rc != 0) ReportError(rc, saved.c_str());
        else destination->settings->currentDir = saved;
    } else if (done > 0) {
        destination->Refresh(nullptr, nullptr);
        // Between two PC folders this pane is listed afresh as well after a move.
        if (move && PcFoldersOnBothSides()) Refresh(nullptr, nullptr);
        // Posted, not sent, so the disconnect is handled after this function has returned to the
        // message loop.
        if (theProgramState.receiverType == kReceiverEv36) PostMessage(WM_COMMAND, ID_DISCONNECT);
    }
    ShowStatusId(IDS_READY);
}

// Takes one item off the screen while its entry stays in the array with an empty name. List items
// and drag blocks refer to entries by index, so erasing one would shift the indexes of those
// behind it.
void CDirView::RemoveListItem(int position) {
    const PaneEntry* entry = EntryOfItem(position);
    if (!entry) return;
    PaneEntry& stored = entries_[static_cast<size_t>(list_.GetItemData(position))];
    const int32_t size = stored.size;
    const bool wasSelected = list_.GetItemState(position, LVIS_SELECTED) != 0;
    if (wasSelected) list_.SetItemState(position, 0, LVIS_SELECTED);  // keeps the selection counts
    list_.DeleteItem(position);
    if (itemCount > 0) --itemCount;
    // Only positive sizes were added to the total, so only those are taken off.
    if (size > 0) totalBytes -= static_cast<unsigned>(size);
    if (list_.GetSelectedCount() == 0) {
        // Chosen after the deletion, so both the count passed and the index returned belong to the
        // shortened list; a negative answer sets no focus.
        const int focus = FocusAfterRemoval(position, list_.GetItemCount());
        if (focus >= 0) list_.SetItemState(focus, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    stored.name[0] = '\0';
}

void CDirView::RefreshTwinPane() {
    CDirView* other = OtherPane(this);
    // Without this, a change made here would leave the other pane showing an outdated listing of
    // the same folder.
    if (other && PcFoldersOnBothSides() && SameFolder(settings->currentDir, other->settings->currentDir))
        other->Refresh(nullptr, nullptr);
}

// --- Delete ---------------------------------------------------------------------------------

void CDirView::DeleteSelected() {
    if (list_.GetSelectedCount() == 0 || theBusyCounter.Busy()) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return;
    }
    char count[16];
    std::snprintf(count, sizeof count, "%u", list_.GetSelectedCount());
    std::string question = ProgramString(IDS_CONFIRM_DELETE);
    const size_t at = question.find("%d");
    // The text is shown as it is and never used as a format, so a program string without "%d"
    // merely lacks the number.
    if (at != std::string::npos) question.replace(at, 2, count);
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    theBusyCounter.Enter();
    int i = 0;
    for (;;) {
        // GetNextItem searches behind the index it is given, so i - 1 makes the search include i
        // itself; the first round passes -1 and covers the whole list.
        const int item = list_.GetNextItem(i - 1, LVNI_SELECTED);
        if (item < 0) break;
        const PaneEntry* entry = EntryOfItem(item);
        if (!entry) {
            i = item + 1;
            continue;
        }
        // Copies, because both are still needed after DeleteFile has run.
        const std::string name = entry->name;
        const int kind = entry->kind;
        const int rc = DeleteFile(static_cast<int>(list_.GetItemData(item)), name.c_str(), kind == kEntryDirectory);
        if (rc != 0) {
            if (MainWindowExists()) ReportError(rc, name.c_str());
            // The first failure ends the run; items deleted before it are already off the list.
            break;
        }
        // Here DeleteFile can answer 0 although the file remains, so the pane is asked once more
        // before the item is removed.
        if (IsPlainPcPane() && NameExists(name.c_str(), kind)) {
            i = item + 1;  // still there: the user kept it
            continue;
        }
        RemoveListItem(item);
        // The next item has moved up into this place: with 3 and 4 selected, deleting 3 puts the
        // old 4 at 3, and the search from 3 finds it.
        i = item;
    }
    RefreshTwinPane();
    theBusyCounter.Leave();
}

// --- New directory ------------------------------------------------------------------------------

void CDirView::NewDirectory() {
    if (theBusyCounter.RefuseWhenBusy()) return;
    std::string base = ProgramString(IDS_NEW_DIRECTORY_NAME);
    if (base.empty()) base = "NewDir";
    // Candidates are tried through NameExists until one is not taken; a pane with the default
    // NameExists accepts the first.
    const std::string name = FreeNewDirectoryName(
        base, [&](const std::string& candidate) { return NameExists(candidate.c_str(), kEntryDirectory) != 0; });
    const int rc = MakeDirectory(name.c_str());
    if (rc != 0) {
        ReportError(rc, name.c_str());
        return;
    }
    // The list has no item for the new directory until it is rebuilt, so this must come before the
    // search by name.
    Refresh(nullptr, nullptr);
    RefreshTwinPane();
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = name.c_str();
    const int item = list_.FindItem(&find, -1);
    if (item >= 0) {
        // A list view edits a label only while it has the focus.
        list_.SetFocus();
        list_.EditLabel(item);
    }
}

// --- In-place rename ------------------------------------------------------------------------------

void CDirView::StartRename() {
    const int item = list_.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0 || theBusyCounter.Busy()) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return;
    }
    list_.SetFocus();
    // The list asks back through OnBeginLabelEdit, which can still refuse the edit.
    list_.EditLabel(item);
}

BOOL CDirView::OnBeginLabelEdit(NMLVDISPINFOA* info) {
    // TRUE refuses the edit.
    const PaneEntry* entry = EntryOfItem(info->item.iItem);
    if (!AllowsLabelEdit() || SideOfPane(this) == kLeftPaneSide || theBusyCounter.Busy() || !entry ||
        entry->kind == kEntryUpDirectory) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return TRUE;
    }
    // The old name is kept for OnEndLabelEdit, which compares the typed text with it and builds
    // the source path from it.
    itemName = list_.GetItemText(info->item.iItem, 0).Str();
    // One object serves each edit in turn, so it lets go of any earlier edit control before taking
    // the new one.
    if (renameEdit_.m_hWnd) renameEdit_.UnsubclassWindow();
    if (HWND edit = list_.GetEditControl()) renameEdit_.SubclassWindow(edit);
    return FALSE;
}

void CDirView::OnEndLabelEdit(NMLVDISPINFOA* info) {
    // Done before any return, so the edit control is released after a cancelled edit too.
    if (renameEdit_.m_hWnd) renameEdit_.UnsubclassWindow();
    const int item = info->item.iItem;
    const PaneEntry* entry = EntryOfItem(item);
    if (!info->item.pszText || !entry) return;  // cancelled
    const std::string typed = info->item.pszText;
    // An unchanged name stops here; NameExists would otherwise find the item itself and report a
    // clash.
    if (typed == itemName) return;
    if (NameExists(typed.c_str(), entry->kind)) {
        NamedMessage(IDS_NAME_EXISTS, typed.c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string from = PathOf(itemName);
    const std::string to = PathOf(typed);
    const int rc = RenameFile(from.c_str(), to.c_str());
    if (rc != 0) {
        ReportError(rc, typed.c_str());
        return;
    }
    // List text and entry change only after the rename has succeeded. The item is not sorted again
    // and keeps its place.
    list_.SetItemText(item, 0, typed.c_str());
    PaneEntry& stored = entries_[static_cast<size_t>(list_.GetItemData(item))];
    std::snprintf(stored.name, sizeof stored.name, "%s", typed.c_str());
    // The separate name and extension come from the stored text, which may have been cut to its
    // field, so the three agree.
    SplitShortName(stored.name, stored.shortName, stored.shortExt);
    RefreshTwinPane();
}
