/*
 * Presents a PC folder to the engine as a file list and converts the sessions in it. Listing walks
 * the folder with the C runtime's find calls, turns each hit into a text line, feeds the lines to
 * AnalyzeResponse and reads the resulting entries back by index. Copying checks an entry's
 * information, may show the session sheet, then takes the engine through its steps while the
 * registry writes the pieces it returns. A pane position must pass through EngineIndex before it
 * reaches the engine. The registry is cleared before a conversion and finished after it, inside
 * one busy period.
 */
#include "pc_folder_dir_view.h"

#include <io.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "afx_command.h"
#include "afx_message_box.h"
#include "busy_counter.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "local_list_line.h"
#include "output_names.h"
#include "pc_file_rules.h"
#include "progress_dlg.h"
#include "program_state.h"
#include "program_texts.h"
#include "receiver_types.h"
#include "seams.h"
#include "session_info_sheet.h"
#include "step_order.h"
#include "transfer_state.h"

namespace {
// GetFileInfo's selector for one entry: any non-zero value asks about the
// entry; 0 asks the folder-wide question.
constexpr int kEntrySelector = 1;
// The marker of a card whose file system the engine mounts slowly.
constexpr const char* kMountMarker = "nano_j.bin";

// Tolerates a null dialog and one whose window is already destroyed, so callers need no check of
// their own.
void ShowProgress(CProgressDlg* progress, bool shown) {
    if (progress && ::IsWindow(progress->m_hWnd)) progress->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void PumpOnce(const char* statusText) {
    if (CDownloaderApp* app = DownloaderApp()) app->PumpMessages(statusText);
}

bool SessionSheetWanted() {
    CDownloaderApp* app = DownloaderApp();
    return app && app->settings.viewSessionInfo != 0;
}
}  // namespace

CPCLDirView::CPCLDirView(PaneSettings* paneSettings) : CPCDirView(paneSettings) {}

void CPCLDirView::ReportError(int id, const char* argument) { CPCDirView::ReportError(id, argument); }

std::string CPCLDirView::DestinationPath() const {
    CDirView* destination = OtherPane();
    if (!destination) return "";
    CString path;
    destination->DirectoryPath(&path);
    return path.Str();
}

// Pane positions and engine numbers part as soon as the engine refuses an entry: with engine entry
// 1 refused, the pane's second entry still answers 2.
int CPCLDirView::EngineIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Entries().size()) return -1;
    return Entries()[static_cast<size_t>(index)].sourceIndex;
}

// --- The list -----------------------------------------------------------------------

std::string CPCLDirView::MakeListLine(const std::string& name, bool directory, long long lastWrite, long size) {
    // A side effect that ListDirectory relies on: it tells whether the folder itself supplied an
    // up entry.
    if (name == "..") upSeen = 1;
    std::tm local = {};
    const std::tm* time = nullptr;
    // The time pointer stays null for a negative time and for one the runtime can't convert; the
    // line is then made without a time.
    if (lastWrite >= 0) {
        const __time64_t seconds = lastWrite;
        if (_localtime64_s(&local, &seconds) == 0) time = &local;
    }
    return LocalListLine(name, directory, time, size);
}

