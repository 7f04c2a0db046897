#pragma once
// A raw input file opened read-only in binary mode, with 64-bit positions
// (files above 2 GB stay addressable on every build). The readers of the
// B-, E-, S- and Ion-files use it as their cursor.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Opens an existing file for reading; false when it cannot be opened.
    bool Open(const char* path);
    bool IsOpen() const { return file_ != nullptr; }

    // Reads up to `count` bytes; returns how many were read (short at the end).
    std::size_t Read(void* buffer, std::size_t count);
    // Next byte (0..255), or -1 at the end.
    int ReadByte();

    // Byte position from the start of the file (>= 0), or -1 when unknown.
    int64_t Tell() const;
    // Moves to `position` bytes from the start; false on failure. Does not
    // check the length: see Length.
    bool Seek(int64_t position);
    // Length in bytes at opening, or -1 when unknown.
    int64_t Length() const { return length_; }

private:
    // Refills the buffer at the file's position; false at the end.
    bool Fill();

    // Records are taken from a buffer of the reader's own, filled in large
    // blocks, and the position is counted here: a runtime call per record,
    // and a position query per epoch, would each cost a lock or a system
    // call.
    static constexpr std::size_t kBufferSize = 1 << 16;

    std::FILE* file_ = nullptr;
    int64_t length_ = -1;
    std::unique_ptr<unsigned char[]> buffer_;
    int64_t bufferStart_ = 0;  // file position of buffer_[0]
    std::size_t next_ = 0;     // next unread byte of the buffer
    std::size_t filled_ = 0;   // bytes in the buffer
};
