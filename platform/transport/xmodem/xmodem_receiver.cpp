#include "xmodem_receiver.h"

#include <algorithm>
#include <cstring>

#include "batch_header.h"
#include "block_check.h"
#include "transport_codes.h"

namespace {
constexpr unsigned char SOH = 0x01;  // a 128-byte block follows
constexpr unsigned char STX = 0x02;  // a 1024-byte block follows
constexpr unsigned char EOT = 0x04;
constexpr unsigned char ACK = 0x06;
constexpr unsigned char NAK = 0x15;
constexpr unsigned char CAN = 0x18;
constexpr unsigned char CRC_START = 'C';
// The longest block on the line: header, number, complement, 1024 data
// bytes, CRC.
constexpr int kLongestBlock = 1029;
}  // namespace

XmodemReceiver::XmodemReceiver(ByteLink& link, ReceiveSink& sink, const ReceiveTimings& timings)
    : link_(link), sink_(sink), timings_(timings) {}

int XmodemReceiver::NextByte(int waitMs) {
    if (inPos_ < inLen_) return in_[inPos_++];
    int waited = 0;
    do {
        if (link_.AbortRequested()) return Stop;
        int slice = std::max(0, std::min(timings_.sliceMs, waitMs - waited));
        int count = link_.Read(in_, static_cast<int>(sizeof in_), slice);
        if (count < 0) return Gone;
        if (count > 0) {
            inLen_ = std::min(count, static_cast<int>(sizeof in_));
            inPos_ = 1;
            return in_[0];
        }
        waited += std::max(slice, 1);
    } while (waited < waitMs);
    return Silent;
}

int XmodemReceiver::ReadBlockBody(int header, Block& block) {
    const int size = header == STX ? 1024 : 128;
    const int length = 2 + size + (crc_ ? 2 : 1);
    unsigned char raw[kLongestBlock];
    for (int i = 0; i < length; ++i) {
        int byte = NextByte(timings_.byteGapMs);
        if (byte == Silent) return BlockDamaged;
        if (byte < 0) return byte;
        raw[i] = static_cast<unsigned char>(byte);
    }
    if ((raw[0] ^ raw[1]) != 0xFF) return BlockDamaged;
    const unsigned char* data = raw + 2;
    if (crc_) {
        unsigned sent = (static_cast<unsigned>(raw[2 + size]) << 8) | raw[3 + size];
        if (BlockCrc16(data, static_cast<std::size_t>(size)) != sent) return BlockDamaged;
    } else if (BlockChecksum(data, static_cast<std::size_t>(size)) != raw[2 + size]) {
        return BlockDamaged;
    }
    block.number = raw[0];
    block.size = size;
    std::memcpy(block.data, data, static_cast<std::size_t>(size));
    return BlockOk;
}

void XmodemReceiver::SkipUntilQuiet() {
    // What is buffered belongs to the damaged block; the rest of it may
    // still be on its way. A line that never falls quiet is bounded here
    // and then by the error count.
    inPos_ = inLen_;
    for (int skipped = 0; skipped < 4 * kLongestBlock; ++skipped) {
        if (NextByte(timings_.byteGapMs) < 0) return;
    }
}

bool XmodemReceiver::Send(unsigned char byte) { return link_.Write(&byte, 1); }

int XmodemReceiver::Cancel(int result) {
    link_.DiscardInput();
    inPos_ = inLen_;
    // Several CANs: a sender takes two in a row as the end, whatever it was
    // doing when they came.
    static const unsigned char kCancel[8] = {CAN, CAN, CAN, CAN, CAN, CAN, CAN, CAN};
    link_.Write(kCancel, static_cast<int>(sizeof kCancel));
    return result;
}

