// A whole-file receive on its thread, from a scripted sender: the line is
// free again by the time its final state arrives, since the program sends
// its next command as soon as it sees that state, and a server that still
// counted the receive as running would drop that command.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "file_receive.h"
#include "progress_window.h"
#include "scripted_sender.h"
#include "test_files.h"
#include "transport_codes.h"
#include "transport_messages.h"

namespace {
constexpr DWORD kEndWaitMs = 30000;

bool IsFinal(long state, bool batch) {
    return state < 0 || state == static_cast<long>(batch ? TransferBatchComplete : TransferFileComplete);
}

// Handles the thread's messages one by one; right after the final state's
// message has been handled, notes whether the receive still holds the line.
bool WaitForFinalState(ProgressWindow& window, const FileReceive& receive, bool batch, bool& lineHeld) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kEndWaitMs) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        DispatchMessageA(&message);
        if (!window.reports.empty() && IsFinal(window.reports.back().state, batch)) {
            lineHeld = receive.Running();
            return true;
        }
    }
    return false;
}
}  // namespace

TEST(FileReceive, TheLineIsFreeWhenTheFinalStateArrives) {
    struct Case {
        const char* what;
        ScriptedSender::Protocol protocol;
        int abortAfterBlock;  // the receive is asked to stop after this data block; 0 never
        long finalState;
    };
    const Case cases[] = {
        {"one file by XMODEM", ScriptedSender::Protocol::Xmodem, 0, TransferFileComplete},
        {"a YMODEM batch", ScriptedSender::Protocol::Ymodem, 0, TransferBatchComplete},
        {"a YMODEM batch stopped after its first block", ScriptedSender::Protocol::Ymodem, 1, TransferAborted},
    };
    // The thread's end races with the message: several rounds make a
    // server that waits for the thread fail here.
    constexpr int kRounds = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool batch = c.protocol == ScriptedSender::Protocol::Ymodem;
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            ScratchDir folder;
            SenderFaults faults;
            faults.oneK = true;
            faults.abortAfterBlock = c.abortAfterBlock;
            ScriptedSender sender(c.protocol, {{"SESSION.BIN", PatternBytes(3000, round + 1)}}, faults);
            ProgressWindow window;
            FileReceive receive(sender, batch ? FileReceive::Kind::Batch : FileReceive::Kind::SingleFile,
                                batch ? folder.Dir() : folder.Path("SESSION.BIN"), 3000, window.Handle());
            ASSERT_EQ(receive.Start(), TransportOk);
            bool lineHeld = true;
            ASSERT_TRUE(WaitForFinalState(window, receive, batch, lineHeld));
            EXPECT_EQ(window.reports.back().state, c.finalState);
            EXPECT_FALSE(lineHeld);
            if (c.finalState >= 0) {
                EXPECT_EQ(ReadBytes(folder.Path("SESSION.BIN")), PatternBytes(3000, round + 1));
            }
        }
    }
}
