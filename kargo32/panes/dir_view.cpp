/*
 * Runs one file pane: a caption bar with the drives and the path above a list of the current
 * folder. AddEntry collects entries in entries_, FillList makes rows of them, and a row's item
 * data holds its entry's index, so SortList can move rows without touching the entries. Refresh
 * ties these steps together for double clicks, drive changes and commands. Folder, view, sort
 * order and column widths live in the PaneSettings given to the constructor, while the selection
 * totals follow the list's change notices.
 */
#include "dir_view.h"

#include <cctype>
#include <new>

#include "afx_app.h"
#include "afx_command.h"
#include "afx_frame.h"
#include "afx_menu.h"
#include "afx_message_box.h"
#include "busy_counter.h"
#include "kargo32_ids.h"
#include "number_grouping.h"
#include "pc_file_rules.h"
#include "program_messages.h"
#include "program_panes.h"
#include "program_state.h"
#include "program_texts.h"
#include "seams.h"
#include "transport_link.h"
#include "wildcard_dlg.h"

namespace {
// Shared by all panes and parsed by the first OnInitialUpdate that finds it empty.
WildcardList rawFilePatterns;
DirectoryTexts directoryTexts;
bool directoryTextsLoaded = false;

// The cast to unsigned char matters: toupper is undefined for negative values, which letters above
// 127 have where char is signed. An empty text gives '\0'.
char UpperLetter(const std::string& text) {
    return text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}
}  // namespace

const WildcardList& RawFilePatterns() { return rawFilePatterns; }

const DirectoryTexts& PaneDirectoryTexts() { return directoryTexts; }

NumberFormat UserNumberFormat() {
    NumberFormat format;
    format.groupSeparator = theProgramState.thousandSeparator;
    format.decimalSeparator = theProgramState.decimalSeparator;
    format.grouping = LocaleTextFromGrouping(theProgramState.numberFormat.Grouping);
    return format;
}

// CompareStringA answers 1, 2 or 3 for less, equal and greater; taking off CSTR_EQUAL (2) gives
// the -1, 0 or 1 that a sort comparison expects.
int CollateNames(const char* a, const char* b) {
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) - CSTR_EQUAL;
}

CDirView::CDirView(PaneSettings* paneSettings) : settings(paneSettings) {
    // The texts are loaded once, by the first pane constructed. A string that comes back empty
    // leaves the default in directoryTexts standing.
    if (!directoryTextsLoaded) {
        directoryTextsLoaded = true;
        const std::string up = ProgramString(IDS_UP_DIRECTORY);
        const std::string sub = ProgramString(IDS_SUB_DIRECTORY);
        if (!up.empty()) directoryTexts.upDirectory = up;
        if (!sub.empty()) directoryTexts.subDirectory = sub;
    }
}

CDirView::~CDirView() { ForgetProgramPane(this); }

// --- Window life ------------------------------------------------------------

BOOL CDirView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_CREATE: {
        *result = Default(message, wParam, lParam);
        // -1 means the window's creation failed, so no child windows are made. Answering -1 below
        // for a failed caption bar makes this window's creation fail in the same way.
        if (*result == -1) return TRUE;
        if (!captionBar_.Create(this)) {
            *result = -1;
            return TRUE;
        }
        // The list starts with an empty rectangle; Layout gives it its real place on the next
        // WM_SIZE.
        RECT none = {0, 0, 0, 0};
        list_.Create(none, this, IDC_DIR_LIST);
        list_.SetPane(this);
        return TRUE;
    }
    case WM_SIZE:
        Layout(LOWORD(lParam), HIWORD(lParam));
        *result = 0;
        return TRUE;
    case WM_DESTROY:
        // OLE keeps the registration until it is revoked: before the window goes.
        dropTarget_.Revoke();
        return CView::OnMessage(message, wParam, lParam, result);
    case WM_SETFOCUS:
        if (list_.m_hWnd) list_.SetFocus();
        *result = 0;
        return TRUE;
    case WM_SETCURSOR:
        // While busy, the message is answered here with TRUE so that default handling does not put
        // the arrow back over the wait cursor.
        if (!theBusyCounter.Busy()) return FALSE;
        if (CWinApp* app = AfxGetApp()) app->RestoreWaitCursor();
        *result = TRUE;
        return TRUE;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR*>(lParam), result);
    case SourceListDropMessage:
        OnSourceListDrop();
        *result = 0;
        return TRUE;
    case SourceChosenMessage:
        OnSourceChosen(static_cast<int>(wParam));
        *result = 0;
        return TRUE;
    default:
        return CView::OnMessage(message, wParam, lParam, result);
    }
}

