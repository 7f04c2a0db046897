/*
 * Runs an engine action as a loop over numbered steps. GetCommandForAction says what kind a step
 * is and fills in the command; the loop sends it, receives a block or hands over a file, and an
 * answer or block lands in theTransferState.receiveBuffer. AnalyzeResponse judges that buffer, and
 * StepOrder turns its verdict into the next step number. RunAction and RunActionQuiet share this
 * scheme and the helpers, but RunAction also keeps output files and a dialog. Both work on
 * theTransferState and theProgramState, so one action must finish before another starts.
 */
#include "action_driver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "action_host.h"
#include "kargo32_ids.h"
#include "message_box.h"
#include "output_file_registry.h"
#include "program_state.h"
#include "program_texts.h"
#include "progress_dlg.h"
#include "receiver_answers.h"
#include "sentence_exchange.h"
#include "step_order.h"
#include "transfer_state.h"
#include "transfer_worker.h"
#include "transport_link.h"
#include "wendel32.h"

namespace {
// Restarts of a loop after wrong-length answers, counted over a run and
// given back by every good answer.
constexpr int kRetries = 5;
constexpr int kNoResponse = IDS_NO_RESPONSE;
// Server result of a transfer the quiet driver takes as success.
constexpr int kTransferEndedEarly = -605;
// The receivers whose raw files stay after a transfer.
bool KeepsRawFiles(int type) { return type == kReceiverEv36 || type == kReceiverWristPc; }

// The step's share of the operation: from the previous upper bound to its
// own, `share` percent (a memory dump scales it per entry).
void SetStepBounds(TransferState& t, int share, bool scaled) {
    // The old upper bound must be read before it is replaced. With an upper bound of 20, a scale
    // of 50 and a share of 80, a scaled step runs from 20 to 40.
    t.lowerBound = t.upperBound;
    t.upperBound = scaled ? t.scale * share / 100 : share;
}

void RememberTransfer(TransferState& t, int action, int code, int step, int index, int size) {
    t.currentSize = size;
    t.action = action;
    t.stepCode = code;
    t.step = step;
    t.index = index;
}

// The receiver type 13 takes files over USB by another command word.
void AdaptForUsb(char* cmd, int cmdLen) {
    if (cmdLen > 0 || theProgramState.receiverType != kReceiverJTop || !TheTransportLink().UsbLinkOpen()) return;
    if (char* word = std::strstr(cmd, "XMODEM")) std::strcpy(word, "USB");
}

void ShowBox(UINT id, UINT icon, long count = 0) {
    char text[512];
    std::snprintf(text, sizeof text, ProgramString(id).c_str(), count);
    wincore::MessageBoxSeam(nullptr, text, nullptr, MB_OK | icon);
}

int BlockPercent(const TransferState& t, int counted, int size) {
    if (size <= 0) return t.lowerBound;
    // Clamped, because records count by a fixed weight and may add up to more than the size. With
    // bounds 20 and 60 and size 2240, a count of 1120 gives 20 + 20 = 40.
    return MulDiv(std::min(counted, size), t.upperBound - t.lowerBound, size) + t.lowerBound;
}

void ShowBlockProgress(int percent) {
    char text[256];
    std::snprintf(text, sizeof text, ProgramString(IDS_COLLECTING_ALMANAC).c_str(), percent);
    ShowStatusText(text);
}

void ShowActionProgress(CProgressDlg* dialog, int action, long entrySize) {
    const TransferState& t = theTransferState;
    double p = GetPercentage();
    int shown = static_cast<int>(p + 0.5);
    // A download shows the engine's percentage as it is; other actions squeeze it between the
    // lower bound and the scale. At 50 percent, with bound 20 and scale 40, that is 10 + 20 = 30.
    // The byte count below keeps the unsqueezed percentage.
    if (action != kActionDownload) shown = static_cast<int>(shown * (t.scale - t.lowerBound) / 100.0 + t.lowerBound + 0.5);
    if (dialog && !ProgressDialogGone(dialog)) dialog->Update(shown, static_cast<long>(entrySize * p / 100));
}

// What the engine asks of one step.
struct StepCommand {
    char cmd[kCommandBufferBytes] = {};
    char prefix[kAnswerPrefixBytes] = {};
    int cmdLen = 0;
    int mode = 0;  // the answer mode, or the size of a block or file
};

// A zero currentSize makes ProgressForBytes give 0 until a step sets the size. The lock covers the
// byte counters because ProgressForBytes reads consumedBytes under it.
void ResetCounters(TransferState& t) {
    t.currentSize = 0;
    t.skippedEpochs = 0;
    TransferLock hold(t);
    t.receivedBytes = 0;
    t.consumedBytes = 0;
}

// A cancelled transfer of type 14 leaves the receiver in file mode: hand
// it back to commands (once more when unanswered).
void HandOff() {
    const char kHandheldAck[] = "$PSNKCSM";
    if (SendCommandAndWait(kHandheldHandOff, 0, kHandheldAck, kOneLineAnswer) == 0)
        SendCommandAndWait(kHandheldHandOff, 0, kHandheldAck, kOneLineAnswer);
}
}  // namespace

