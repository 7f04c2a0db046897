/*
 * Cuts a byte stream that arrives in blocks into pieces of the length last set in `expected`.
 * Append puts a block behind the unread bytes; Next takes one piece and hands it to framing.Take,
 * which can set the next length or give bytes back through Rewind. A tail too short for a piece
 * waits in record_, counted by carried_, which empties area_ for the next block.
 */
#include "record_stream.h"

#include "wendel32.h"

#include <cstring>

void RecordStream::Reset(int firstLength) {
    read_ = end_ = carried_ = taken_ = takenFromArea_ = 0;
    exhausted_ = false;
    expected = firstLength;
}

bool RecordStream::Append(const unsigned char* data, int size) {
    if (size < 0 || size > kRecordStreamCapacity - end_) return false;
    std::memcpy(area_ + end_, data, static_cast<std::size_t>(size));
    end_ += size;
    return true;
}

int RecordStream::Next(RecordFraming& framing, bool lastBlockRead) {
    exhausted_ = false;
    taken_ = takenFromArea_ = 0;
    if (expected < 1 || expected > kStreamRecordCapacity) expected = 1;
    int needed = expected - carried_;
    int available = end_ - read_;
    if (available <= 0 || available < needed) {
        // Too few bytes: they wait in front of the next block group.
        if (available > 0) std::memcpy(record_ + carried_, area_ + read_, static_cast<std::size_t>(available));
        carried_ += available > 0 ? available : 0;
        read_ = end_ = 0;
        exhausted_ = true;
        return kAnswerLoop;
    }
    std::memcpy(record_ + carried_, area_ + read_, static_cast<std::size_t>(needed));
    read_ += needed;
    taken_ = expected;
    takenFromArea_ = needed;
    carried_ = 0;
    record_[taken_] = 0;
    int result = framing.Take(*this, record_, taken_);
    // Before the last block is read, even an error answer becomes kAnswerLoop, so the caller
    // carries on with the stream.
    if (result == kAnswerDone || result == kAnswerLoop || !lastBlockRead) return kAnswerLoop;
    return result;
}

void RecordStream::Rewind(int count) {
    if (count <= 0) return;
    if (count > taken_) count = taken_;
    if (count <= takenFromArea_) {
        read_ -= count;
        takenFromArea_ -= count;
    } else {
        // Part of the bytes came from the carried-over part: they become the
        // carried-over part again, ahead of the buffered bytes.
        int fromRecord = count - takenFromArea_;
        // With taken_ 5, takenFromArea_ 1 and count 3, two bytes move from record_[2] to the front
        // and one becomes unread in area_ again.
        std::memmove(record_, record_ + taken_ - count, static_cast<std::size_t>(fromRecord));
        carried_ = fromRecord;
        read_ -= takenFromArea_;
        takenFromArea_ = 0;
    }
    taken_ -= count;
}