void CDirView::Layout(int width, int height) {
    // Sizing does nothing until both child windows exist.
    if (!captionBar_.m_hWnd || !list_.m_hWnd) return;
    const int top = captionBar_.BarHeight();
    ::MoveWindow(captionBar_.m_hWnd, 0, 0, width, top, TRUE);
    captionBar_.SetPath(settings->currentDir.c_str());
    ::MoveWindow(list_.m_hWnd, 0, top, width, height > top ? height - top : 0, TRUE);
}

void CDirView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    list_.Initialise();
    list_.SetViewMode(settings->viewType);
    captionBar_.Clear();
    if (rawFilePatterns.empty()) rawFilePatterns = ParseWildcardList(kRawFilePatternText);
    // Drops reach the pane through OLE (started by the program; without it
    // the pane works, only drops are not taken).
    if (!dropTarget_.IsRegistered()) dropTarget_.Register(this);
}

void CDirView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
    // The title and the selection status belong to the main window and show one pane at a time, so
    // the pane that becomes active writes its own again.
    if (activate) {
        captionBar_.SetActive(TRUE);
        UpdateTitle();
        PostSelectionStatus(false);
    } else {
        captionBar_.SetActive(FALSE);
    }
    CView::OnActivateView(activate, activated, deactivated);
}

bool CDirView::IsActiveView() const {
    CFrameWnd* frame = GetParentFrame();
    return frame && frame->GetActiveView() == this;
}

void CDirView::UpdateTitle() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return;
    const std::string title = ProgramString(IDR_MAINFRAME) + titleSuffix;
    ::SetWindowTextA(main->m_hWnd, title.c_str());
}

// With `onlyWhenNoneWaiting` a message already in the queue is enough: selecting 500 files sends
// 500 change notices, but the status is not posted again while one is waiting. PM_NOREMOVE leaves
// that one in place.
void CDirView::PostSelectionStatus(bool onlyWhenNoneWaiting) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return;
    MSG waiting;
    if (onlyWhenNoneWaiting &&
        ::PeekMessageA(&waiting, main->m_hWnd, SelectionStatusMessage, SelectionStatusMessage, PM_NOREMOVE))
        return;
    main->PostMessage(SelectionStatusMessage);
}

void CDirView::GetColumnWidths(int widths[3]) const {
    widths[0] = settings->col0;
    widths[1] = settings->col1;
    widths[2] = settings->col2;
}

void CDirView::SetColumnWidths(const int widths[3]) {
    settings->col0 = widths[0];
    settings->col1 = widths[1];
    settings->col2 = widths[2];
}

// --- Entries and the list ------------------------------------------------------

void CDirView::OpenPane() {
    // Lists the drives and settles the current folder; the folder's entries are not listed here.
    // When the stored folder can't be entered, the pane takes whatever folder GetCurrentDirectory
    // reports instead. If that fails too, the error is shown and no drive is selected.
    captionBar_.Clear();
    driveCount_ = 0;
    ListDrives();
    captionBar_.FinishSources();
    if (ChangeDirectory(settings->currentDir.c_str()) != 0) {
        CString current(settings->currentDir);
        const int error = GetCurrentDirectory(&current);
        if (error != 0) {
            ReportError(error, nullptr);
            return;
        }
        settings->currentDir = current.Str();
    }
    captionBar_.SelectByLetter(UpperLetter(settings->currentDir));
}