bool WriteOutputPiece(ActionHost& host, const OutputDescriptor& piece) {
    std::string name;
    const int error = host.Registry().WritePiece(piece, &name);
    if (error != 0 && error != OutputFileRegistry::kKept) host.ReportError(error, name.c_str());
    return error == 0;
}

int RunAction(ActionHost& host, int action, int index, const void* entry, CProgressDlg* dialog) {
    TransferState& t = theTransferState;
    TransportLink& link = TheTransportLink();
    const int type = theProgramState.receiverType;
    theProgramState.cancel = 0;
    theProgramState.abortAndDisconnect = 0;
    int steps = 0;
    int r = GetActionStepsNumber(action, &steps, entry, index, 0);
    if (r != 0) return r;
    const long entrySize = host.EntrySize(index);
    ResetCounters(t);
    t.progressDialog = dialog;
    int retries = kRetries;
    StepOrder order(steps);
    // From here the loop leaves by break, not return, so that EndLinkFileSession and CloseAndCheck
    // below run on every way out.
    link.BeginLinkFileSession();

    int q = 0;
    while (q < steps) {
        // ReceiveBlock appends at this length, and a skipped step hands it to AnalyzeResponse as
        // it is, so a length left from the step before would be taken for this one's.
        t.receivedLength = 0;
        StepCommand step;
        int code = GetCommandForAction(action, q, step.cmd, &step.cmdLen, step.prefix, &step.mode, entry, index);
        char* cmd = step.cmd;
        const char* prefix = step.prefix;
        const int cmdLen = step.cmdLen;
        const int mode = step.mode;
        // For a block or a file, cmdLen carries the step's percent share, not a length, and mode
        // the byte size.
        if (code == kStepBlock) {
            t.currentSize = mode;
            SetStepBounds(t, cmdLen, action != kActionDownload);
            r = ReceiveBlock(mode, dialog);
            if (r != 0) break;
            t.totalBytes += mode;
        } else if (code == kStepXmodem || code == kStepYmodem) {
            SetStepBounds(t, cmdLen, action != kActionDownload);
            RememberTransfer(t, action, code, q, index, mode);
            // The file goes into the destination under the name the user gave
            // the item (a session renamed at the overwrite prompt stays off
            // the other session's files), and the engine reads it there. The
            // stored ones are listed in the log and deleted after a cancel.
            std::string received = cmd;
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd[0])));
            const bool stored =
                letter == 'E' || letter == 'M' || letter == 'D' || (type == kReceiverRov250 && letter != 'R');
            if (!host.Registry().Receive(received, stored)) {
                host.ReportError(IDS_CANNOT_OPEN_FILE, received.c_str());
                r = -1;
                break;
            }
            int x = StartTransferAndConvert(host, received.c_str(), mode);
            if (x == IDS_CANNOT_OPEN_FILE || x == IDS_DISK_FULL) {
                // Reported here with the file that failed, not the item.
                host.ReportError(x, t.unwrittenOutput.c_str());
                x = -1;
            }
            if (host.RemoveRawFilesOn() && !KeepsRawFiles(type)) RemoveRawFiles();
            // A closed dialog counts as a cancel even when the file came through whole. A finished
            // file skips AnalyzeResponse and StepOrder: the next step is simply the following one.
            if (x == 0 && !ProgressDialogGone(dialog)) {
                t.totalBytes += mode;
                ++q;
                continue;
            }
            link.DeleteAbortAtom();
            if (!ProgressDialogGone(dialog)) {
                r = x;
                break;
            }
            r = -1;
            if (!KeepsRawFiles(type)) RemoveRawFiles();
            if (type == kReceiverRov250) HandOff();
            break;
        } else if (code == kStepSend) {
            AdaptForUsb(cmd, cmdLen);
            // A zero mode means that no answer is awaited, so the engine is not asked to judge
            // one.
            if (mode == 0) {
                SendOnly(cmd, cmdLen, 100);
                ++q;
                continue;
            }
            int h = SendCommandAndWait(cmd, cmdLen, prefix, mode);
            if (h == 0) {
                r = kNoResponse;
                break;
            }
            // Minus one is an answer whose length differs from the byte count asked for. In an
            // action with a loop the whole loop starts over; without one the answer goes on to
            // AnalyzeResponse as it is. Five restarts bring the count from 5 to 0, and a sixth
            // wrong answer with no good one between ends the run.
            if (h == -1 && order.FirstLoopStep() >= 0) {
                if (retries > 0) {
                    --retries;
                    q = order.FirstLoopStep();
                    continue;
                }
                // Minus one, because the box about an unstable connection is shown for a count of
                // exactly zero; this way out reports kNoResponse alone.
                retries = -1;
                r = kNoResponse;
                break;
            }
            retries = kRetries;
        } else if (code != kStepSkip) {
            r = code;
            break;
        }

        OutputDescriptor piece = {};
        r = AnalyzeResponse(action, q, t.receiveBuffer, static_cast<int16_t>(t.receivedLength), &piece, entry, index, 0);
        if (r > 11) break;
        // A record the engine skipped is counted for the message at the end; to StepOrder it looks
        // like a plain repeat.
        if (r == kAnswerSkippedRecord) {
            ++t.skippedEpochs;
            r = kAnswerRepeat;
        }
        if (piece.length > 0) {
            if (ProgressDialogGone(dialog) || !WriteOutputPiece(host, piece)) {
                r = -1;
                break;
            }
            t.totalBytes += piece.length;
            ShowActionProgress(dialog, action, entrySize);
        }
        q = order.Next(q, r);
    }
    if (q >= steps) r = StepOrder::FinishedResult(r);

    link.EndLinkFileSession();
    // Closing comes before the early returns, so the streams are flushed even on a quit, and a
    // full disk found only now can still turn r into -1.
    r = host.Registry().CloseAndCheck(r);
    t.progressDialog = nullptr;
    if (theProgramState.quitting) return -1;
    if (theProgramState.abortAndDisconnect) {
        host.PostDisconnect();
        return r;
    }
    if (retries == 0) ShowBox(IDS_UNSTABLE_CONNECTION, MB_ICONERROR);
    if (t.skippedEpochs > 0) ShowBox(IDS_EPOCHS_SKIPPED, 0, t.skippedEpochs);
    return r;
}

