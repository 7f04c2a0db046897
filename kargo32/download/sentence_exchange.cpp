#include "sentence_exchange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "downloader_app.h"
#include "link_rules.h"
#include "program_messages.h"
#include "program_state.h"
#include "progress_dlg.h"
#include "transfer_state.h"
#include "transport_link.h"

namespace {
// Receivers from this type on (19, not identified, too) checksum answers.
constexpr int kFirstChecksummingType = 10;
constexpr int kSends = 2;
constexpr int kNakResends = 2;
// Between two polls of the link for an answer (ms). An answer that comes
// within the first poll pause is polled for without sleeping: a receiver on
// a fast line answers a block request in well under a millisecond, and a
// sleep per exchange would cap the download's speed.
constexpr DWORD kPollPauseMs = 2;
// The program's messages are pumped while an answer is awaited, at most
// once per this many milliseconds: under Wine each look at the message
// queue is a round trip to the server, about as long as a fast receiver
// takes to answer.
constexpr DWORD kPumpPauseMs = 2;
DWORD lastPumpTick = 0;

// Pumps when the last pump is kPumpPauseMs old: 0 when a quit is pending.
int PumpNow() {
    const DWORD now = GetTickCount();
    if (now - lastPumpTick < kPumpPauseMs) return 1;
    lastPumpTick = now;
    return PumpProgramMessages(nullptr);
}

DWORD Since(DWORD start) { return GetTickCount() - start; }

bool Contains(const char* cmd, int cmdLen, const char* text) {
    if (cmdLen > 0) return std::search(cmd, cmd + cmdLen, text, text + std::strlen(text)) != cmd + cmdLen;
    return std::strstr(cmd, text) != nullptr;
}

// One read of an answer part appended to the receive buffer: the bytes
// delivered, 0 after the answer time-out, -1 when a quit is pending or
// the user cancelled. `waited` gets the milliseconds it took.
int ReadAnswerPart(TransferState& t, int mode, DWORD& waited) {
    TransportLink& link = TheTransportLink();
    DWORD start = GetTickCount();
    for (;;) {
        int room = TransferState::kReceiveBufferBytes - t.receivedLength;
        int got = link.ReceiveResponse(t.receiveBuffer + t.receivedLength, static_cast<short>(mode), room);
        waited = Since(start);
        if (got > 0) {
            t.receivedLength = static_cast<uint16_t>(t.receivedLength + got);
            return got;
        }
        if (PumpNow() == 0 || theProgramState.cancel) return -1;
        if (waited >= t.answerTimeoutMs) return 0;
        Sleep(waited < kPollPauseMs ? 0 : kPollPauseMs);
    }
}

// After a raw-data request the receiver keeps talking: drop what it sends
// until it is silent for a poll, within the answer time-out.
void DrainLink(TransferState& t) {
    TransportLink& link = TheTransportLink();
    DWORD start = GetTickCount();
    char byte[2];
    int got;
    do {
        link.PurgeLinkInput();
        Sleep(100);
        got = link.ReadRawBytes(byte, 1);
    } while (got > 0 && Since(start) < t.answerTimeoutMs);
}
}  // namespace

int PumpProgramMessages(const char* statusText) {
    if (CDownloaderApp* app = DownloaderApp()) return app->PumpMessages(statusText);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (message.message == WM_QUIT) return 0;
        if (!GetMessageA(&message, nullptr, 0, 0)) return 0;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 1;
}

int SendCommandAndWait(const char* cmd, int cmdLen, const char* answerPrefix, int answerMode) {
    TransferState& t = theTransferState;
    TransportLink& link = TheTransportLink();
    int sendsLeft = kSends;
    int naks = 0;
    DWORD waited = 0;
    for (;;) {
        if (sendsLeft <= 0 || theProgramState.cancel) return 0;
        --sendsLeft;
        t.receivedLength = 0;
        t.receiveBuffer[0] = '\0';
        link.PurgeLinkInput();
        SendOnly(cmd, cmdLen, 0);
        if (theProgramState.oldWindows && link.UsbLinkOpen()) Sleep(100);

        const int reads = answerMode < 0 ? -answerMode - 1 : 1;
        bool complete = true;
        for (int i = 0; i < reads && complete; ++i) {
            int got = ReadAnswerPart(t, answerMode, waited);
            if (got < 0) return 0;
            complete = got > 0;
        }
        if (!complete) continue;

        const char* answer = t.receiveBuffer;
        const int length = t.receivedLength;
        if (answerMode >= 0) {
            if (length != answerMode) return -1;
        } else {
            if (theProgramState.receiverType >= kFirstChecksummingType && length > 5 &&
                std::memchr(answer, '*', length) && !AnswerChecksumHolds(answer, length))
                continue;
            if (std::strstr(answer, "$PBVNR,NAK") && naks < kNakResends) {
                ++naks;
                ++sendsLeft;
                continue;
            }
            if (answerPrefix && *answerPrefix && !std::strstr(answer, answerPrefix)) continue;
        }
        if (Contains(cmd, cmdLen, "$PBVNQ,RAW")) DrainLink(t);
        return waited > 0 ? static_cast<int>(waited) : static_cast<int>(t.answerTimeoutMs);
    }
}

void SendOnly(const char* cmd, int cmdLen, int waitMs) {
    TheTransportLink().SendSentence(cmd, static_cast<short>(cmdLen > 0 ? cmdLen : 0), 1, 1);
    if (waitMs > 0) WaitPumping(waitMs, nullptr);
}

int WaitPumping(int ms, const char* statusText) {
    DWORD start = GetTickCount();
    for (;;) {
        DWORD passed = Since(start);
        if (passed >= static_cast<DWORD>(std::max(ms, 0))) return 1;
        Sleep(std::min<DWORD>(100, ms - passed));
        if (PumpProgramMessages(statusText) == 0) return 0;
    }
}

int ProgressForBytes(int bytes) {
    TransferState& t = theTransferState;
    const int size = t.currentSize;
    if (size <= 0) return 0;
    int state, consumed;
    HWND window;
    {
        TransferLock hold(t);
        state = t.transferState;
        consumed = t.consumedBytes;
        window = t.progressGone ? nullptr : t.progressWindow;
    }
    if (state > 0) {
        if (bytes <= 0) return 0;
        bytes = std::min(bytes, size);
        int percent = MulDiv(bytes, t.upperBound - t.lowerBound, size) + t.lowerBound;
        if (CProgressDlg* dialog = theProgramState.progressDialog) dialog->Update(percent, bytes + t.totalBytes);
        return percent;
    }
    int percent = static_cast<int>(static_cast<long long>(consumed) * 100 / size);
    if (window) PostMessageA(window, ProgressUpdateMessage, percent, consumed);
    return percent;
}