void CDirView::AppendDrive(const DriveRecord& record) {
    // Drives beyond kMaxDrives are ignored. The caption bar gets the address of the array element,
    // and the order of adding is the index that OnSourceChosen later uses for drives_.
    if (driveCount_ >= kMaxDrives) return;
    drives_[driveCount_] = record;
    captionBar_.AddSource(&drives_[driveCount_]);
    ++driveCount_;
}

void CDirView::AddEntry(const PaneEntry* entry) {
    try {
        // Room is made kEntryBlock entries at a time, so a long listing does not reallocate for
        // each entry. The entry is copied, so callers may pass a local one as AddFileEntry does.
        // When memory runs out the new entry is dropped and the earlier ones stay.
        if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.size() + kEntryBlock);
        entries_.push_back(*entry);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(IDS_OUT_OF_MEMORY);
        return;
    }
    GroupEntrySize(entries_.back(), UserNumberFormat());
}

void CDirView::AddFileEntry(FileEntry* file, int sourceIndex) {
    const PaneEntry entry = EntryFromFileEntry(*file, sourceIndex, directoryTexts);
    AddEntry(&entry);
}

void CDirView::DirectoryPath(CString* out) const { *out = ::DirectoryPath(settings->currentDir).c_str(); }

std::string CDirView::PathOf(const std::string& name) const { return ::DirectoryPath(settings->currentDir) + name; }

// Goes from a row to its entry through the item data, since after a sort the row number says
// nothing about the index. Both bounds are checked because Refresh empties entries_ before the
// rows are deleted. The pointer holds only until entries_ changes: AddEntry may move the entries
// and Refresh clears them.
const PaneEntry* CDirView::EntryOfItem(int item) const {
    if (item < 0 || item >= list_.GetItemCount()) return nullptr;
    const LPARAM index = list_.GetItemData(item);
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

void CDirView::FillList() {
    if (!list_.m_hWnd) return;
    list_.DeleteAllItems();
    // Reset after the rows are gone, so nothing reported during the deletion stays in the totals.
    itemCount = selectedCount = totalBytes = selectedBytes = 0;
    // Telling the list the expected number of rows lets it allocate once instead of growing during
    // the inserts.
    if (!entries_.empty()) list_.SendMessage(LVM_SETITEMCOUNT, entries_.size());
    int position = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const PaneEntry& entry = entries_[i];
        // Entries without a name get no row, so row and index can drift apart: with entries "..",
        // "" and "A", the row of "A" is 1 but its item data is 2.
        if (entry.name[0] == '\0') continue;
        const int item = list_.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, position, entry.name, 0, 0, entry.kind,
                                          static_cast<LPARAM>(i));
        // A failed insert or text ends the filling; the rows made so far stay, and the failed one
        // is not counted.
        if (item < 0 || !list_.SetItemText(item, 1, entry.sizeText) || !list_.SetItemText(item, 2, entry.dateText))
            break;
        ++position;
        if (entry.kind != kEntryUpDirectory) ++itemCount;
        // Negative sizes are left out of the total.
        if (entry.size > 0) totalBytes += static_cast<unsigned>(entry.size);
    }
    list_.FitNumberColumns();
    PostSelectionStatus(false);
}

// The list passes the item data of two rows, which are indices into entries_, and the view pointer
// that SortList handed over. It must therefore run only while the rows and entries_ belong
// together.
int CALLBACK CDirView::CompareItems(LPARAM a, LPARAM b, LPARAM view) {
    const CDirView* self = reinterpret_cast<const CDirView*>(view);
    return CompareEntries(self->entries_[static_cast<size_t>(a)], self->entries_[static_cast<size_t>(b)],
                          self->settings->sortBy, CollateNames);
}

