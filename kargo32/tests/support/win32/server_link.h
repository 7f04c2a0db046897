#pragma once
// The download engine's step runner (step_runner.h) on a real line: a
// ReceiverLink that talks through a transport server as the download
// program does, each command written whole after the unread input is
// dropped, each answer read with a time-out (lines without their "DBG"
// lines, byte answers by count, a block until the line falls silent), and
// whole files received by the server, waited for until its final progress
// message.
#include <string>

#include "progress_window.h"
#include "receiver_link.h"
#include "transport_server.h"

// Sends the sentence of `body` on `server` (unread input dropped first) and
// reads one answer line, returned with its CR LF; empty when none came
// within `timeoutMs` (ms).
std::string AskLine(TransportServer& server, const std::string& body, long timeoutMs);

class ServerLink : public ReceiverLink {
public:
    // `answerTimeoutMs`: the wait for each line or byte answer (ms).
    explicit ServerLink(TransportServer& server, long answerTimeoutMs = 2000)
        : server_(server), answerTimeoutMs_(answerTimeoutMs) {}

    LinkAnswer Exchange(const std::string& wire, int answerMode) override;
    void SendOnly(const std::string& wire) override;
    LinkAnswer ReceiveBlock(int size) override;
    // The file (XMODEM) or the folder (YMODEM) received; empty when the
    // receive failed, its final state in LastTransferState.
    std::string ReceiveFile(const std::string& name, int size, bool ymodem, const std::string& directory) override;

    // The final TransferProgressMessage state of the last file receive (0 or
    // 2 when it succeeded, a TransportCode otherwise).
    long LastTransferState() const { return lastState_; }
    // Every progress message of the last file receive.
    const std::vector<ProgressReport>& Reports() const { return window_.reports; }

private:
    TransportServer& server_;
    long answerTimeoutMs_;
    ProgressWindow window_;
    long lastState_ = 0;
};
