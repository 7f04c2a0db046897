/*
 * Plays a receiver that hands out stored sessions block by block. Sentences starting with "$" go
 * through the base class, with Answer supplying the replies, while bare bytes drive the transfer
 * in Exchange. A DWL sentence must select a session before any block is asked for, and "E" clears
 * the selection again. `block_` holds the number of the block last asked for, and Block cuts that
 * block out of the session.
 */
#include "block_protocol_receiver_simulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr unsigned char kAck = 0x06;
constexpr unsigned char kNak = 0x15;
constexpr int kDataBytes = 512;
}  // namespace

Bytes GxxDumpFile(const ReceiverTruth& truth, const BlockSession& session) {
    const std::string copy = IdentificationCopy(truth);
    Bytes file(copy.begin(), copy.end());
    file.insert(file.end(), session.header.begin(), session.header.end());
    file.insert(file.end(), session.stream.begin(), session.stream.end());
    // As many parts as the simulator sends blocks after the header block.
    const std::size_t parts = (session.header.size() + session.stream.size() + kDataBytes - 1) / kDataBytes;
    // The header counts towards the number of parts although it is also stored in front of them. A
    // 70-byte header and a 1000-byte stream give 1070 bytes, so 3 parts or 1536 bytes follow the
    // header. Block uses the same formula; the two must agree.
    file.resize(copy.size() + session.header.size() + parts * kDataBytes, 0);
    return file;
}

LinkAnswer BlockProtocolReceiverSimulator::Exchange(const std::string& wire, int answerMode) {
    if (!wire.empty() && wire[0] == '$') return TextReceiverSimulator::Exchange(wire, answerMode);
    if (session_ < 0) {
        Fault("block asked before a session was selected");
        return Silence();
    }
    if (wire == "H") return Block(block_ = 0);
    // ACK moves on before sending, so NAK can repeat `block_` as it stands.
    if (wire.size() == 1 && static_cast<unsigned char>(wire[0]) == kAck) return Block(++block_);
    if (wire.size() == 1 && static_cast<unsigned char>(wire[0]) == kNak) return Block(block_);
    Fault("unknown block command " + wire);
    return Silence();
}

void BlockProtocolReceiverSimulator::SendOnly(const std::string& wire) {
    if (wire == "E") {
        ended_ = true;
        session_ = -1;
        return;
    }
    TextReceiverSimulator::SendOnly(wire);
}

LinkAnswer BlockProtocolReceiverSimulator::Answer(const std::string& body, int answerMode) {
    LinkAnswer known;
    if (IdentityAnswer(body, answerMode, known) || RecordingAnswer(body, known) || AlmanacAnswer(body, known))
        return known;
    if (body == "PBVNQ,FSS") {
        // 38 bytes with the sentence; "100" at positions 30-32: ready.
        return Reply(Sentence("PBVNR,FSS," + std::string(19, '0') + "100"));
    }
    if (body == "PBVNQ,FSI") {
        // Sector size, sectors, sectors used; at position 39 three digits:
        // twice the number of sessions.
        std::string text = "$PBVNR,FSI,512,4000,100,";
        // Filling to 39 characters with the "$" counted puts the session digits at position 39;
        // the "$" is dropped again for Sentence. Three sessions give "006".
        text.resize(39, '0');
        char count[8];
        std::snprintf(count, sizeof count, "%03d", static_cast<int>(2 * sessions_.size()) % 1000);
        return Reply(Sentence(text.substr(1) + count + ",1"));
    }
    const std::string dwl = "PBVNS,DWL,";
    if (body.compare(0, dwl.size(), dwl) == 0) {
        int n = std::atoi(body.c_str() + dwl.size());
        // A refused number leaves the earlier selection and block position untouched.
        if (n < 0 || n >= static_cast<int>(sessions_.size())) return Reply(Sentence("PBVNR,NAK"));
        session_ = n;
        block_ = 0;
        ended_ = false;
        return Reply(Sentence("PBVNR,ACK"));
    }
    Fault("unexpected command " + body);
    return Silence();
}

LinkAnswer BlockProtocolReceiverSimulator::Block(int number) {
    const BlockSession& s = sessions_[static_cast<std::size_t>(session_)];
    const std::size_t length = s.header.size() + s.stream.size();
    const int dataBlocks = static_cast<int>((length + kDataBytes - 1) / kDataBytes);
    if (number > dataBlocks) {
        Fault("block " + std::to_string(number) + " asked beyond the session's " + std::to_string(dataBlocks));
        return Silence();
    }
    ++blocksSent_;
    Bytes data;
    if (number == 0) {
        data = s.header;
    } else {
        const std::size_t from = static_cast<std::size_t>(number - 1) * kDataBytes;
        // The last block may lie wholly behind the stream: with 1000 bytes, block 3 starts at 1024
        // and goes out with no data.
        if (from < s.stream.size())
            data.assign(s.stream.begin() + static_cast<long>(from),
                        s.stream.begin() + static_cast<long>(std::min(from + kDataBytes, s.stream.size())));
    }
    Bytes block = ProtocolBlock(number == 0 ? 'w' : 0, data);
    auto broken = std::find(breakOnce.begin(), breakOnce.end(), number);
    if (broken != breakOnce.end()) {
        // Removing the entry lets the repeat go right. A number listed twice is broken twice.
        breakOnce.erase(broken);
        block[1 + kDataBytes] ^= 0x5A;
    }
    return Reply(std::string(block.begin(), block.end()));
}