void CDirView::SortList() {
    // The name column's click toggles between the name and type orders.
    if (settings->sortBy == kSortByType) nameSortFlag = 0;
    else if (settings->sortBy != kSortBySize && settings->sortBy != kSortByDate) nameSortFlag = 1;
    if (list_.m_hWnd) list_.SortItems(CompareItems, reinterpret_cast<DWORD_PTR>(this));
}

// Lists the folder anew: `path` is entered first, null keeps the current one. If `path` can't be
// entered, the error is reported, the list stays empty and currentDir keeps its old value.
// `focusName` names the row to receive the focus, such as the folder just left; if it is null or
// not found, the first row gets it.
void CDirView::Refresh(const char* path, const char* focusName) {
    entries_.clear();
    FillList();
    BeginBusy();
    bool listed = true;
    if (path) {
        const int error = ChangeDirectory(path);
        if (error != 0) {
            ReportError(error, path);
            listed = false;
        } else {
            settings->currentDir = path;
        }
    }
    if (listed) {
        // Drawing is off until the rows are filled and sorted, so the unsorted order never shows.
        list_.SetRedraw(FALSE);
        // The handle is copied because m_hWnd can't be read once the pane object is gone.
        const HWND self = m_hWnd;
        ListDirectory();
        if (!::IsWindow(self)) {
            // The pane was destroyed while the listing kept the windows alive.
            theBusyCounter.Leave();
            return;
        }
        FillList();
        SortList();
        int focus = 0;
        if (focusName) {
            LVFINDINFOA find = {};
            find.flags = LVFI_STRING;
            find.psz = focusName;
            // Searched after SortList, since sorting changes the row numbers. -1 starts the search
            // at the first row.
            focus = list_.FindItem(&find, -1);
            if (focus < 0) focus = 0;
        }
        if (list_.GetItemCount() > 0) {
            list_.SetItemState(focus, LVIS_FOCUSED, LVIS_FOCUSED);
            list_.EnsureVisible(focus, FALSE);
        }
        captionBar_.SetPath(settings->currentDir.c_str());
        list_.SetRedraw(TRUE);
        ::InvalidateRect(list_.m_hWnd, nullptr, TRUE);
        // The title is shared with the other pane, so a refresh in the background leaves it alone.
        if (IsActiveView()) UpdateTitle();
    }
    EndBusy();
}

// --- The list's notifications ---------------------------------------------------

BOOL CDirView::OnNotify(NMHDR* header, LRESULT* result) {
    if (header->idFrom != IDC_DIR_LIST) return FALSE;
    *result = 0;
    switch (header->code) {
    case LVN_ITEMCHANGING:
        *result = OnItemChanging(reinterpret_cast<NMLISTVIEW*>(header));
        return TRUE;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        return TRUE;
    case NM_RCLICK:
        OnRightClick();
        return TRUE;
    case NM_DBLCLK:
        // Without a focused row GetNextItem gives -1, for which OpenEntry finds no entry and does
        // nothing.
        if (!theBusyCounter.Busy()) OpenEntry(list_.GetNextItem(-1, LVNI_FOCUSED));
        return TRUE;
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW:
        *result = OnBeginLabelEdit(reinterpret_cast<NMLVDISPINFOA*>(header));
        return TRUE;
    case LVN_ENDLABELEDITA:
        OnEndLabelEdit(reinterpret_cast<NMLVDISPINFOA*>(header));
        return TRUE;
    case LVN_ENDLABELEDITW: {
        // The same notice with a wide text: passed on in the user's code page.
        NMLVDISPINFOW* wide = reinterpret_cast<NMLVDISPINFOW*>(header);
        NMLVDISPINFOA narrow = {};
        narrow.hdr = wide->hdr;
        narrow.item.iItem = wide->item.iItem;
        char text[MAX_PATH] = "";
        // A null text means the edit was cancelled; it stays null in the narrow notice so that
        // OnEndLabelEdit can tell this from an empty name.
        if (wide->item.pszText) {
            ::WideCharToMultiByte(CP_ACP, 0, wide->item.pszText, -1, text, sizeof text, nullptr, nullptr);
            narrow.item.pszText = text;
        }
        OnEndLabelEdit(&narrow);
        return TRUE;
    }
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
        StartDrag(header->code == LVN_BEGINRDRAG, reinterpret_cast<NMLISTVIEW*>(header)->ptAction);
        return TRUE;
    default:
        return FALSE;
    }
}

