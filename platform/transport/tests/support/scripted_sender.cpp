/*
 * Plays the sending side as a state machine driven by the receiver's writes. Write hands each byte
 * to OnByte, which queues the answer in out_ and moves to the state that waits for the next reply;
 * Read just drains that queue. Time passes only as a count, when Read finds the queue empty. File,
 * offset and block numbers move on with an ACK or a new block, so a repeat can rebuild the same
 * block from them.
 */
#include "scripted_sender.h"

#include <algorithm>
#include <string>

#include "block_check.h"

namespace {
constexpr unsigned char SOH = 0x01;
constexpr unsigned char STX = 0x02;
constexpr unsigned char EOT = 0x04;
constexpr unsigned char ACK = 0x06;
constexpr unsigned char NAK = 0x15;
constexpr unsigned char CAN = 0x18;
constexpr unsigned char PAD = 0x1A;
// A receiver that waits this long has hung: the line is reported gone so
// that the test ends and fails instead of running for ever.
constexpr long kHungMs = 24L * 3600 * 1000;
}  // namespace

ScriptedSender::ScriptedSender(Protocol protocol, std::vector<SentFile> files, SenderFaults faults)
    : protocol_(protocol), files_(std::move(files)), faults_(faults) {}

int ScriptedSender::Read(unsigned char* buffer, int max, int timeoutMs) {
    if (state_ == State::Gone || waitedMs_ > kHungMs) return -1;
    if (out_.empty()) {
        // The whole time-out counts as waited, though the call returns at once.
        waitedMs_ += timeoutMs;
        return 0;
    }
    int count = std::min(max, static_cast<int>(out_.size()));
    std::copy(out_.begin(), out_.begin() + count, buffer);
    out_.erase(out_.begin(), out_.begin() + count);
    return count;
}

bool ScriptedSender::Write(const unsigned char* bytes, int count) {
    // Bytes written to a line that is gone are not recorded, so FromReceiver and Count leave them
    // out.
    if (state_ == State::Gone) return false;
    for (int i = 0; i < count; ++i) {
        fromReceiver_.push_back(bytes[i]);
        OnByte(bytes[i]);
    }
    return true;
}

int ScriptedSender::Count(unsigned char byte) const {
    return static_cast<int>(std::count(fromReceiver_.begin(), fromReceiver_.end(), byte));
}

void ScriptedSender::Put(const std::vector<unsigned char>& bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    // This record keeps what Read has taken or DiscardInput has dropped, so it holds the full
    // stream for a replay.
    toReceiver_.insert(toReceiver_.end(), bytes.begin(), bytes.end());
}

void ScriptedSender::OnByte(unsigned char byte) {
    // The two CANs may come in separate writes. They are looked at before mute and the state, so a
    // sender that says nothing still notices a cancel.
    bool cancel = byte == CAN && lastFromReceiver_ == CAN;
    lastFromReceiver_ = byte;
    if (cancel) {
        cancelled_ = true;
        if (state_ != State::Gone) state_ = State::Done;
        // Blocks still queued are dropped, so nothing more arrives after a cancel.
        out_.clear();
        return;
    }
    if (faults_.mute) return;
    switch (state_) {
    case State::WaitStart:
        if (protocol_ == Protocol::Xmodem) {
            if ((byte == 'C' && !faults_.ignoresCrc) || byte == NAK) {
                // The byte that starts the transfer fixes the check for all blocks: 'C' means CRC,
                // NAK means checksum. A batch never changes it and stays with CRC.
                crc_ = byte == 'C';
                offset_ = 0;
                fileBlock_ = 0;
                if (files_[0].bytes.empty()) SendEotOrEnd();
                else SendDataBlock(false);
            }
        } else if (byte == 'C') {
            // file_ moves on when an EOT is acknowledged, so each 'C' here asks for the next
            // header. Past the last file, SendHeader builds the closing one unless a fault steps
            // in.
            if (file_ < files_.size()) {
                SendHeader();
            } else if (faults_.silentAtEnd) {
                state_ = State::Silent;
            } else if (faults_.goneAtEnd) {
                state_ = State::Gone;
            } else {
                SendHeader();
            }
        }
        break;
    case State::WaitHeaderAck:
        // The ACK alone starts no data: the receiver has to send another 'C' first. A NAK, or a
        // 'C' in place of the ACK, brings the header again.
        if (byte == ACK) state_ = State::WaitDataStart;
        else if (byte == NAK || byte == 'C') SendHeader();
        break;
    case State::WaitDataStart:
        if (byte == 'C') {
            offset_ = 0;
            fileBlock_ = 0;
            if (files_[file_].bytes.empty()) SendEotOrEnd();
            else SendDataBlock(false);
        }
        break;
    case State::WaitAck:
        // The ACK moves on, a NAK repeats the current block, and other bytes are ignored.
        if (byte == ACK) AfterAck();
        else if (byte == NAK) SendDataBlock(true);
        break;
    case State::WaitEotAck:
        if (byte == NAK) {
            // A receiver may refuse the first EOT to make sure of it, so the EOT is repeated as
            // often as a NAK comes.
            Put({EOT});
        } else if (byte == ACK) {
            ++file_;
            state_ = protocol_ == Protocol::Xmodem ? State::Done : State::WaitStart;
        }
        break;
    case State::WaitEndAck:
        if (byte == ACK) state_ = State::Done;
        else if (byte == NAK || byte == 'C') SendHeader();
        break;
    default:
        break;
    }
}

