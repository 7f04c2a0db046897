// The receiver pane's receiver commands: a listed session's information,
// the receiver's setup (recording interval, kinematic warning), its
// information, and the raw memory dump.
#include <cstdio>
#include <string>

#include "action_driver.h"
#include "afx_command.h"
#include "afx_message_box.h"
#include "busy_counter.h"
#include "downloader_app.h"
#include "kargo32_ids.h"
#include "output_names.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "receiver_dir_view.h"
#include "receiver_info_dlg.h"
#include "receiver_pane_rules.h"
#include "receiver_setup_dlg.h"
#include "receiver_types.h"
#include "seams.h"
#include "sentence_exchange.h"
#include "transfer_state.h"
#include "wendel32.h"

namespace {
// Room for each of the engine's receiver texts (model, firmware).
constexpr int kReceiverTextBytes = 256;

// Only a positive result is an answer; zero and negative ones both count as failure.
bool Answered(int waited) { return waited > 0; }
}  // namespace

void CHHDirView::OnSessionInfo() {
    const int item = List().GetNextItem(-1, LVNI_SELECTED);
    const PaneEntry* entry = EntryOfItem(item);
    if (!entry || !IsSessionKind(entry->kind)) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return;
    }
    FileEntry info = {};
    // Three outcomes follow: not applicable only beeps, any other non-zero code is reported with
    // the entry's name, and 0 opens the sheet.
    const int code = EntryInfo(entry->sourceIndex, &info);
    if (code == kFileInfoNotApplicable) {
        wincore::Beep(MB_ICONEXCLAMATION);
        return;
    }
    if (code != 0) {
        ReportError(code, entry->name);
        return;
    }
    if (ShowSessionSheet(info, 0, nullptr) != IDOK) return;
    // Set again although EntryInfo did so: the modal sheet ran a message loop in between, and
    // other code may have changed the process's current directory.
    EnterOutputDirectory();
    SetFileInfo(kEntryInfoSelector, entry->sourceIndex, &info, nullptr);
}

void CHHDirView::OnReceiverInfo() {
    // Both buffers start zeroed, so a text the engine leaves unwritten shows as empty.
    char model[kReceiverTextBytes] = {};
    char firmware[kReceiverTextBytes] = {};
    GetReceiverInfo(model, firmware);
    CReceiverInfoDlg dialog(ReceiverTypeName(theProgramState.receiverType), model, firmware, this);
    dialog.DoModal();
}

void CHHDirView::OnReceiverSetup() {
    // Runs one exchange inside a busy period: query the current values, show them, and send back
    // only what the user changed. For the binary family a wake byte goes before it and a closing
    // HOS sentence after it.
    TransferState& t = theTransferState;
    const int type = theProgramState.receiverType;
    const bool binary = BinaryFamily();
    theBusyCounter.Enter();
    if (binary) {
        // Wakes the receiver from its binary mode.
        const char wake[1] = {'\0'};
        // The length is given explicitly because the byte is zero and would end a C string before
        // it began.
        SendOnly(wake, 1, 100);
    }
    int waited = 0;
    if (type == kReceiverArvena) {
        waited = SendCommandAndWait("$PBVNQ,IHH", 0, "$PBVNR,IHH", kOneLineAnswer);
    } else if (type == kReceiverJXvi) {
        char query[32];
        // The query carries the port's letter: with 'A' it reads $PBVNQ,INF,A.
        std::snprintf(query, sizeof query, "$PBVNQ,INF,%c", portLetter);
        waited = SendCommandAndWait(query, 0, "$PBVNR,INF", kOneLineAnswer);
    } else {
        waited = SendCommandAndWait("$PBVNQ,RAW", 0, "RCI:", kOneLineAnswer);
    }
    ReceiverSetupReading reading;
    // Only the bytes that arrived are read: a short answer counts as none.
    const bool read = Answered(waited) && ReadReceiverSetup(type, t.receiveBuffer, t.receivedLength, reading);
    if (!read) {
        AfxMessageBox(IDS_NO_RESPONSE, MB_OK | MB_ICONERROR);
    } else {
        CReceiverSetupDlg dialog(reading.interval, reading.kinematicWarning.c_str(), this);
        if (dialog.DoModal() == IDOK) {
            // An unchanged value is not sent, so OK without an edit causes no traffic here.
            if (dialog.m_interval != reading.interval) {
                const std::string command = "$PBVNS,RCI," + RecordingIntervalText(type, dialog.m_interval);
                // The binary family is not held to the ACK sentence that the other receivers must
                // return.
                const int answer = binary ? SendCommandAndWait(command.c_str(), 0, "", 1)
                                          : SendCommandAndWait(command.c_str(), 0, "$PBVNR,ACK", kOneLineAnswer);
                if (!Answered(answer)) AfxMessageBox(IDS_CANNOT_SETUP_RECEIVER, MB_OK | MB_ICONERROR);
            }
            // Handled apart from the interval: a failed interval command does not keep the warning
            // from being sent.
            const std::string warning = dialog.m_kinematicWarning.Str();
            if (warning != reading.kinematicWarning) {
                const std::string command = "$PBVNS,KNW," + warning;
                if (!Answered(SendCommandAndWait(command.c_str(), 0, "$PBVNR,ACK", kOneLineAnswer)))
                    AfxMessageBox(IDS_CANNOT_SETUP_RECEIVER, MB_OK | MB_ICONERROR);
            }
        }
    }
    // Sent whatever happened above, including after a missing answer or a cancelled dialog.
    if (binary && !Answered(SendCommandAndWait("$PBVNS,HOS", 0, "$PBVNR,HOS", kOneLineAnswer)))
        AfxMessageBox(IDS_NO_RESPONSE, MB_OK);
    theBusyCounter.Leave();
}