int RunActionQuiet(ActionHost& host, int action, void* out, int index, const void* entry) {
    TransferState& t = theTransferState;
    TransportLink& link = TheTransportLink();
    theProgramState.cancel = 0;
    theProgramState.abortAndDisconnect = 0;
    int steps = 0;
    int r = GetActionStepsNumber(action, &steps, entry, index, 0);
    if (r != 0) return r;
    ResetCounters(t);
    t.progressDialog = nullptr;
    // RunAction starts from the bounds it finds; here each run starts at 0.
    t.lowerBound = t.upperBound = 0;
    int retries = kRetries;
    StepOrder order(steps);

    int q = 0;
    while (q < steps) {
        t.receivedLength = 0;
        StepCommand step;
        int code = GetCommandForAction(action, q, step.cmd, &step.cmdLen, step.prefix, &step.mode, entry, index);
        char* cmd = step.cmd;
        const char* prefix = step.prefix;
        const int cmdLen = step.cmdLen;
        const int mode = step.mode;
        if (code == kStepBlock) {
            t.currentSize = mode;
            SetStepBounds(t, cmdLen, false);
            r = ReceiveBlock(mode, nullptr);
            if (r != 0) break;
            t.totalBytes += mode;
        } else if (code == kStepXmodem || code == kStepYmodem) {
            SetStepBounds(t, cmdLen, false);
            RememberTransfer(t, action, code, q, index, mode);
            // The name is used as the engine gave it, without the registry, and after a success
            // the step goes on to AnalyzeResponse, unlike in RunAction.
            int x = StartTransferAndConvert(host, cmd, mode);
            link.DeleteAbortAtom();
            if (x == kTransferEndedEarly) {
                if (link.Settings().baud < 9600) WaitPumping(500, nullptr);
                x = 0;
            }
            if (x != 0) {
                r = x;
                break;
            }
        } else if (code == kStepSend) {
            AdaptForUsb(cmd, cmdLen);
            if (mode == 0) {
                SendOnly(cmd, cmdLen, 200);
                ++q;
                continue;
            }
            int h = SendCommandAndWait(cmd, cmdLen, prefix, mode);
            if (h == 0) {
                if (theProgramState.abortAndDisconnect) host.PostDisconnect();
                return kNoResponse;
            }
            if (h == -1) {
                if (retries > 0) {
                    --retries;
                    // Without a loop the action starts over from step 0, where RunAction would let
                    // the engine judge the answer.
                    q = order.FirstLoopStep() >= 0 ? order.FirstLoopStep() : 0;
                    continue;
                }
                if (theProgramState.abortAndDisconnect) host.PostDisconnect();
                return kNoResponse;
            }
            retries = kRetries;
        } else if (code != kStepSkip) {
            r = code;
            break;
        }

        r = AnalyzeResponse(action, q, t.receiveBuffer, static_cast<int16_t>(t.receivedLength), out, entry, index, 0);
        if (r > 10) break;
        q = order.Next(q, r);
    }
    if (q >= steps) r = StepOrder::FinishedResult(r);

    if (retries == 0) ShowBox(IDS_UNSTABLE_CONNECTION, MB_ICONERROR);
    if (theProgramState.quitting) return -1;
    return r;
}

