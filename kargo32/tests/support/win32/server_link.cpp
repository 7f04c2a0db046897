/*
 * Carries a test's dialogue with a receiver over a TransportServer. Each request clears the input
 * before writing, so a late reply to an earlier one is not taken for its answer. Answers are read
 * by line or by byte count, and lines get back the CR LF that ReadLine removes. ReceiveFile lets
 * the server fetch a whole file and follows it through the reports sent to window_.
 */
#include "server_link.h"

#include <vector>

#include "receiver_encoder.h"
#include "transport_messages.h"

namespace {
constexpr short kLongestLine = 8191;       // bytes, as the program reads lines
constexpr long kBlockSilenceMs = 2000;     // a block ends after this much silence
constexpr DWORD kSendOnlyPauseMs = 200;    // the program's pause after a send-only step
constexpr DWORD kTransferWaitMs = 120000;  // a receive that hangs fails here

// A reply sentence whose first field is "DBG": the receiver's debug line,
// which the program drops.
bool DebugLine(const std::string& line) { return line.size() > 11 && line.compare(7, 3, "DBG") == 0; }
}  // namespace

std::string AskLine(TransportServer& server, const std::string& body, long timeoutMs) {
    server.PurgeInput();
    const std::string wire = Sentence(body);
    server.WriteBytes(wire.data(), static_cast<short>(wire.size()));
    std::vector<char> line(static_cast<std::size_t>(kLongestLine) + 1);
    // The negative terminator asks for lines ended by LF, with the CR before it dropped.
    const short count = server.ReadLine(line.data(), kLongestLine, -2, timeoutMs);
    return count > 0 ? std::string(line.data(), static_cast<std::size_t>(count)) + "\r\n" : std::string();
}

LinkAnswer ServerLink::Exchange(const std::string& wire, int answerMode) {
    server_.PurgeInput();
    server_.WriteBytes(wire.data(), static_cast<short>(wire.size()));
    LinkAnswer answer;
    if (answerMode > 0) {
        std::vector<char> bytes(static_cast<std::size_t>(answerMode));
        const short count = server_.ReadCount(bytes.data(), static_cast<short>(answerMode), answerTimeoutMs_);
        answer.arrived = count > 0;
        if (count > 0) answer.bytes.assign(bytes.data(), static_cast<std::size_t>(count));
        return answer;
    }
    // A positive mode is a byte count, handled above. Below -1 it asks for one line fewer than its
    // size, so -3 reads two lines; 0 and -1 read one.
    const int lines = answerMode < -1 ? -answerMode - 1 : 1;
    std::vector<char> line(static_cast<std::size_t>(kLongestLine) + 1);
    for (int i = 0; i < lines;) {
        const short count = server_.ReadLine(line.data(), kLongestLine, -2, answerTimeoutMs_);
        // A line that fails to come discards those already read, so the answer is complete or
        // empty.
        if (count <= 0) return LinkAnswer();
        const std::string text(line.data(), static_cast<std::size_t>(count));
        // A debug line does not count towards the total, and the next read gets the full timeout
        // again.
        if (DebugLine(text)) continue;
        answer.bytes += text + "\r\n";
        ++i;
    }
    answer.arrived = true;
    return answer;
}

void ServerLink::SendOnly(const std::string& wire) {
    server_.PurgeInput();
    server_.WriteBytes(wire.data(), static_cast<short>(wire.size()));
    Sleep(kSendOnlyPauseMs);
}

LinkAnswer ServerLink::ReceiveBlock(int size) {
    LinkAnswer answer;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    while (static_cast<int>(answer.bytes.size()) < size) {
        const short wanted = static_cast<short>(size - static_cast<int>(answer.bytes.size()));
        const short count = server_.ReadCount(bytes.data(), wanted, kBlockSilenceMs);
        // Silence ends the block early, and what came before it still counts as arrived: of 100
        // bytes wanted, 60 may be returned.
        if (count <= 0) break;
        answer.bytes.append(bytes.data(), static_cast<std::size_t>(count));
    }
    answer.arrived = !answer.bytes.empty();
    return answer;
}

std::string ServerLink::ReceiveFile(const std::string& name, int size, bool ymodem, const std::string& directory) {
    // Reports of an earlier transfer would otherwise be taken for this one's.
    window_.reports.clear();
    // For YMODEM the target is the folder alone, and on success that folder is what the caller
    // gets back.
    const std::string target = ymodem ? directory : directory + name;
    const short started = ymodem ? server_.TransferFile(window_.Handle(), target.c_str())
                                 : server_.DownloadFile(target.c_str(), size, window_.Handle());
    lastState_ = started;
    if (started != TransportOk) return {};
    if (!window_.WaitForEnd(ymodem, kTransferWaitMs)) {
        lastState_ = TransferFailed;
        return {};
    }
    lastState_ = window_.reports.back().state;
    // A batch may hold several files, so the end of one file is not yet its success; the batch's
    // own end is required.
    const long done = ymodem ? TransferBatchComplete : TransferFileComplete;
    return lastState_ == done ? target : std::string();
}
