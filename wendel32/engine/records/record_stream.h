#pragma once
// The stream buffer of the record-stream receivers: the data bytes of the
// block groups as they arrive, cut into records one call at a time. A
// record that runs past the bytes at hand is carried over and completed
// from the next group. What a record is (its type or tag and its length)
// is the framing's business: the block-protocol and YMODEM receivers frame
// by a type byte, the file-system receivers by a 4-byte tag.
#include <cstdint>

// Data bytes of five 512-byte blocks plus one carried-over record fit with
// room to spare.
constexpr int kRecordStreamCapacity = 4050;
// The longest record any framing asks for (bytes, NUL not included).
constexpr int kStreamRecordCapacity = 2350;

class RecordStream;

// Says what the bytes just taken are and how many to take next.
class RecordFraming {
public:
    virtual ~RecordFraming() = default;
    // `length` (= the stream's `expected` when asked) bytes, NUL-terminated.
    // Sets the stream's `expected` for the next take (1..kStreamRecordCapacity)
    // and returns 0 or 1 to go on, or the failure code of a decoded record.
    virtual int Take(RecordStream& stream, const unsigned char* bytes, int length) = 0;
};

class RecordStream {
public:
    // A session starts: nothing buffered, nothing carried over, the first
    // take of `firstLength` bytes.
    void Reset(int firstLength);

    // Where block data are appended (BlockTransfer::AnalyzeBlock takes these).
    unsigned char* Area() { return area_; }
    int Capacity() const { return kRecordStreamCapacity; }
    int& End() { return end_; }
    // Appends `size` bytes; false when they do not fit.
    bool Append(const unsigned char* data, int size);
    // Bytes buffered and not yet taken (the carried-over part not counted).
    int Buffered() const { return end_ - read_; }
    int Carried() const { return carried_; }
    // Where the next take starts in the buffered bytes.
    int ReadIndex() const { return read_; }

    // One take per call: 1 when a record (or a type, count or tag) was taken
    // and handed to the framing, or when the buffered bytes ran out (then
    // Exhausted() is true, the bytes at hand are carried over and the
    // buffer is empty for the next group); a failure code from the framing
    // only when `lastBlockRead`: while blocks remain, a failed record costs
    // the record and the stream goes on.
    int Next(RecordFraming& framing, bool lastBlockRead);
    bool Exhausted() const { return exhausted_; }

    // Bytes the framing wants next, 1..kStreamRecordCapacity.
    int expected = 1;
    // Puts the last `count` bytes of the current take back in front of the
    // stream (a type byte that turned out not to be one, a tag window moved
    // on by one byte). At most the length of the current take.
    void Rewind(int count);

private:
    unsigned char area_[kRecordStreamCapacity] = {};
    int read_ = 0;
    int end_ = 0;
    // The record being assembled: its carried-over part, then the rest.
    unsigned char record_[kStreamRecordCapacity + 1] = {};
    int carried_ = 0;
    // A take made wholly of bytes put back by a rewind.
    unsigned char replay_[kStreamRecordCapacity + 1] = {};
    const unsigned char* takeBytes_ = record_;  // where the current take lies
    int taken_ = 0;           // length of the current take
    int takenFromArea_ = 0;   // of which came from the buffer
    bool exhausted_ = false;
};
