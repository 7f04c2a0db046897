#include "transfer_worker.h"

#include <cstring>
#include <string>

#include "action_host.h"
#include "kargo32_ids.h"
#include "output_file_registry.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "sentence_exchange.h"
#include "transfer_state.h"
#include "transport_codes.h"
#include "transport_link.h"
#include "wait_box.h"
#include "wendel32.h"

namespace {
// The worker converts once this many received bytes wait unconsumed.
constexpr int kConvertChunkBytes = 4096;
// A transfer without a known size is stopped past this many bytes.
constexpr int kUnsizedTransferLimit = 70;

// Done: auto-reset, signalled while no transfer runs. Data: auto-reset,
// wakes the worker when a chunk waits or the transfer ended.
struct TransferEvents {
    HANDLE done = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    HANDLE data = CreateEventA(nullptr, FALSE, FALSE, nullptr);
};

TransferEvents& Events() {
    static TransferEvents events;
    return events;
}

// The worker: hands the engine the growing file until it has converted all
// of it (0), an engine error (above 11), a write failure (1009, 1010), or
// -1 when the transfer failed or the user closed the progress window.
DWORD WINAPI ConvertWorker(void* parameter) {
    ActionHost& host = *static_cast<ActionHost*>(parameter);
    TransferState& t = theTransferState;
    OutputDescriptor piece = {};
    piece.length = -1;
    int result = -1;
    while (result != 0) {
        bool wait;
        {
            TransferLock hold(t);
            t.consumedBytes = piece.bytesConsumed;
            if (t.transferState < 0 || t.progressGone) return static_cast<DWORD>(-1);
            wait = t.transferState != 0 && t.receivedBytes - t.consumedBytes < kConvertChunkBytes;
        }
        if (wait && WaitForSingleObject(Events().data, INFINITE) != WAIT_OBJECT_0) break;
        int r = AnalyzeResponse(t.action, t.step, t.receiveBuffer, static_cast<int16_t>(t.receivedLength), &piece,
                                nullptr, t.index, 0);
        if (r > 11) {
            if (host.RemoveRawFilesOn()) TheTransportLink().AddAbortAtom();
            return static_cast<DWORD>(r);
        }
        if (r == kAnswerSkippedRecord) ++t.skippedEpochs;
        if (piece.length > 0) {
            std::string name;
            const int error = host.Registry().WritePiece(piece, &name);
            if (error != 0) {
                t.unwrittenOutput = name;
                return static_cast<DWORD>(error);
            }
            ProgressForBytes(0);
        }
        result = r;
    }
    return static_cast<DWORD>(result);
}

// Keeps the windows alive until `handle` is signalled; notes the progress
// window's disappearance for the worker.
void PumpUntil(HANDLE handle, CProgressDlg* dialog, DWORD pollMs) {
    while (WaitForSingleObject(handle, 0) == WAIT_TIMEOUT) {
        MsgWaitForMultipleObjects(1, &handle, FALSE, pollMs, QS_ALLINPUT);
        // A pending quit stays queued: the wait ends only with the handle.
        if (PumpProgramMessages(nullptr) == 0) Sleep(10);
        if (ProgressDialogGone(dialog)) {
            TransferLock hold(theTransferState);
            theTransferState.progressGone = true;
        }
    }
}

void AppendParsingText(CProgressDlg* dialog) {
    HWND window = dialog->GetSafeHwnd();
    if (!window) return;
    char text[512];
    GetDlgItemTextA(window, IDC_PROGRESS_TEXT, text, sizeof text);
    std::string line = std::string(text) + ProgramString(IDS_PARSING_DATA);
    SetDlgItemTextA(window, IDC_PROGRESS_TEXT, line.c_str());
}
}  // namespace

HANDLE TransferDoneEvent() { return Events().done; }