int ReceiveBlock(int size, CProgressDlg* dialog) {
    TransferState& t = theTransferState;
    TransportLink& link = TheTransportLink();
    const bool almanac = size == 2240;
    const bool keepsShortRecord = theProgramState.receiverType == kReceiverRov250;
    // The size picks the record format: 2240 means 83-byte records, or 95 for the type that keeps
    // short ones, and any other size 57. Progress counts a fixed weight per record instead of its
    // bytes: 32 records of weight 70 make 2240, the full range.
    const int recordBytes = almanac ? (keepsShortRecord ? 95 : 83) : 57;
    const int weight = almanac ? 70 : 40;
    constexpr DWORD kSilenceMs = 2000;
    ShowBlockProgress(t.lowerBound);
    int counted = 0;
    bool received = false;
    for (bool more = true; more;) {
        // The two seconds of silence start anew with each record, so a long block is not cut off
        // while data keeps coming.
        DWORD start = GetTickCount();
        int got = 0;
        for (;;) {
            int room = TransferState::kReceiveBufferBytes - t.receivedLength;
            // No room for another record and its closing NUL: the block is full.
            if (room <= recordBytes) break;
            got = link.ReceiveResponse(t.receiveBuffer + t.receivedLength, static_cast<short>(recordBytes), room);
            if (got > 0) break;
            if (ProgressDialogGone(dialog) || PumpProgramMessages(nullptr) == 0) return -1;
            // Silence and a cancel leave with got at 0, which ends the block below; the result is
            // still 0, and the caller's AnalyzeResponse judges what came.
            if (theProgramState.cancel || GetTickCount() - start >= kSilenceMs) break;
            Sleep(2);
        }
        if (got <= 0) break;
        received = true;
        if (got != recordBytes) {
            // A record of another length is dropped by not advancing receivedLength: the next read
            // overwrites it. The type that keeps short records stores it as the last one.
            if (!keepsShortRecord) continue;
            t.receivedLength = static_cast<uint16_t>(t.receivedLength + got);
            more = false;
            continue;
        }
        t.receivedLength = static_cast<uint16_t>(t.receivedLength + got);
        counted += weight;
        ShowBlockProgress(BlockPercent(t, counted, size));
    }
    if (received) {
        ShowBlockProgress(BlockPercent(t, size, size));
        WaitPumping(200, nullptr);
    }
    return 0;
}
