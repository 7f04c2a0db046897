#pragma once
// CDirView: the base of every pane. A view holding the caption bar (drive or
// source list and current folder) above the file list, the PaneEntry array
// behind the list, and the pane commands that do not depend on where the
// files are: view mode, sorting, selection by wildcard, refresh, drive
// change, free space and the selection counts. Where the files are is the
// concrete pane's DirectorySource.
#include <windows.h>

#include <string>
#include <vector>

#include "afx_ole.h"
#include "afx_view.h"
#include "byte_count_format.h"
#include "dir_list.h"
#include "directory_source.h"
#include "drag_items.h"
#include "file_name_edit.h"
#include "pane_caption_bar.h"
#include "pane_entry_rules.h"
#include "pane_records.h"
#include "program_settings.h"
#include "wendel32.h"
#include "wildcard_match.h"

// The patterns of the PC raw files (alm, ion, photo.dat and the session
// files), parsed at the first initial update of any pane.
const WildcardList& RawFilePatterns();

// The size texts of ".." and of a folder, the program's strings as the
// first pane loaded them.
const DirectoryTexts& PaneDirectoryTexts();

// The user's number format as the byte counts take it.
NumberFormat UserNumberFormat();

// Locale collation of two names, case ignored (the panes' sort).
int CollateNames(const char* a, const char* b);

constexpr int kMaxDrives = 26;
// Entries are added in blocks of this many.
constexpr size_t kEntryBlock = 512;

class CDirView : public CView, public DirectorySource, public DirListPane {
public:
    // `settings` the pane's section of the program settings (kept by the
    // caller for the pane's life; the pane changes it in place).
    explicit CDirView(PaneSettings* settings);
    ~CDirView() override;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnDraw(HDC) override {}  // the child windows cover the view
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Lists the drives, makes the remembered folder current (else takes the
    // source's current one) and selects its drive; lists no files.
    void OpenPane();
    // Lists `path` (null: the current folder) and focuses `focusName` (null
    // or not found: the first item).
    void Refresh(const char* path, const char* focusName);
    // Rebuilds the list from the entries and counts them.
    void FillList();
    // Forgets every entry (the list keeps its items until FillList).
    void ClearEntries() { entries_.clear(); }
    void SortList();
    // Appends a copy of `entry`, its positive size grouped.
    void AddEntry(const PaneEntry* entry);
    // Appends the entry of an engine record (lower-casing its file name).
    // `sourceIndex` is the record's index in the engine's table.
    void AddFileEntry(FileEntry* file, int sourceIndex);
    // Appends a drive or source to the caption bar's list (26 at most).
    void AppendDrive(const DriveRecord& record);
    // The current folder with a backslash at its end.
    void DirectoryPath(CString* out) const;
    // The full path of `name` in the current folder.
    std::string PathOf(const std::string& name) const;
    // The main window's title: the program's name and titleSuffix.
    void UpdateTitle();
    // The wildcard prompt, then SelectMatching with its text.
    void SelectByWildcard(BOOL select);
    // Selects (or unselects) the files matching `patterns`; selecting
    // unselects the other files. Directories and ".." are never touched.
    // "No matches found!" when nothing matched; whether something did.
    bool SelectMatching(const char* patterns, BOOL select);
    // The free-space message of the pane's medium.
    void ShowFreeSpace();

    // --- File commands between the panes, drag and drop -----------------
    // The selection as a "Tessel Items" block (GlobalAlloc'd, movable; the
    // caller frees it); null when nothing is selected.
    HGLOBAL BuildItemsBlock();
    // Copies (moves) the block's items of this pane, the source, into the
    // other pane: free space, overwrite questions, renames, progress. The
    // block stays the caller's.
    void CopyItems(HGLOBAL block);
    void MoveItems(HGLOBAL block);
    // On the destination pane: the drop of a data object holding a block of
    // the other pane; 1 when it was carried out, 0 when refused.
    int DropItems(COleDataObject* data, BOOL move);
    // The commands: delete the selection (asked first), a new directory
    // (NewDir, NewDir1, ...) whose name is then edited, and the in-place
    // rename of the first selected item.
    void DeleteSelected();
    void NewDirectory();
    void StartRename();
    // A drag of the selection (the list's begin-drag notification): only
    // from the left pane; `rightButton` for a right-button drag, `grab` the
    // point of the list's client area where the button went down.
    void StartDrag(bool rightButton, POINT grab);

    // OLE drop target (registered by the initial update).
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, POINT point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, POINT point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, POINT point) override;
    COleDropTarget& DropTarget() { return dropTarget_; }