int StartTransferAndConvert(ActionHost& host, const char* cmd, int size) {
    TransferState& t = theTransferState;
    TransportLink& link = TheTransportLink();
    t.unwrittenOutput.clear();
    ResetEvent(Events().data);
    ResetEvent(Events().done);

    std::string target = host.PcDirectory();
    if (target.empty() || target.back() != '\\') target += '\\';
    if (t.stepCode == kStepXmodem) target += cmd;
    size_t length = std::min(target.size(), sizeof t.receiveBuffer - 1);
    std::memcpy(t.receiveBuffer, target.data(), length);
    t.receiveBuffer[length] = '\0';
    t.receivedLength = static_cast<uint16_t>(length);

    CProgressDlg* dialog = t.progressDialog;
    t.stoppedPastHeader = false;
    {
        TransferLock hold(t);
        t.transferState = 1;
        t.receivedBytes = 0;
        t.consumedBytes = 0;
        t.progressGone = ProgressDialogGone(dialog);
        t.progressWindow = dialog && !t.progressGone ? dialog->GetSafeHwnd() : nullptr;
    }
    short started = -1;
    if (t.stepCode == kStepXmodem) started = link.StartFileDownload(t.receiveBuffer, size, host.TransferWindow());
    if (t.stepCode == kStepYmodem) started = link.StartFileTransfer(t.receiveBuffer, host.TransferWindow());
    if (started != 0) {
        // No transfer runs: the done event says so again.
        SetEvent(Events().done);
        return started;
    }

    HANDLE worker = nullptr;
    bool workerFailed = false;
    if (t.action == kActionDownload) {
        worker = CreateThread(nullptr, 0, ConvertWorker, &host, 0, nullptr);
        if (worker) {
            SetThreadPriority(worker, THREAD_PRIORITY_BELOW_NORMAL);
        } else {
            // The file would arrive unconverted: stop it, wait for its end.
            workerFailed = true;
            link.AddAbortAtom();
        }
    }

    PumpUntil(Events().done, dialog, 100);
    int result;
    {
        TransferLock hold(t);
        result = t.transferState;
    }
    // Our own stop of a size-less transfer leaves its header in the file:
    // that is all the step asked for, so it ends like a transfer whose bytes
    // all arrived but whose goodbye did not.
    if (result == TransferAborted && t.stoppedPastHeader) result = ClosingHandshakeFailed;

    if (worker) {
        if (WaitForSingleObject(worker, 0) == WAIT_TIMEOUT) {
            if (!ProgressDialogGone(dialog) && dialog) AppendParsingText(dialog);
            SetThreadPriority(worker, THREAD_PRIORITY_NORMAL);
            PumpUntil(worker, dialog, 100);
        }
        DWORD exitCode = 0;
        if (!GetExitCodeThread(worker, &exitCode)) {
            result = -1;
        } else if (result == 0 || result == -605) {
            result = static_cast<int>(exitCode);
        }
        CloseHandle(worker);
    }
    if (workerFailed) result = -1;
    {
        TransferLock hold(t);
        t.progressWindow = nullptr;
    }
    CloseWaitBox();
    SetEvent(Events().done);
    return result;
}

void OnTransferProgress(int state, int bytes) {
    TransferState& t = theTransferState;
    if (t.currentSize > 0) {
        ProgressForBytes(bytes);
    } else if (bytes > kUnsizedTransferLimit && state == 1) {
        TheTransportLink().AddAbortAtom();
        t.stoppedPastHeader = true;
    }
    // A batch reports 0 between its files and 2 at its end.
    if (state == 0 && t.stepCode == kStepYmodem) state = 1;
    else if (state == 2) state = 0;
    bool wake = false;
    {
        TransferLock hold(t);
        t.transferState = state;
        if (state > 0 && t.action == kActionDownload) {
            t.receivedBytes = bytes;
            wake = t.receivedBytes - t.consumedBytes >= kConvertChunkBytes;
        }
    }
    if (wake) SetEvent(Events().data);
    if (state <= 0) {
        SetEvent(Events().done);
        SetEvent(Events().data);
    }
}