// Runs before the list changes a row; TRUE refuses the change. The exclusive or keeps only changes
// of the selected bit: going from focused to focused and selected counts, gaining the focus alone
// does not. This is where the selection totals are kept, for clicks and SelectMatching alike.
BOOL CDirView::OnItemChanging(const NMLISTVIEW* change) {
    if (!(change->uChanged & LVIF_STATE)) return FALSE;
    if (!((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) return FALSE;
    const PaneEntry* entry = EntryOfItem(change->iItem);
    if (!entry) return FALSE;
    const bool selecting = (change->uNewState & LVIS_SELECTED) != 0;
    // Refusing the selection refuses the focus that came with it, so the focus is set separately.
    // That call comes back here as a focus-only change and passes.
    if (entry->kind == kEntryUpDirectory && selecting) {
        // ".." opens the folder above; it is never part of a selection.
        if (!(change->uOldState & LVIS_FOCUSED)) list_.SetItemState(change->iItem, LVIS_FOCUSED, LVIS_FOCUSED);
        return TRUE;
    }
    // The same amount is added on selecting and taken off on deselecting, so the total returns to
    // 0. An entry with a negative size counts as an item with 0 bytes.
    const unsigned bytes = entry->size > 0 ? static_cast<unsigned>(entry->size) : 0;
    if (selecting) {
        ++selectedCount;
        selectedBytes += bytes;
    } else {
        if (selectedCount > 0) --selectedCount;
        selectedBytes -= bytes;
    }
    PostSelectionStatus(true);
    return FALSE;
}

void CDirView::OnColumnClick(int column) {
    switch (column) {
    // Size and date orders leave the flag as it was: after name, then size, another click here
    // gives the type order, and the click after that the name order.
    case 0: settings->sortBy = nameSortFlag ? kSortByType : kSortByName; break;
    case 1: settings->sortBy = kSortBySize; break;
    case 2: settings->sortBy = kSortByDate; break;
    default: return;
    }
    SortList();
}

void CDirView::OpenEntry(int item) {
    const PaneEntry* entry = EntryOfItem(item);
    if (!entry) return;
    if (entry->kind == kEntryUpDirectory) {
        // The new path is built in local strings, because Refresh clears entries_ and `entry` with
        // it. The folder being left is passed as the name to focus, so going up lands on it. When
        // there is no parent, nothing happens.
        std::string parent, left;
        if (!ParentDirectory(settings->currentDir, &parent, &left)) return;
        Refresh(parent.c_str(), left.c_str());
    } else if (entry->kind == kEntryDirectory) {
        const std::string target = PathOf(list_.GetItemText(item, 0).Str());
        Refresh(target.c_str(), nullptr);
    }
}

// The position of the submenu in IDR_PANE_MENU: 2 for a click beside the rows, 1 on a row over an
// infrared link, 0 on a row otherwise.
int CDirView::PopupIndex(bool onItem, bool infraredLink) {
    if (!onItem) return 2;
    return infraredLink ? 1 : 0;
}

void CDirView::OnRightClick() {
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // Two sets of coordinates are needed: the hit test takes the list's client coordinates, the
    // popup menu those of the screen. The chosen command goes to the main window, not directly to
    // this pane.
    POINT client = cursor;
    ::ScreenToClient(list_.m_hWnd, &client);
    const bool onItem = list_.HitTest(client) >= 0;
    const int popup = PopupIndex(onItem, TheTransportLink().ActiveKind() == kLinkInfrared);
    CMenu menu;
    if (!menu.LoadMenu(IDR_PANE_MENU)) return;
    CMenu* sub = menu.GetSubMenu(popup);
    CWnd* main = AfxGetMainWnd();
    if (sub && main) sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, main);
}

// --- Drives -----------------------------------------------------------------------

void CDirView::OnSourceListDrop() {
    // With a single drive, or none, there is nothing to choose and the pane only beeps.
    if (driveCount_ > 1) {
        captionBar_.Combo().SetFocus();
        captionBar_.DropDown();
    } else {
        wincore::Beep(MB_ICONINFORMATION);
    }
}

// Switches to the drive at `index` of the caption bar. Choosing the current letter again changes
// no folder, and an invalid index only resets the bar. On failure the previous letter is selected
// again and currentDir is kept.
void CDirView::OnSourceChosen(int index) {
    if (index >= 0 && index < driveCount_) {
        theBusyCounter.Enter();
        const char current = UpperLetter(settings->currentDir);
        const char chosen = UpperLetter(drives_[index].drive);
        const std::string argument = std::string(1, chosen) + ':';
        if (current != chosen) {
            const int error = ChangeDrive(chosen);
            if (error != 0) {
                captionBar_.SelectByLetter(current);
                ReportError(error, argument.c_str());
            } else {
                CString now(settings->currentDir);
                // The drive has already changed at this point, so if its folder can't be read the
                // old drive is made current again before the error is shown.
                if (GetCurrentDirectory(&now) != 0) {
                    captionBar_.SelectByLetter(current);
                    ChangeDrive(current);
                    ReportError(IDS_DRIVE_ACCESS_ERROR, argument.c_str());
                } else {
                    settings->currentDir = now.Str();
                    Refresh(nullptr, nullptr);
                }
            }
            if (IsActiveView()) {
                list_.SetFocus();
            } else if (CFrameWnd* frame = GetParentFrame()) {
                frame->SetActiveView(this);
            }
        }
        theBusyCounter.Leave();
    }
    // Reached on every path, so the bar ends up showing the drive of currentDir whatever was
    // chosen. The focus then leaves the drop-down for the active view.
    captionBar_.SelectByLetter(UpperLetter(settings->currentDir));
    if (CFrameWnd* frame = GetParentFrame()) {
        if (CView* active = frame->GetActiveView()) active->SetFocus();
    }
}

// --- Selection by wildcard, free space --------------------------------------------------

void CDirView::SelectByWildcard(BOOL select) {
    CWildcardDlg prompt(select, settings->wildcardToSelect.c_str(), this);
    if (prompt.DoModal() != IDOK) return;
    SelectMatching(prompt.m_wildcard, select);
}

// Selecting makes the matches the whole selection among the tested rows: a row that does not match
// is deselected. Unselecting changes only the matches. Entries with a negative size are skipped in
// both cases. Empty text, like "*.*", gives an empty list and so matches every tested row.
bool CDirView::SelectMatching(const char* patterns, BOOL select) {
    settings->wildcardToSelect = patterns;
    wildcardList = ParseWildcardList(patterns);
    bool matched = false;
    const int count = list_.GetItemCount();
    for (int item = 0; item < count; ++item) {
        const PaneEntry* entry = EntryOfItem(item);
        if (!entry || entry->size < 0) continue;
        const CString name = list_.GetItemText(item, 0);
        if (MatchWildcardList(name, wildcardList)) {
            list_.SetItemState(item, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
            matched = true;
        } else if (select) {
            list_.SetItemState(item, 0, LVIS_SELECTED);
        }
    }
    if (!matched) AfxMessageBox(IDS_NO_MATCHES);
    return matched;
}

void CDirView::ShowFreeSpace() {
    if (theBusyCounter.RefuseWhenBusy()) return;
    theBusyCounter.Enter();
    // A double holds whole byte counts exactly up to 2^53, well beyond what 32 bits can.
    double bytes = 0;
    const int error = GetFreeSpace(&bytes);
    if (error != 0) {
        ReportError(error, nullptr);
    } else {
        const std::string text = ProgramStringWith(IDS_FREE_SPACE, FormatByteCount(bytes, UserNumberFormat()));
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    }
    theBusyCounter.Leave();
}

// --- Commands ------------------------------------------------------------------------

void CDirView::SetViewType(int type) {
    settings->viewType = type;
    list_.SetViewMode(type);
}

void CDirView::SetSortBy(int sortBy) {
    settings->sortBy = sortBy;
    SortList();
}

// Serves two calls: with `ui` it only sets the command's check mark or enabled state, without it
// the command runs. TRUE ends the routing; unknown commands go on to CView.
BOOL CDirView::OnCmdMsg(UINT id, CCmdUI* ui) {
    const bool busy = theBusyCounter.Busy();
    struct Choice {
        UINT id;
        int value;
    };
    static const Choice views[] = {{ID_VIEW_BRIEF, kBriefView}, {ID_VIEW_FULL, kFullView}};
    static const Choice sorts[] = {
        {ID_SORT_NAME, kSortByName}, {ID_SORT_TYPE, kSortByType}, {ID_SORT_SIZE, kSortBySize}, {ID_SORT_DATE, kSortByDate}};
    for (const Choice& c : views) {
        if (c.id != id) continue;
        if (ui) ui->SetCheck(settings->viewType == c.value ? 1 : 0);
        else if (!theBusyCounter.RefuseWhenBusy()) SetViewType(c.value);
        return TRUE;
    }
    for (const Choice& c : sorts) {
        if (c.id != id) continue;
        if (ui) ui->SetCheck(settings->sortBy == c.value ? 1 : 0);
        else if (!theBusyCounter.RefuseWhenBusy()) SetSortBy(c.value);
        return TRUE;
    }
    switch (id) {
    case ID_SELECT:
    case ID_UNSELECT:
        if (ui) ui->Enable(!busy && itemCount > 0);
        else if (!theBusyCounter.RefuseWhenBusy()) SelectByWildcard(id == ID_SELECT);
        return TRUE;
    case ID_REFRESH:
        if (ui) ui->Enable(!busy);
        else if (!theBusyCounter.RefuseWhenBusy()) Refresh(nullptr, nullptr);
        return TRUE;
    case ID_FREE_SPACE:
        if (ui) ui->Enable(!busy);
        else ShowFreeSpace();
        return TRUE;
    // Without a block to copy, because the program is busy, this is not the left pane or
    // BuildItemsBlock gave none, the command just beeps.
    case ID_COPY_TO:
    case ID_MOVE_TO:
        // Copies go from the data source to the PC folder on the right: the
        // right pane, the destination, never copies or moves.
        if (ui) {
            ui->Enable(!busy && SideOfPane(this) == kLeftPaneSide);
        } else if (HGLOBAL block = busy || SideOfPane(this) != kLeftPaneSide ? nullptr : BuildItemsBlock()) {
            // The block belongs to this function and is freed right after the call, so neither
            // CopyItems nor MoveItems may keep it.
            if (id == ID_COPY_TO) CopyItems(block);
            else MoveItems(block);
            ::GlobalFree(block);
        } else {
            wincore::Beep(MB_ICONEXCLAMATION);
        }
        return TRUE;
    case ID_DELETE:
        if (ui) ui->Enable(!busy && selectedCount > 0);
        else DeleteSelected();
        return TRUE;
    case ID_NEW_DIRECTORY:
        if (ui) ui->Enable(!busy);
        else NewDirectory();
        return TRUE;
    case ID_RENAME:
        if (ui) ui->Enable(!busy && selectedCount > 0 && AllowsLabelEdit() && SideOfPane(this) != kLeftPaneSide);
        else StartRename();
        return TRUE;
    default:
        return CView::OnCmdMsg(id, ui);
    }
}