    // Which pop-up of the pane menu a right click opens: 2 the pane's (no
    // item under the cursor), 1 a file's over the infrared link, 0 a file's.
    static int PopupIndex(bool onItem, bool infraredLink);

    // DirListPane.
    void GetColumnWidths(int widths[3]) const override;
    void SetColumnWidths(const int widths[3]) override;
    std::string CurrentDir() const override { return settings->currentDir; }
    // A double click on list item `index`: ".." goes up, a directory in.
    void OpenEntry(int index) override;
    HWND PaneWindow() const override { return m_hWnd; }

    // The entry behind list item `item`, or null.
    const PaneEntry* EntryOfItem(int item) const;
    CDirList& List() { return list_; }
    CPaneCaptionBar& CaptionBar() { return captionBar_; }
    const std::vector<PaneEntry>& Entries() const { return entries_; }
    int DriveCount() const { return driveCount_; }

    PaneSettings* settings;
    // Counts for the status bar: entries but "..", the selected ones, and
    // the sums of their positive sizes (bytes).
    unsigned itemCount = 0;
    unsigned selectedCount = 0;
    unsigned totalBytes = 0;
    unsigned selectedBytes = 0;
    // The item being copied and its name at the destination.
    std::string itemName;
    std::string targetName;
    // Appended to the program's title while the pane is active.
    std::string titleSuffix;
    // The patterns of the last selection by wildcard.
    WildcardList wildcardList;
    int sessionInfoAvailable = 0;
    // 1 after a sort by name, 0 after one by type: the name column toggles.
    int nameSortFlag = 1;
    // Cleared by a PC pane's first initial update.
    int firstUpdate = 1;
    // Drag state: 1 while a drag started here runs; the list index of the
    // directory item highlighted as the drop target (-1 none) and whether it
    // was selected before; the folder of the item of the last drop.
    int dragSource = 0;
    int dropTargetIndex = -1;
    int dropTargetWasSelected = 0;
    std::string dropTargetDir;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Whether the list may edit an item's name in place (not here; the left
    // pane never does).
    virtual BOOL AllowsLabelEdit() { return FALSE; }
    // A pane of the PC file system that is not a data source: a deleted
    // item whose file is still there (the user kept it) stays listed.
    virtual BOOL IsPlainPcPane() const { return FALSE; }
    // Whether the right-button drop's pop-up is asked for the drop
    // (ID_DROP_COPY, ID_DROP_MOVE or ID_DROP_CANCEL); tests answer it.
    virtual UINT AskDropChoice(POINT screenPoint);
    bool IsActiveView() const;

private:
    BOOL OnNotify(NMHDR* header, LRESULT* result);
    // LVN_ITEMCHANGING: TRUE refuses the change.
    BOOL OnItemChanging(const NMLISTVIEW* change);
    void OnColumnClick(int column);
    void OnRightClick();
    void OnSourceChosen(int index);
    void OnSourceListDrop();
    void PostSelectionStatus(bool onlyWhenNoneWaiting);
    void Layout(int width, int height);
    void SetViewType(int type);
    void SetSortBy(int sortBy);
    static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM view);
    // The copy and move commands' common run; `move` deletes each source
    // file after its copy.
    void TransferItems(HGLOBAL block, bool move);
    BOOL OnBeginLabelEdit(NMLVDISPINFOA* info);
    void OnEndLabelEdit(NMLVDISPINFOA* info);
    // Takes the item at list position `position` out of the list and marks
    // its entry deleted, keeping the counts and the focus.
    void RemoveListItem(int position);
    void SetDropTarget(int index);
    void ClearDropTarget();
    // Refreshes the other pane when both panes show one folder (PC folders
    // on both sides).
    void RefreshTwinPane();

    CPaneCaptionBar captionBar_;
    CDirList list_;
    std::vector<PaneEntry> entries_;
    DriveRecord drives_[kMaxDrives] = {};
    int driveCount_ = 0;
    COleDropTarget dropTarget_;
    CFileNameEdit renameEdit_;
};
