// The receiver pane as the pane base's directory source: drives, listing,
// directories, delete, download, free memory and error messages; the
// command states; the action host.
#include "receiver_dir_view.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "action_driver.h"
#include "afx_command.h"
#include "afx_message_box.h"
#include "busy_counter.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "pane_entry_rules.h"
#include "program_messages.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "receiver_pane_rules.h"
#include "seams.h"
#include "sentence_exchange.h"
#include "session_info_sheet.h"
#include "transfer_state.h"
#include "transfer_worker.h"
#include "transport_link.h"
#include "transport_messages.h"
#include "wait_box.h"
#include "wendel32.h"

namespace {
// The engine's text outputs (the current directory) fit in this.
constexpr int kEngineTextBytes = 1024;
// Pause after a delete, so that the receiver settles before the next one.
constexpr int kDeletePauseMs = 400;

// The name an item carries in its first field (a PaneEntry or a drag item).
const char* ItemName(const void* item) { return item ? static_cast<const char*>(item) : ""; }

// Picks the message by entry kind; kinds without a text of their own get the general one.
UINT PseudoEntryMessage(int kind) {
    switch (kind) {
    case kEntryAlmanac: return IDS_ALMANAC_NOT_DELETABLE;
    case kEntryIonosphere: return IDS_IONO_NOT_DELETABLE;
    case kEntryPhoto: return IDS_PHOTO_NOT_DELETABLE;
    default: return IDS_FILE_NOT_DELETABLE;
    }
}
}  // namespace

// --- Life ---------------------------------------------------------------------------

CHHDirView::CHHDirView(PaneSettings* paneSettings) : CDirView(paneSettings) {
    // A new pane starts unconnected. The type set below makes OnCmdMsg treat the receiver as
    // absent until a connection sets another.
    TheTransportLink().ResetConnectionSettings();
    theProgramState.receiverType = kReceiverNone;
}

CHHDirView::~CHHDirView() = default;

void CHHDirView::OnInitialUpdate() {
    // The frame asks again at each activation; the pane base is set up once.
    if (!firstUpdate) return;
    CDirView::OnInitialUpdate();
    firstUpdate = 0;
}

BOOL CHHDirView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case TransferProgressMessage:
        OnTransferProgress(static_cast<int>(wParam), static_cast<int>(lParam));
        *result = 0;
        return TRUE;
    case UsbDeviceRemovedMessage:
        OnUsbDeviceRemoved();
        *result = 0;
        return TRUE;
    case WM_DESTROY:
        // Disconnects before the base class handles the destruction, while the window and the
        // pane's state still exist.
        Disconnect();
        return CDirView::OnMessage(message, wParam, lParam, result);
    default:
        return CDirView::OnMessage(message, wParam, lParam, result);
    }
}

// --- Engine calls -------------------------------------------------------------------

void CHHDirView::EnterOutputDirectory() const {
    // The engine opens the files it receives by bare name: the PC pane's
    // folder must be current whenever it runs.
    const std::string dir = PcDirectory();
    // With no PC folder known, the process's current directory stays as it is.
    if (!dir.empty()) ::SetCurrentDirectoryA(dir.c_str());
}

// The way to the engine for actions without a progress dialog. It changes the current directory of
// the whole process, so callers must not count on the earlier one.
int CHHDirView::QuietAction(int action, void* out, int index, const void* entry) {
    EnterOutputDirectory();
    return RunActionQuiet(*this, action, out, index, entry);
}

int CHHDirView::EntryInfo(int engineIndex, FileEntry* info) {
    EnterOutputDirectory();
    // Any non-zero selector asks about one entry (0 asks about the table).
    return GetFileInfo(kEntryInfoSelector, engineIndex, info);
}

// Searches by engine index and not by position, because refused entries leave gaps. The pointer
// leads into the pane's list and holds only until that list changes.
const PaneEntry* CHHDirView::EntryOfEngineIndex(int engineIndex) const {
    for (const PaneEntry& entry : Entries()) {
        if (entry.sourceIndex == engineIndex && entry.name[0] != '\0') return &entry;
    }
    return nullptr;
}

// The counterpart by pane position; an index out of range gives null.
const PaneEntry* CHHDirView::EntryAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Entries().size()) return nullptr;
    return &Entries()[static_cast<size_t>(index)];
}

