#pragma once
// A 'U' raw file is made of 512-byte blocks, each beginning with a 4-byte
// block header; the other 508 bytes of every block are the record stream.
// The filter takes the file's bytes in order, in pieces of any size (as read
// from a plain file or gathered from a memory image's chain), and keeps the
// stream bytes.
#include <cstdint>

constexpr int kUBlockBytes = 512;
constexpr int kUBlockHeaderBytes = 4;
constexpr int kUBlockDataBytes = kUBlockBytes - kUBlockHeaderBytes;

class UBlockHeaderFilter {
public:
    // Copies the stream bytes of the next `size` file bytes to `out` (room
    // for `size` bytes); returns how many were kept.
    int Filter(const unsigned char* in, int size, unsigned char* out);
    void Reset() { position_ = 0; }
    // File bytes passed through so far.
    int64_t Position() const { return position_; }

private:
    int64_t position_ = 0;
};