void CPCLDirView::ListDirectory() {
    // Clears a cancel left from earlier work, which would otherwise discard this listing at the
    // check near the end.
    theProgramState.cancel = 0;
    ChangeDirectory(settings->currentDir.c_str());
    CString folder;
    DirectoryPath(&folder);
    // The marker name and the search pattern are appended without a separator, so this path has to
    // end in one.
    const std::string path = folder.Str();
    const DWORD markerAttributes = ::GetFileAttributesA((path + kMountMarker).c_str());
    // The failure value has all its bits set, so it is ruled out before the directory bit is
    // tested. A directory of the marker's name does not count.
    const bool marker = markerAttributes != INVALID_FILE_ATTRIBUTES && !(markerAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (marker) {
        // The window is repainted at once, because the engine calls below hold this thread and
        // would delay an ordinary paint.
        List().StartAnimation(IDR_CLIP_MOUNTING);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        char text[256];
        std::snprintf(text, sizeof text, ProgramString(IDS_MOUNTING_PROGRESS).c_str(), 0.0);
        PumpOnce(text);
    }

    // Must be reset before the first line is made, since MakeListLine only ever sets it.
    upSeen = 0;
    // The second argument is the stage of the list: 0 here before any line, 1 with each line, 2
    // after the last one, when the count is read.
    AnalyzeResponse(kActionFileList, 0, nullptr, 0, nullptr, nullptr, -1, 1);
    auto feed = [](const std::string& line) {
        if (!line.empty())
            AnalyzeResponse(kActionFileList, 1, line.data(), static_cast<int>(line.size()), nullptr, nullptr, -1, 1);
    };
    __finddata64_t found;
    // A result of -1 means no match or a failed search. The engine then gets no found lines, and
    // there is no handle to close.
    const intptr_t search = _findfirst64((path + "*.*").c_str(), &found);
    if (search != -1) {
        do {
            const bool directory = (found.attrib & _A_SUBDIR) != 0;
            // A long has 32 bits on Windows, so larger files are listed at the limit:
            // 3,000,000,000 bytes become 2,147,483,647.
            const long size = found.size > 0x7FFFFFFF ? 0x7FFFFFFFL : static_cast<long>(found.size);
            feed(MakeListLine(found.name, directory, found.time_write, size));
        } while (_findnext64(search, &found) == 0);
        _findclose(search);
    }
    if (!upSeen && NeedsMadeUpUpDirectory(settings->currentDir)) feed(MakeListLine("..", true, -1, 0));
    // The engine writes the count as 16 bits.
    unsigned char countBytes[4] = {};
    AnalyzeResponse(kActionFileList, 2, "", 0, countBytes, nullptr, -1, 1);
    int16_t count = 0;
    std::memcpy(&count, countBytes, sizeof count);

    // Read only after the lines were fed, because the engine infers the receiver type from them.
    titleSuffix = ProgramString(IDS_PC_TITLE_SUFFIX) + " as " + ReceiverTypeName(GetReceiverType());
    sessionInfoAvailable = GetFileInfo(0, 0, nullptr) != kFileInfoNotApplicable ? 1 : 0;
    // Each entry keeps the engine's own index: an entry the engine refuses
    // is left out, and the later ones must not take its number.
    std::vector<std::pair<FileEntry, int>> listed;
    // Entries are gathered first and reach the pane only after the cancel check, so a cancelled
    // listing adds none. A refused entry is reported and the loop goes on.
    for (int i = 0; i < count; ++i) {
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        const int rc = AnalyzeResponse(kActionFileEntry, 0, nullptr, 0, &entry, nullptr, i, 1);
        if (rc == 0) listed.push_back({entry, i});
        else ReportError(rc, nullptr);
    }
    if (marker) {
        List().StopAnimation();
        ShowStatusText(ProgramString(IDS_DIRECTORY_LISTED).c_str());
    }
    if (theProgramState.cancel) {
        // Escape or a close request while the engine scanned an image.
        theProgramState.cancel = 0;
        ShowStatusText(ProgramString(IDS_CANCELED_BY_USER).c_str());
        return;
    }
    for (auto& entry : listed) AddFileEntry(&entry.first, entry.second);
}

// --- Conversion -----------------------------------------------------------------------

bool CPCLDirView::ShowSheet(FileEntry& entry, int beforeDownload) {
    const CString caption = SessionInfoCaption(entry);
    CSessinfoPropertySheet sheet(caption, entry, beforeDownload, this);
    // The sheet works on the caller's entry itself; callers pass that entry to SetFileInfo only
    // after OK.
    return sheet.DoModal() == IDOK;
}

int CPCLDirView::CopyFileOut(int index, const DragItem* item, CProgressDlg* progress, int) {
    theProgramState.cancel = 0;
    const int engineIndex = EngineIndex(index);
    const char* itemText = reinterpret_cast<const char*>(item);
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    // Codes below the short-header one let the conversion go on. That code itself ends it
    // silently, and higher ones are reported first.
    int info = GetFileInfo(kEntrySelector, engineIndex, &entry);
    if (info >= kFileInfoShortHeader) {
        if (info > kFileInfoShortHeader) ReportError(info, nullptr);
        return -1;
    }
    if (info == kFileInfoNoEphemeris) {
        const std::string text = ProgramStringWith(IDS_NO_EPHEMERIS_QUESTION, itemText);
        if (AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;
    }
    // Read once, so the sheets before and after the conversion follow the same setting even if it
    // changes while messages are pumped.
    const bool sheet = SessionSheetWanted();
    // An entry whose information is not applicable yet skips this sheet and gets its turn after
    // the conversion.
    if (sheet && info != kFileInfoNoSessionInfo && info != kFileInfoNotApplicable) {
        ShowProgress(progress, false);
        if (!ShowSheet(entry, 1)) return -1;
        SetFileInfo(kEntrySelector, engineIndex, &entry, nullptr);
        ShowProgress(progress, true);
    }

    // Entered only after the last early return; from here every path reaches the matching Leave.
    theBusyCounter.Enter();
    ChangeDirectory(settings->currentDir.c_str());
    registry_.Clear();
    int rc = RunOfflineConversion(index, item, progress);
    if (!TransferFailed(rc) && sheet && info == kFileInfoNotApplicable) {
        // The session's information exists only once it was converted.
        info = GetFileInfo(kEntrySelector, engineIndex, &entry);
        if (info > kFileInfoShortHeader) {
            ReportError(info, nullptr);
        } else {
            ShowProgress(progress, false);
            // The text's result replaces the conversion's, so a failed write here makes the whole
            // conversion count as failed. Declining the sheet keeps the earlier result.
            if (ShowSheet(entry, 1)) rc = WriteSessionText(engineIndex, entry);
        }
    }
    // A failed conversion leaves nothing behind and logs nothing.
    if (TransferFailed(rc)) RemoveRawFiles();
    registry_.Finish(rc);
    theBusyCounter.Leave();
    return theProgramState.quitting ? -1 : rc;
}

int CPCLDirView::WriteSessionText(int engineIndex, const FileEntry& entry) {
    OutputDescriptor piece;
    std::memset(&piece, 0, sizeof piece);
    // A length of -1 stands for no output, so a call that leaves the descriptor alone writes
    // nothing.
    piece.length = -1;
    SetFileInfo(kEntrySelector, engineIndex, &entry, &piece);
    int rc = 0;
    if (piece.length > 0) {
        std::string name;
        const int error = registry_.WritePiece(piece, &name);
        if (error != 0) {
            ReportError(error, name.c_str());
            rc = -1;
        }
    }
    return registry_.CloseAndCheck(rc);
}

int CPCLDirView::CopyUnchanged(int index, const OutputDescriptor& piece, CProgressDlg* progress, long bytes) {
    // The name comes from the engine: a plain name of this folder only. The
    // copy refuses a destination that is the file itself (both panes on one
    // folder), which would empty the source.
    const std::string name = piece.name;
    // Nothing is reported here: the code travels up through RunOfflineConversion as the result.
    if (!IsPlainOutputName(name)) return IDS_CANNOT_OPEN_FILE;
    // The descriptor is passed off as a drag item, which works only while both begin with the
    // name. The byte count lets the copy's progress go on from the conversion's.
    const int rc = CPCDirView::CopyFileOut(index, reinterpret_cast<const DragItem*>(&piece), progress,
                                           static_cast<int>(bytes));
    if (rc != 0) return rc;
    std::string registered = name;
    // The copy has already written the file, so the registry is only told about it.
    registry_.Open(registered, OutputFileRegistry::kRegisterOnly);
    return 0;
}

int CPCLDirView::RunOfflineConversion(int index, const DragItem* item, CProgressDlg* progress) {
    const int engineIndex = EngineIndex(index);
    int steps = 0;
    const int counted = GetActionStepsNumber(kActionDownload, &steps, item, engineIndex, 1);
    // An entry of no steps converts nothing: an error, so that a move never
    // deletes its source.
    if (steps <= 0) return counted > 11 ? counted : kAnswerBadAction;
    const long size = index >= 0 && static_cast<size_t>(index) < Entries().size()
                          ? Entries()[static_cast<size_t>(index)].size
                          : 0;
    // No percentage equals -1, so the first pass updates the dialog even at 0 percent.
    double lastPercent = -1;
    long skipped = 0;
    long bytes = 0;
    int rc = 0;
    StepOrder order(steps);
    for (int step = 0; step < steps;) {
        OutputDescriptor piece;
        std::memset(&piece, 0, sizeof piece);
        piece.length = -1;
        rc = AnalyzeResponse(kActionDownload, step, nullptr, 0, &piece, item, engineIndex, 1);
        if (rc > 11) break;
        // Tested after the engine call and before its piece is used, so a cancelled step writes
        // nothing.
        if (ProgressDialogGone(progress)) {
            rc = -1;
            break;
        }
        // A skipped record is counted and then treated as a repeat, so the loop carries on; the
        // user gets one message with the total at the end.
        if (rc == kAnswerSkippedRecord) {
            ++skipped;
            rc = kAnswerRepeat;
        }
        if (rc == kAnswerCopyLocal) {
            // Success leaves 0 in the result, so the step order sees a plain success and not the
            // copy answer.
            rc = CopyUnchanged(index, piece, progress, bytes);
            if (rc != 0) break;
        } else if (piece.length > 0) {
            std::string name;
            const int error = registry_.WritePiece(piece, &name);
            if (error != 0) {
                ReportError(error, name.c_str());
                rc = -1;
                break;
            }
        }
        const double percent = GetPercentage();
        if (percent != lastPercent) {
            lastPercent = percent;
            // Worked out in floating point, as a large size times the percentage would overflow a
            // long. With 2000 bytes at 37.5 percent this gives 750, and the dialog shows 37.
            bytes = static_cast<long>(static_cast<double>(size > 0 ? size : 0) * percent / 100);
            if (progress && !ProgressDialogGone(progress)) progress->Update(static_cast<int>(percent), bytes);
        }
        // Lets a click on the dialog's cancel button arrive; the test after the next engine call
        // notices it.
        PumpOnce(nullptr);
        step = order.Next(step, rc);
    }
    // Every way out of the loop comes through here, so the output files are closed after a failure
    // too.
    rc = registry_.CloseAndCheck(rc);
    if (skipped > 0) {
        char text[512];
        std::snprintf(text, sizeof text, ProgramString(IDS_EPOCHS_SKIPPED).c_str(), skipped);
        AfxMessageBox(text, MB_OK);
    }
    return rc;
}

// --- Delete and session information -------------------------------------------------

int CPCLDirView::DeleteFile(int index, const char* name, int isDirectory) {
    ChangeDirectory(settings->currentDir.c_str());
    const int engineIndex = EngineIndex(index);
    // Directories, and names the engine did not list, are the PC pane's.
    if (isDirectory || engineIndex < 0) return CPCDirView::DeleteFile(index, name, isDirectory);
    theBusyCounter.Enter();
    const int rc = AnalyzeResponse(kActionDelete, 0, nullptr, 0, nullptr, name, engineIndex, 1);
    theBusyCounter.Leave();
    // The engine's own code is not passed on; any failure becomes this one message.
    return rc != 0 ? IDS_CANNOT_DELETE_SESSION : 0;
}

void CPCLDirView::ShowSessionInformation() {
    // With nothing selected this is -1, which is no list item, and the command ends in a beep.
    const int item = List().GetNextItem(-1, LVNI_SELECTED);
    const PaneEntry* entry = EntryOfItem(item);
    if (!entry || !IsSessionKind(entry->kind)) {
        wincore::Beep(MB_OK);
        return;
    }
    FileEntry file;
    std::memset(&file, 0, sizeof file);
    const int rc = GetFileInfo(kEntrySelector, entry->sourceIndex, &file);
    if (rc != 0) {
        ReportError(rc, nullptr);
        return;
    }
    // OK hands the edited entry back to the engine. The null descriptor means that no session text
    // is asked for.
    if (ShowSheet(file, 0)) SetFileInfo(kEntrySelector, entry->sourceIndex, &file, nullptr);
}

BOOL CPCLDirView::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (id == ID_SESSION_INFORMATION) {
        // A non-null ui only asks for the command's state; null means run it. Both answer TRUE, so
        // the base class never sees this command.
        if (ui) ui->Enable(!theBusyCounter.Busy() && sessionInfoAvailable && itemCount > 0);
        else if (!theBusyCounter.RefuseWhenBusy()) ShowSessionInformation();
        return TRUE;
    }
    return CPCDirView::OnCmdMsg(id, ui);
}