// The family is told by an enabled action, not by the receiver type.
bool CHHDirView::BinaryFamily() const { return enabledActions[kEnabledMemoryRead] != 0; }

void CHHDirView::EndSessionAfterFailure(int result) {
    // Three conditions must hold: a non-zero result, a receiver outside the binary family, and a
    // type below the file-system ones. The action's own answer is dropped, so the caller still
    // reports the first failure.
    if (result != 0 && !BinaryFamily() && theProgramState.receiverType < kFirstFileSystemType)
        QuietAction(kActionEndSession, nullptr, 0, nullptr);
}

// --- ActionHost ---------------------------------------------------------------------

long CHHDirView::EntrySize(int engineIndex) const {
    const PaneEntry* entry = EntryOfEngineIndex(engineIndex);
    // An unknown entry and a negative size both count as 0, so progress sums never go down.
    return entry && entry->size > 0 ? entry->size : 0;
}

std::string CHHDirView::PcDirectory() const {
    CDownloaderApp* app = DownloaderApp();
    if (!app) return std::string();
    // Before the right pane exists, the application's stored settings supply the folder.
    const PaneSettings* pc = app->rightPane ? app->rightPane->settings : &app->settings.pcPane;
    // The leading :: is needed: the pane has a member of the same name, which would hide the free
    // function.
    return pc->currentDir.empty() ? std::string() : ::DirectoryPath(pc->currentDir);
}

std::string CHHDirView::DestinationPath() const { return PcDirectory(); }

void CHHDirView::PostDisconnect() {
    // Posted and not called, so the caller returns from here before anything is torn down. The
    // message comes back as the ID_DISCONNECT command.
    if (m_hWnd) PostMessage(WM_COMMAND, MAKEWPARAM(ID_DISCONNECT, 0), 0);
}

bool CHHDirView::RemoveRawFilesOn() const {
    CDownloaderApp* app = DownloaderApp();
    // With no application object the answer is yes.
    return !app || app->settings.removeRawFiles != 0;
}

// --- Directory source ---------------------------------------------------------------

void CHHDirView::BeginBusy() {
    // Needs exactly one EndBusy, or the commands that test the counter stay disabled.
    theBusyCounter.Enter();
    List().StartAnimation(IDR_CLIP_LISTING);
}

void CHHDirView::EndBusy() {
    List().StopAnimation();
    theBusyCounter.Leave();
}

void CHHDirView::ReportError(int id, const char* arg) {
    // Silent cases: -1 was a cancel or is already reported, an unreadable entry is explained by
    // the delete itself, and a quitting program shows no boxes.
    if (id == -1 || id == kAnswerEntryUnreadable || theProgramState.quitting) return;
    // Has to come before the sign test, so that this transport code shows a program text and not a
    // server one.
    if (id == TransportCode::TransferFailed) id = IDS_TRANSFER_PROBLEM;
    // Positive ids are program messages for the base class; the rest goes to the transport server
    // for its text.
    if (id > 0) {
        CDirView::ReportError(id, arg);
        return;
    }
    // The transport server's own codes.
    const std::string text = TheTransportLink().GetServerErrorText(static_cast<short>(id));
    wincore::Beep(MB_ICONEXCLAMATION);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
}

void CHHDirView::ListDrives() {
    const int type = theProgramState.receiverType;
    // A receiver has one drive, and the type decides whether it is shown as a flash disk or as
    // RAM.
    const bool card = type == kReceiverNanoJ || type == kReceiverJTop;
    DriveRecord record;
    record.iconIndex = card ? 5 : 4;
    std::strcpy(record.drive, "::");
    std::snprintf(record.label, sizeof record.label, "%s", ProgramString(card ? IDS_FLASH_DISK_LABEL : IDS_RAM_LABEL).c_str());
    AppendDrive(record);
}