int XmodemReceiver::ReceiveBody(long size, bool batch) {
    long written = 0;
    int expected = 1;  // block number, counted on past 255
    int errors = 0;
    int noise = 0;
    int startsSent = 0;
    bool started = false;  // a data block has arrived
    bool eotOnce = false;  // the first EOT gets a NAK: a lone noise byte must not end a file
    auto allArrived = [&] { return size > 0 && written >= size; };
    auto lost = [&] { return allArrived() ? ClosingHandshakeFailed : LinkLost; };
    auto errorLimit = [&] { return allArrived() ? timings_.endErrors : timings_.maxErrors; };
    auto sendStart = [&] {
        // XMODEM asks for CRC first and falls back to the checksum for a
        // sender that does not know 'C'; YMODEM always uses CRC.
        ++startsSent;
        if (!batch && crc_ && startsSent > timings_.crcStartTries) crc_ = false;
        return Send(crc_ ? CRC_START : NAK);
    };
    // A NAK for a bad or missing block, or the end when errors ran out.
    auto complain = [&]() -> int {
        if (++errors >= errorLimit()) return Cancel(allArrived() ? ClosingHandshakeFailed : TransferFailed);
        if (!Send(NAK)) return lost();
        return TransportOk;
    };

    if (!sendStart()) return LinkLost;
    for (;;) {
        if (link_.AbortRequested()) return Cancel(TransferAborted);
        int c = NextByte(started ? timings_.blockWaitMs : timings_.startIntervalMs);
        if (c == Stop) return Cancel(TransferAborted);
        if (c == Gone) return lost();
        if (c == Silent) {
            if (started || eotOnce) {
                if (int r = complain()) return r;
                continue;
            }
            int tries = (batch ? 0 : timings_.crcStartTries) + timings_.maxErrors;
            if (startsSent >= tries) return Cancel(TransferFailed);
            if (!sendStart()) return LinkLost;
            continue;
        }
        if (c == SOH || c == STX) {
            noise = 0;
            Block block;
            int read = ReadBlockBody(c, block);
            if (read == Stop) return Cancel(TransferAborted);
            if (read == Gone) return lost();
            if (read == BlockDamaged) {
                SkipUntilQuiet();
                if (int r = complain()) return r;
                continue;
            }
            if (block.number == (expected & 0xFF)) {
                long keep = block.size;
                if (size > 0) keep = std::max(0L, std::min(keep, size - written));
                if (keep > 0 && !sink_.Write(block.data, static_cast<std::size_t>(keep))) {
                    return Cancel(TargetNotWritable);
                }
                written += keep;
                total_ += keep;
                ++expected;
                errors = 0;
                started = true;
                eotOnce = false;
                if (keep > 0) sink_.Progress(total_);
                if (!Send(ACK)) return lost();
            } else if (block.number == ((expected - 1) & 0xFF)) {
                // The last block again (our ACK went astray), or before
                // any data a batch header again: acknowledged, not stored.
                if (!Send(ACK)) return lost();
                if (!started && !sendStart()) return LinkLost;
            } else {
                return Cancel(TransferFailed);
            }
            continue;
        }
        if (c == EOT) {
            if (!eotOnce) {
                eotOnce = true;
                if (!Send(NAK)) return lost();
                continue;
            }
            return Send(ACK) ? TransportOk : ClosingHandshakeFailed;
        }
        if (c == CAN) {
            int next = NextByte(timings_.byteGapMs);
            if (next == CAN) return SenderCancelled;
            if (next >= 0) Unread();
            continue;
        }
        // Noise between blocks: ignored, unless it goes on for longer than
        // a block.
        if (++noise > kLongestBlock) {
            noise = 0;
            SkipUntilQuiet();
            if (int r = complain()) return r;
        }
    }
}

int XmodemReceiver::ReceiveHeader(bool afterFile, Block& header) {
    int errors = 0;
    int noise = 0;
    // After a file the line may go quiet for good: every byte of that file
    // is stored, only the goodbye is missing.
    const int lost = afterFile ? ClosingHandshakeFailed : LinkLost;
    const int failed = afterFile ? ClosingHandshakeFailed : TransferFailed;
    if (!Send(CRC_START)) return lost;
    for (;;) {
        int c = NextByte(timings_.startIntervalMs);
        if (c == Stop) return Cancel(TransferAborted);
        if (c == Gone) return lost;
        unsigned char answer = CRC_START;  // after silence: ask again
        if (c == SOH || c == STX) {
            noise = 0;
            int read = ReadBlockBody(c, header);
            if (read == Stop) return Cancel(TransferAborted);
            if (read == Gone) return lost;
            if (read == BlockOk) return header.number == 0 ? TransportOk : Cancel(TransferFailed);
            SkipUntilQuiet();
            answer = NAK;
        } else if (c == EOT && afterFile) {
            // The last file's EOT again: our ACK went astray.
            if (!Send(ACK)) return lost;
            continue;
        } else if (c == CAN) {
            int next = NextByte(timings_.byteGapMs);
            if (next == CAN) return SenderCancelled;
            if (next >= 0) Unread();
            continue;
        } else if (c != Silent) {
            if (++noise <= kLongestBlock) continue;
            noise = 0;
            SkipUntilQuiet();
            answer = NAK;
        }
        if (++errors >= timings_.maxErrors) return Cancel(failed);
        if (!Send(answer)) return lost;
    }
}

int XmodemReceiver::ReceiveFile(long size) {
    crc_ = true;
    total_ = 0;
    int begun = sink_.BeginFile(std::string());
    if (begun != TransportOk) return Cancel(begun);
    int result = ReceiveBody(size, false);
    sink_.EndFile(result == TransportOk || result == ClosingHandshakeFailed);
    return result;
}

int XmodemReceiver::ReceiveBatch() {
    crc_ = true;
    total_ = 0;
    bool afterFile = false;
    for (;;) {
        Block block;
        int result = ReceiveHeader(afterFile, block);
        if (result != TransportOk) return result;
        BatchHeader header;
        if (!ParseBatchHeader(block.data, static_cast<std::size_t>(block.size), header)) return Cancel(TransferFailed);
        if (header.endOfBatch) {
            // The sender's goodbye; a lost ACK here costs it nothing.
            Send(ACK);
            return TransportOk;
        }
        std::string stored;
        if (!StoredFileName(header.name, stored)) return Cancel(FileNameRefused);
        int begun = sink_.BeginFile(stored);
        if (begun != TransportOk) return Cancel(begun);
        if (!Send(ACK)) {
            sink_.EndFile(false);
            return LinkLost;
        }
        result = ReceiveBody(header.size, true);
        sink_.EndFile(result == TransportOk || result == ClosingHandshakeFailed);
        if (result != TransportOk) return result;
        afterFile = true;
    }
}
