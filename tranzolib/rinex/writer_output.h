#pragma once
// The output file of a writer: the one overwrite-and-open procedure that
// every writer of the library follows, then lines written with CR LF line
// ends (the same bytes on every build) and positioned rewrites of header
// lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "rinex_base.h"
#include "writer_host.h"

class WriterOutput {
public:
    WriterOutput() = default;
    ~WriterOutput() { Close(); }
    WriterOutput(const WriterOutput&) = delete;
    WriterOutput& operator=(const WriterOutput&) = delete;

    // The overwrite procedure: when `path` exists, mode kOverwriteNever, or
    // kOverwriteAsk answered No through `host`, gives 723 and leaves the
    // file untouched; kOverwriteAlways (or Yes) replaces it. Then creates the
    // file: `openCode` (the writer's own, e.g. 708) when that fails, else 0.
    int Open(const char* path, int overwriteMode, WriterHost& host, ReplaceQuestion who,
             int openCode);

    // Opens the existing file `path` for writing at its end, without the
    // overwrite question (a second part of one job adds to what its first
    // part wrote): `openCode` when it cannot, else 0. Never creates a file.
    int OpenForAppend(const char* path, int openCode);

    bool IsOpen() const { return file_ != nullptr; }
    // Writes `count` bytes as they are; false on a write error (then every
    // later write fails too).
    bool Bytes(const void* bytes, std::size_t count);
    // Writes `length` characters and CR LF; false on a write error (then
    // every later write fails too).
    bool Line(const char* text, int length);
    // Writes `count` bytes as they are (binary records); false on a write
    // error (then every later write fails too).
    bool Write(const void* bytes, std::size_t count);
    // Overwrites `length` characters at byte `offset` (a line written
    // before) and moves back to the end; false on failure.
    bool RewriteAt(int64_t offset, const char* text, int length);
    // Flushes and closes; false when a write failed or the close did.
    bool Close();
    bool Failed() const { return failed_; }

private:
    // Appends to the buffer, writing it out whenever it is full.
    bool Append(const void* bytes, std::size_t count);
    // Writes the buffered bytes to the file; false on a write error.
    bool Flush();

    std::FILE* file_ = nullptr;
    // Lines and records are collected here and reach the file in blocks of
    // kBufferSize bytes: one runtime call per block instead of two per line
    // (each of which takes the stream's lock).
    static constexpr std::size_t kBufferSize = 1 << 16;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    bool failed_ = false;
};
