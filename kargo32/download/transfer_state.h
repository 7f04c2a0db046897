#pragma once
// The state one engine action shares between the action driver, the
// transfer worker and the progress display: the receive buffer every answer
// lands in, the step being run, byte totals, progress bounds, and the
// server transfer's counters. One instance, theTransferState.
//
// The user-interface thread owns everything but the fields marked "lock":
// while a server transfer runs, the worker thread reads and writes those
// too, and both sides touch them only inside `lock`.
#include <windows.h>

#include <cstdint>
#include <string>

class CProgressDlg;

struct TransferState {
    TransferState();
    ~TransferState();
    TransferState(const TransferState&) = delete;
    TransferState& operator=(const TransferState&) = delete;

    // Every answer lands here and goes to the engine from here; during a
    // server transfer it holds the full target path instead.
    static constexpr int kReceiveBufferBytes = 8196;
    char receiveBuffer[kReceiveBufferBytes] = {};
    // Bytes in receiveBuffer; 16 bits as the engine reads it.
    uint16_t receivedLength = 0;

    // Longest wait (ms) for each part of an answer; the connection sets it
    // from the receiver's first answer.
    unsigned answerTimeoutMs = 3000;

    // The transfer step the driver handed over: action, step code (5 or 6),
    // step and entry index.
    int action = 0;
    int stepCode = 0;
    int step = 0;
    int index = 0;
    // The answer mode of the last block or transfer step: its size in bytes
    // (0: unknown).
    int currentSize = 0;
    // Bytes of blocks, files and output pieces the action handled so far.
    int totalBytes = 0;
    // Epochs the engine skipped for a bad checksum (code 8).
    int skippedEpochs = 0;
    // Progress bounds of the current step, percent of the whole operation,
    // and the per-entry scale (percent) a memory dump sets (0 otherwise).
    int lowerBound = 0;
    int upperBound = 0;
    int scale = 0;

    // The progress dialog the running driver was given (null: none); the
    // user closed it when it is no longer the program's current one.
    CProgressDlg* progressDialog = nullptr;

    // User-interface thread only: the running transfer has no size and was
    // stopped by us once more than its 70-byte header had arrived.
    bool stoppedPastHeader = false;

    // The output file a transfer step could not open or write (its result
    // 1010 or 1009), as the report names it. The worker sets it before it
    // ends; the user-interface thread reads it once the worker has ended.
    std::string unwrittenOutput;

    CRITICAL_SECTION lock;
    // lock: 1 running, 0 finished, negative the server's failure code.
    int transferState = 0;
    // lock: bytes the server reported so far (action 5 only).
    int receivedBytes = 0;
    // lock: bytes of the arriving file the engine has consumed.
    int consumedBytes = 0;
    // lock: the progress window of the running operation (null: none), and
    // whether it is gone; the user-interface thread sets both, the worker
    // only reads them, never touching the window but by posted messages.
    HWND progressWindow = nullptr;
    bool progressGone = false;
};

extern TransferState theTransferState;

// Enters the transfer lock for one scope.
class TransferLock {
public:
    explicit TransferLock(TransferState& state) : state_(state) { EnterCriticalSection(&state_.lock); }
    ~TransferLock() { LeaveCriticalSection(&state_.lock); }
    TransferLock(const TransferLock&) = delete;
    TransferLock& operator=(const TransferLock&) = delete;

private:
    TransferState& state_;
};

// Whether the user closed `dialog` (null: there is none to close): it is
// no longer the program's current progress dialog.
bool ProgressDialogGone(const CProgressDlg* dialog);