void CHHDirView::ListDirectory() {
    TransferState& t = theTransferState;
    const int type = theProgramState.receiverType;
    // A copy of the handle, because the engine call pumps messages and the pane may be destroyed
    // meanwhile; its members can't be read then, but this local can.
    const HWND self = m_hWnd;
    ShowStatusString(type == kReceiverArvena ? IDS_LISTING_DIRECTORY : IDS_PREPARING_LISTING);
    t.currentSize = 102;

    int32_t countOut = 0;
    const int result = QuietAction(kActionFileList, &countOut, 0, nullptr);
    // Stands before anything that touches a member.
    if (!::IsWindow(self)) return;
    // Answers up to 11 are not errors.
    if (result > 11) {
        ShowStatusString(IDS_INITIALIZATION_ERROR);
        ReportError(result, nullptr);
        return;
    }
    // The engine writes a 16-bit count; the rest of the word is not its.
    const int count = static_cast<int16_t>(countOut & 0xFFFF);
    // GetFileInfo is called directly here and not through QuietAction, so the folder is set by
    // hand.
    EnterOutputDirectory();
    sessionInfoAvailable = GetFileInfo(0, 0, nullptr) != kFileInfoNotApplicable;

    ShowStatusNumber(IDS_LISTING_PERCENT, 0);
    t.lowerBound = t.upperBound = 0;
    const int base = ListingProgressBase(count, type);
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        const int percent = ListingPercent(i, base);
        FileEntry file = {};
        const int r = QuietAction(kActionFileEntry, &file, i, nullptr);
        // The listing keeps the windows alive: the pane may be gone.
        if (!::IsWindow(self)) return;
        if (r != 0) {
            ReportError(r, nullptr);
            // Only a silent receiver ends the listing; any other error costs just the one entry.
            if (r == IDS_NO_RESPONSE) {
                if (type < kFirstFileSystemType) QuietAction(kActionEndSession, nullptr, 0, nullptr);
                break;
            }
        } else {
            // The entry keeps its engine index: a refused entry leaves a gap.
            AddFileEntry(&file, i);
            ++listed;
        }
        // The base limits how many entries show a percentage; later ones are listed without one.
        if (i < base) ShowStatusNumber(IDS_LISTING_PERCENT, percent);
    }
    // Checked once more, since adding entries or an error box may have let the pane close after
    // the last check.
    if (!::IsWindow(self)) return;
    // Counts the accepted entries, so a list whose entries were all refused is announced as empty.
    if (listed > 0) {
        ShowStatusString(IDS_DIRECTORY_LISTED);
    } else {
        ShowStatusString(IDS_NO_REMOTE_FILES);
        wincore::Beep(MB_ICONEXCLAMATION);
        AfxMessageBox(IDS_NO_REMOTE_FILES, MB_OK | MB_ICONWARNING);
    }
}

int CHHDirView::GetCurrentDirectory(CString* out) {
    // A receiver without directories answers success and an empty path, and the engine is not
    // asked.
    if (!enabledActions[kEnabledDirectories]) {
        *out = "";
        return 0;
    }
    char text[kEngineTextBytes] = {};
    const int result = QuietAction(kActionCurrentDirectory, text, 0, nullptr);
    if (result == 0) {
        // Guarantees an end to the text even if the engine filled the whole buffer.
        text[sizeof text - 1] = '\0';
        *out = text;
        return 0;
    }
    // Silence on this query is reported as a missing card; other codes pass unchanged. The
    // caller's string is left alone on failure.
    return result == IDS_NO_RESPONSE ? IDS_NO_PCMCIA_CARD : result;
}

int CHHDirView::ChangeDirectory(const char* path) {
    // Counts as success, so callers need not know whether the receiver has directories.
    if (!enabledActions[kEnabledDirectories]) return 0;
    return QuietAction(kActionChangeDirectory, nullptr, 0, path);
}

int CHHDirView::DeleteFile(int index, const char* name, int) {
    const PaneEntry* entry = EntryAt(index);
    if (!entry) return IDS_CANNOT_DELETE_SESSION;
    // Taken out now, because the delete and the pause pump messages, after which the entry pointer
    // is not used again.
    const int kind = entry->kind;
    const std::string text = ProgramStringWith(IDS_DELETING_FILE, name ? name : "");
    CWaitBox::Open(text.c_str(), this);
    const int result = QuietAction(kActionDelete, nullptr, entry->sourceIndex, nullptr);
    // The wait box stays open during the pause, and messages keep being handled.
    WaitPumping(kDeletePauseMs, text.c_str());
    CloseWaitBox();
    ShowStatusString(AFX_IDS_IDLEMESSAGE);
    if (result == kAnswerEntryUnreadable) {
        // A pseudo entry: the receiver keeps it.
        AfxMessageBox(PseudoEntryMessage(kind), MB_OK);
        // -1 tells the caller that the user has already been informed.
        return -1;
    }
    return result == 0 ? 0 : IDS_CANNOT_DELETE_SESSION;
}

