#include "record_stream.h"

#include "wendel32.h"

#include <cstring>

namespace {
// While blocks remain a failed record costs the record only.
int Settled(int result, bool lastBlockRead) {
    return result == kAnswerDone || result == kAnswerLoop || !lastBlockRead ? kAnswerLoop : result;
}
}  // namespace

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
    if (carried_ >= expected) {
        // Bytes put back by a rewind hold the whole take: the rest of them
        // stay carried over, ahead of the buffered bytes.
        taken_ = expected;
        std::memcpy(replay_, record_, static_cast<std::size_t>(taken_));
        replay_[taken_] = 0;
        takeBytes_ = replay_;
        carried_ -= taken_;
        std::memmove(record_, record_ + taken_, static_cast<std::size_t>(carried_));
        return Settled(framing.Take(*this, replay_, taken_), lastBlockRead);
    }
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
    takeBytes_ = record_;
    return Settled(framing.Take(*this, record_, taken_), lastBlockRead);
}

void RecordStream::Rewind(int count) {
    if (count <= 0) return;
    if (count > taken_) count = taken_;
    if (count <= takenFromArea_) {
        read_ -= count;
        takenFromArea_ -= count;
    } else {
        // The bytes that did not come from the buffer go back in front of
        // the carried-over part.
        int fromRecord = count - takenFromArea_;
        const unsigned char* from = takeBytes_ + taken_ - count;
        if (takeBytes_ == record_) {
            std::memmove(record_, from, static_cast<std::size_t>(fromRecord));
        } else {
            std::memmove(record_ + fromRecord, record_, static_cast<std::size_t>(carried_));
            std::memcpy(record_, from, static_cast<std::size_t>(fromRecord));
        }
        carried_ += fromRecord;
        read_ -= takenFromArea_;
        takenFromArea_ = 0;
    }
    taken_ -= count;
}
