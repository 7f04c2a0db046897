#pragma once
// The memory-read requests served from a memory-image dump file in local
// mode: a 150-byte header, then the receiver's memory (memory byte b at file
// offset 150 + b). Every read is bounded by the file: a read that comes back
// short is a failure, never unchecked data.
#include "memory_read_protocol.h"

#include <cstdint>
#include <cstdio>

// The header's almanac word address (32-bit little-endian).
constexpr int kMemoryImageAlmanacAddressOffset = 62;
// Sessions counted in an image at most; a larger count is not an image.
constexpr int kMemoryImageSessionsMax = 100;

class MemoryImage {
public:
    MemoryImage() = default;
    ~MemoryImage() { Close(); }
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    // Opens the dump file: 0, or 37 when it cannot be opened or is shorter
    // than its header.
    int Open(const char* path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    // The 150 header bytes and the file's size (bytes) of the open dump.
    const unsigned char* Header() const { return header_; }
    int64_t FileBytes() const { return size_; }

    // `wordCount` words from `wordAddress` into `to`: 0, or 21 when the file
    // ends first (37 without a file).
    int ReadWords(uint32_t wordAddress, uint32_t wordCount, unsigned char* to);
    // The big-endian word at memory word 9 plus 1; -2 when it is above 100
    // or cannot be read.
    int SessionCount();
    // The 80 bytes of directory record `session` (file offset 170 + 80 x
    // session): 0, 21 (short) or 37.
    int DirectoryRecord(int session, unsigned char record[kDirectoryRecordBytes]);
    // The almanac area (2,242 bytes at the header's almanac word address):
    // 0, 21 (short) or 37.
    int AlmanacArea(unsigned char area[kAlmanacDataBytes + 2]);

private:
    int ReadAt(int64_t offset, int64_t count, unsigned char* to);

    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    unsigned char header_[kMemoryImageHeaderBytes] = {};
};
