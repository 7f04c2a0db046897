/*
 * Serves one generated session either as protocol blocks or as a whole YMODEM file. The
 * constructor builds header and pattern data, which stay unchanged, so SessionFile gives the bytes
 * to compare a download with. In block mode "H" sends the header and rewinds, and each ACK sends
 * the block at `next_` and advances it. Unexpected requests are recorded through Fault.
 */
#include "block_stream_receiver_simulator.h"

#include <algorithm>

namespace {
constexpr int kHeaderBytes = 70;  // the session header opens the session
}  // namespace

BlockStreamReceiverSimulator::BlockStreamReceiverSimulator(int dataBytes, int8_t dataMode, int32_t packedStart,
                                                           bool littleEndian)
    : TextReceiverSimulator(ReceiverTruth()) {
    header_ = SessionHeaderBytes(kHeaderBytes + dataBytes, dataMode, packedStart, littleEndian);
    data_.resize(static_cast<std::size_t>(dataBytes));
    // Gives 3, 10, 17 and so on, cut to a byte; the pattern repeats after 256 bytes.
    for (std::size_t i = 0; i < data_.size(); ++i) data_[i] = static_cast<unsigned char>(i * 7 + 3);
}

Bytes BlockStreamReceiverSimulator::SessionFile() const {
    Bytes file = header_;
    file.insert(file.end(), data_.begin(), data_.end());
    return file;
}

LinkAnswer BlockStreamReceiverSimulator::Exchange(const std::string& wire, int answerMode) {
    if (!wire.empty() && wire[0] == '$') return TextReceiverSimulator::Exchange(wire, answerMode);
    if (wire == "H") {
        next_ = 0;
        Bytes block = ProtocolBlock('w', header_);
        return Reply(std::string(block.begin(), block.end()));
    }
    if (wire.size() != 1 || (wire[0] != 0x06 && wire[0] != 0x15)) {
        Fault("unexpected bytes " + wire);
        return Silence();
    }
    // `next_` already points past the block last sent, so a repeat must step back first.
    if (wire[0] == 0x15) --next_;  // the same block again
    const std::size_t start = static_cast<std::size_t>(next_) * 512;
    // 1024 data bytes make exactly two blocks; an ACK after the second is a fault, so the caller
    // must stop by the session length.
    if (start >= data_.size()) {
        Fault("block asked beyond the session");
        return Silence();
    }
    Bytes part(data_.begin() + static_cast<long>(start),
               data_.begin() + static_cast<long>(std::min(data_.size(), start + 512)));
    Bytes block = ProtocolBlock(0, part);
    // Compared before `next_` advances, so it names the block going out now. `corrupted_` stays
    // set, and the repeat after a NAK is intact.
    if (next_ == corruptBlock && !corrupted_) {
        corrupted_ = true;
        block[516] ^= 0x5A;
    }
    ++next_;
    ++blocksSent_;
    return Reply(std::string(block.begin(), block.end()));
}

void BlockStreamReceiverSimulator::SendOnly(const std::string& wire) {
    if (wire == "E") {
        ended_ = true;
        return;
    }
    TextReceiverSimulator::SendOnly(wire);
}

bool BlockStreamReceiverSimulator::HandOutFile(const std::string& name, int, bool ymodem, OutgoingFile& file) {
    if (!ymodem) {
        Fault("XMODEM transfer of " + name);
        return false;
    }
    const Bytes session = SessionFile();
    file.name = name;
    file.bytes.assign(session.begin(), session.end());
    return true;
}

LinkAnswer BlockStreamReceiverSimulator::Answer(const std::string& body, int answerMode) {
    // Any session number is acknowledged, since there is only one session; the block position is
    // reset by "H", not here.
    if (body.compare(0, 10, "PBVNS,DWL,") == 0)
        return Reply(Sentence("PBVNR,ACK"));
    // No sentence is returned for a file download: the session goes out through HandOutFile.
    if (body.compare(0, 19, "PBVNS,FIL,DOWNLOAD,") == 0 && answerMode == 0) return Silence();
    Fault("unexpected " + body);
    return Silence();
}