void ScriptedSender::SendHeader() {
    // All zeros, and so an empty name, is what closes the batch. A file adds its name, a zero byte
    // and its size in decimal: "one.b" with 2500 bytes gives 14 bytes of text.
    std::vector<unsigned char> data(128, 0);
    bool end = file_ >= files_.size();
    if (!end) {
        std::string text = files_[file_].name;
        text.push_back('\0');
        if (files_[file_].announceSize) text += std::to_string(files_[file_].bytes.size()) + " 0 0";
        if (text.size() > 128) data.resize(1024, 0);
        std::copy(text.begin(), text.end(), data.begin());
    }
    // A header is block number 0, followed by the complement 0xFF. Its CRC goes out high byte
    // first.
    std::vector<unsigned char> block = {static_cast<unsigned char>(data.size() == 1024 ? STX : SOH), 0, 0xFF};
    block.insert(block.end(), data.begin(), data.end());
    std::uint16_t crc = BlockCrc16(data.data(), data.size());
    block.push_back(static_cast<unsigned char>(crc >> 8));
    block.push_back(static_cast<unsigned char>(crc));
    Put(block);
    state_ = end ? State::WaitEndAck : State::WaitHeaderAck;
}

void ScriptedSender::SendDataBlock(bool again) {
    const std::vector<unsigned char>& bytes = files_[file_].bytes;
    // A repeat keeps number, offset and size, so it carries the same data under the same number.
    if (!again) {
        ++fileBlock_;
        ++runBlock_;
        // Callers make sure that bytes are left, so this unsigned difference cannot wrap.
        std::size_t left = bytes.size() - offset_;
        // 3000 bytes give two blocks of 1024, then 952 are left and go out in 8 blocks of 128.
        blockSize_ = faults_.oneK && left >= 1024 ? 1024 : 128;
    }
    // Filled with PAD first, so a short tail is padded: the last block of those 3000 bytes holds
    // 56 bytes and 72 PAD.
    std::vector<unsigned char> data(static_cast<std::size_t>(blockSize_), PAD);
    std::size_t count = std::min(data.size(), bytes.size() - offset_);
    std::copy(bytes.begin() + static_cast<long>(offset_), bytes.begin() + static_cast<long>(offset_ + count), data.begin());
    // With skipAfterBlock 2, the third block gets number 4. The test for 0 is needed because block
    // 1 would otherwise match 0 + 1. Just the low 8 bits are sent, so 255 is followed by 0.
    int number = fileBlock_ + (runBlock_ == faults_.skipAfterBlock + 1 && faults_.skipAfterBlock ? 1 : 0);
    std::vector<unsigned char> block = {static_cast<unsigned char>(blockSize_ == 1024 ? STX : SOH),
                                        static_cast<unsigned char>(number & 0xFF),
                                        static_cast<unsigned char>(0xFF - (number & 0xFF))};
    std::size_t dataAt = block.size();
    block.insert(block.end(), data.begin(), data.end());
    if (crc_) {
        std::uint16_t crc = BlockCrc16(data.data(), data.size());
        block.push_back(static_cast<unsigned char>(crc >> 8));
        block.push_back(static_cast<unsigned char>(crc));
    } else {
        block.push_back(BlockChecksum(data.data(), data.size()));
    }
    // Faults touch the first sending alone, so the block that answers a NAK is sound. Blocks count
    // from 1, so a fault left at 0 never matches.
    if (!again) {
        // Flipped after the check was worked out, so data and check disagree.
        if (runBlock_ == faults_.corruptBlock) block[dataAt + 5] ^= 0x40;
        if (runBlock_ == faults_.shortBlock) block.pop_back();
        if (runBlock_ == faults_.noiseBeforeBlock) Put({0x55, 0x7F, 0xFF});
    }
    Put(block);
    state_ = State::WaitAck;
}

void ScriptedSender::SendEotOrEnd() {
    // Here for XMODEM only: a batch still sends its EOT and plays these faults when the closing
    // header is asked for.
    if (protocol_ == Protocol::Xmodem && faults_.silentAtEnd) {
        state_ = State::Silent;
        return;
    }
    if (protocol_ == Protocol::Xmodem && faults_.goneAtEnd) {
        state_ = State::Gone;
        return;
    }
    Put({EOT});
    state_ = State::WaitEotAck;
}

void ScriptedSender::AfterAck() {
    // The ACK of the repeated block comes back here with the same block number. Without
    // repeatDone_ it would be repeated for ever.
    if (runBlock_ == faults_.repeatBlock && !repeatDone_) {
        repeatDone_ = true;
        SendDataBlock(true);
        return;
    }
    if (runBlock_ == faults_.silentAfterBlock) {
        state_ = State::Silent;
        return;
    }
    if (runBlock_ == faults_.goneAfterBlock) {
        state_ = State::Gone;
        return;
    }
    if (runBlock_ == faults_.cancelAfterBlock) {
        Put({CAN, CAN});
        state_ = State::Done;
        return;
    }
    // The sender carries on and queues its next block. It is up to the receiver to notice through
    // AbortRequested.
    if (runBlock_ == faults_.abortAfterBlock) abort_ = true;
    // Moves by the full block size, so after a padded tail the offset lies past the end, hence the
    // >= below.
    offset_ += static_cast<std::size_t>(blockSize_);
    if (offset_ >= files_[file_].bytes.size()) SendEotOrEnd();
    else SendDataBlock(false);
}

std::vector<unsigned char> PatternBytes(std::size_t count, unsigned seed) {
    std::vector<unsigned char> bytes(count);
    // Within every run of 256 bytes each value appears once (37 is odd).
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + seed + (i / 256) * 101);
    return bytes;
}