int CHHDirView::CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int) {
    const PaneEntry* entry = EntryAt(index);
    if (!entry) return -1;
    // The item goes on with its name in its first field, so the pane entry can stand in when there
    // is no drag item.
    return DownloadReceiverFile(entry->sourceIndex, item ? static_cast<const void*>(item) : entry, progress);
}

int CHHDirView::GetFreeSpace(double* bytes) {
    // Starts at 0, so a call that writes nothing yields 0 bytes; the returned code tells whether
    // the figure counts.
    int32_t freeBytes = 0;
    const int result = QuietAction(kActionFreeMemory, &freeBytes, 0, nullptr);
    *bytes = freeBytes;
    return result;
}

// --- Download -----------------------------------------------------------------------

int CHHDirView::DownloadReceiverFile(int engineIndex, const void* item, CProgressDlg* progress) {
    TransferState& t = theTransferState;
    // Copied at the start, so the messages after the transfer do not depend on the item's memory.
    const std::string name = ItemName(item);
    FileEntry info = {};
    int infoCode = EntryInfo(engineIndex, &info);
    // The short-header code ends the download silently and higher ones are reported first; both
    // give -1.
    if (infoCode >= kFileInfoShortHeader) {
        if (infoCode > kFileInfoShortHeader) ReportError(infoCode, name.c_str());
        return -1;
    }
    if (infoCode == kFileInfoNoEphemeris) {
        const std::string question = ProgramStringWith(IDS_NO_EPHEMERIS_QUESTION, name);
        if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;
    }
    CDownloaderApp* app = DownloaderApp();
    const bool viewSessionInfo = app && app->settings.viewSessionInfo;
    // Shown beforehand only when the details are already known. A receiver that supplies them
    // later gets the sheet after the transfer.
    if (viewSessionInfo && sessionInfoAvailable && infoCode != kFileInfoNoSessionInfo &&
        infoCode != kFileInfoNotApplicable) {
        if (ShowSessionSheet(info, 1, progress) != IDOK) return -1;
        EnterOutputDirectory();
        SetFileInfo(kEntryInfoSelector, engineIndex, &info, nullptr);
        // Undoes the hiding done by ShowSessionSheet, which does not restore the dialog.
        if (progress && progress->m_hWnd) progress->ShowWindow(SW_SHOW);
    }

    // Follows the last early return, so Enter and Leave stay paired.
    theBusyCounter.Enter();
    if (progress && progress->m_hWnd) progress->Update(0, 0);
    // Forgets the files of earlier transfers, so the clean-up below concerns this one alone.
    registry_.Clear();
    t.lowerBound = t.upperBound = 0;
    t.totalBytes = 0;
    EnterOutputDirectory();
    int result = RunAction(*this, kActionDownload, engineIndex, item, progress);

    // A dialog that has gone means the user cancelled, and then every registered file is deleted
    // whatever the result says.
    if (!ProgressDialogGone(progress)) {
        if (result == 0 && viewSessionInfo && infoCode == kFileInfoNotApplicable) {
            // Only now does the engine know the session's details.
            const int again = EntryInfo(engineIndex, &info);
            if (again >= 12) {
                ReportError(again, name.c_str());
            } else if (ShowSessionSheet(info, 1, progress) == IDOK) {
                // A failed write here turns the finished download into a failed one, and Finish
                // below gets that result.
                result = WriteSessionPiece(info, engineIndex);
            }
        }
        // A failed download leaves nothing behind and nothing in the log.
        registry_.Finish(result);
    } else {
        registry_.DeleteAll();
    }
    EndSessionAfterFailure(result);
    // The name the user gave was this item's: a later transfer of the pane
    // (a memory dump) keeps the receiver's names.
    itemName.clear();
    targetName.clear();
    theBusyCounter.Leave();
    return result;
}