void CHHDirView::OnMemoryDump() {
    TransferState& t = theTransferState;
    const int type = theProgramState.receiverType;
    theBusyCounter.Enter();
    ShowStatusString(IDS_DUMPING_MEMORY);
    CProgressDlg progress(IDS_DUMPING_MEMORY, this);
    if (progress.Create()) {
        progress.SetDlgItemText(IDC_PROGRESS_TEXT, ProgramString(IDS_MEMORY_DUMP).c_str());
        progress.Update(0, 0);
        progress.ShowWindow(SW_SHOW);
    }
    registry_.Clear();
    // A dump file of the same name, from another receiver or an earlier
    // dump, is replaced only when the user says so.
    registry_.AskBeforeReplacing(true);
    // These fields are shared with the other transfers, so values from the last one must not shift
    // this dump's progress.
    t.lowerBound = t.upperBound = 0;
    t.scale = 0;
    t.totalBytes = 0;

    int result = 0;
    bool ran = false;
    if (type == kReceiverJXvi) {
        // The whole memory in one run.
        t.scale = 100;
        t.upperBound = 100;
        EnterOutputDirectory();
        result = RunAction(*this, kActionMemoryDump, 0, nullptr, &progress);
        ran = true;
    } else {
        // Each session weighs its size in the whole.
        std::vector<PaneEntry> sessions;
        long sum = 0;
        for (int item = 0; item < List().GetItemCount(); ++item) {
            const PaneEntry* entry = EntryOfItem(item);
            // Skips unnamed entries and the kinds up to the ionosphere entry, so that only the
            // remaining ones are dumped and weighed.
            if (!entry || entry->name[0] == '\0' || entry->kind <= kEntryIonosphere) continue;
            // Kept as copies, so the loop below does not depend on the list control while a dump
            // runs.
            sessions.push_back(*entry);
            if (entry->size > 0) sum += entry->size;
        }
        // With no sizes at all nothing runs: the result stays 0 and ran stays false, which keeps
        // the completion message from appearing.
        if (sum > 0) {
            // The share ends where the listed sizes so far end: the dump
            // files are larger than the sessions and would not match.
            long dumped = 0;
            for (const PaneEntry& entry : sessions) {
                const long size = entry.size > 0 ? entry.size : 0;
                // Each share starts where the previous one ended. For sizes 100 and 300 DumpScale
                // gets (100, 0, 400) and then (300, 100, 400).
                t.lowerBound = t.scale;
                t.currentSize = entry.size;
                t.scale = DumpScale(size, dumped, sum);
                EnterOutputDirectory();
                result = RunAction(*this, kActionMemoryDump, entry.sourceIndex, &entry, &progress);
                ran = true;
                // One failed session ends the whole dump, and its code decides what happens to the
                // files written so far.
                if (TransferFailed(result)) break;
                dumped += size;
            }
        }
    }

    // Switched back on every path, since the registry belongs to the pane and later downloads use
    // it too.
    registry_.AskBeforeReplacing(false);
    // Asked before the window is destroyed below, because afterwards a finished dialog could not
    // be told from a cancelled one.
    const bool cancelled = ProgressDialogGone(&progress);
    if (!cancelled) {
        progress.DestroyWindow();
        // A failed dump leaves nothing behind and nothing in the log.
        registry_.Finish(result);
    } else {
        registry_.DeleteAll();
    }
    EndSessionAfterFailure(result);
    if (TransferFailed(result)) ReportError(result, nullptr);
    CDownloaderApp* app = DownloaderApp();
    // The dump's files go to the right pane's folder, and files may have been removed from it
    // again, so it is refreshed after failures as well.
    if (app && app->rightPane && app->rightPane->m_hWnd) app->rightPane->Refresh(nullptr, nullptr);
    const bool complete = ran && !cancelled && !TransferFailed(result);
    ShowStatusString(complete ? IDS_MEMORY_DUMP_COMPLETE : AFX_IDS_IDLEMESSAGE);
    theBusyCounter.Leave();
}

bool CHHDirView::ConfirmReplace(const std::string& name) {
    CString question;
    AfxFormatString1(question, IDS_FILE_EXISTS, name.c_str());
    // The question alone on the screen, as the copy's overwrite prompt is.
    CProgressDlg* progress = theTransferState.progressDialog;
    const bool shown = progress && progress->m_hWnd && !ProgressDialogGone(progress);
    if (shown) progress->ShowWindow(SW_HIDE);
    // Anything but Yes keeps the existing file.
    const bool replace = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Asked again, because the dialog may have gone while the question was open.
    if (shown && !ProgressDialogGone(progress)) progress->ShowWindow(SW_SHOW);
    return replace;
}