INT_PTR CHHDirView::ShowSessionSheet(FileEntry& info, int beforeDownload, CProgressDlg* progress) {
    // Hides the progress dialog so that it does not stand beside the modal sheet, and leaves it
    // hidden. The sheet edits the caller's record directly.
    if (progress && progress->m_hWnd) progress->ShowWindow(SW_HIDE);
    const CString caption = SessionInfoCaption(info);
    CSessinfoPropertySheet sheet(caption, info, beforeDownload, this);
    return sheet.DoModal();
}

int CHHDirView::WriteSessionPiece(FileEntry& info, int engineIndex) {
    OutputDescriptor piece = {};
    EnterOutputDirectory();
    // A refusal is no error at this point: the download itself succeeded, and only the extra text
    // is left out.
    if (SetFileInfo(kEntryInfoSelector, engineIndex, &info, &piece) != 0) return 0;
    int result = 0;
    if (piece.length > 0 && !WriteOutputPiece(*this, piece)) result = -1;
    // Reached with or without a piece, so the files are closed even after a failed write.
    return registry_.CloseAndCheck(result);
}

// --- Commands -----------------------------------------------------------------------

BOOL CHHDirView::OnCmdMsg(UINT id, CCmdUI* ui) {
    const bool busy = theBusyCounter.Busy();
    const int type = theProgramState.receiverType;
    // Real receiver types are numbered below kReceiverNone, so this one comparison tells whether
    // there is a receiver.
    const bool receiver = type < kReceiverNone;
    const bool deletes = receiver && type != kReceiverEv36 && type != kReceiverWristPc;
    // Enabling only: the commands themselves are the pane base's.
    auto enableOnly = [&](bool enabled) -> BOOL {
        // A null ui means the command is to run, which is left to the base class; only the enabled
        // state is decided here.
        if (!ui) return CDirView::OnCmdMsg(id, ui);
        ui->Enable(enabled && !busy);
        return TRUE;
    };
    // The pane's own handlers.
    auto handle = [&](bool enabled, void (CHHDirView::*handler)()) -> BOOL {
        if (ui) {
            // While work is going on the command is greyed, and RefuseWhenBusy stops it again if
            // it still arrives.
            ui->Enable(enabled && !busy);
        } else if (!theBusyCounter.RefuseWhenBusy()) {
            (this->*handler)();
        }
        return TRUE;
    };
    // The main frame decides when these are on; the pane runs them.
    auto frameRule = [&](void (CHHDirView::*handler)()) -> BOOL {
        // FALSE leaves the state question unanswered, so that the main frame can settle it.
        if (ui) return FALSE;
        (this->*handler)();
        return TRUE;
    };
    switch (id) {
    case ID_SESSION_INFORMATION: return handle(sessionInfoAvailable != 0, &CHHDirView::OnSessionInfo);
    case ID_RECEIVER_INFO: return handle(receiver, &CHHDirView::OnReceiverInfo);
    case ID_RECEIVER_SETUP: return frameRule(&CHHDirView::OnReceiverSetup);
    case ID_MEMORY_DUMP: return frameRule(&CHHDirView::OnMemoryDump);
    case ID_CONNECT_CABLE: return frameRule(&CHHDirView::ConnectViaCable);
    case ID_CONNECT_IR: return frameRule(&CHHDirView::ConnectViaIR);
    case ID_CONNECT_USB: return frameRule(&CHHDirView::ConnectViaUsb);
    case ID_DISCONNECT: return frameRule(&CHHDirView::Disconnect);
    case ID_SWITCH_SOURCE: return frameRule(&CHHDirView::SwitchDataSource);
    case ID_COPY_TO:
    case ID_MOVE_TO:
    case ID_REFRESH: return enableOnly(receiver);
    case ID_DELETE:
    // Free space shares the delete rule, so the two types without delete have this command off as
    // well.
    case ID_FREE_SPACE: return enableOnly(deletes);
    case ID_RENAME: return enableOnly(enabledActions[kEnabledRename] != 0);
    // Stays disabled for every receiver type, also for those with directories.
    case ID_NEW_DIRECTORY: return enableOnly(false);
    default: return CDirView::OnCmdMsg(id, ui);
    }
}
