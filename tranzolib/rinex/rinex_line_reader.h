#pragma once
// A RINEX text file read line by line. LF and CR LF line ends read alike;
// a last line without a line end counts. Opened read-only in binary mode so
// that positions are byte offsets (the readers store and seek to them).
#include <fstream>
#include <memory>

class RinexLineReader {
public:
    // Opens `path` for reading; the file is never created.
    explicit RinexLineReader(const char* path);
    RinexLineReader(const RinexLineReader&) = delete;
    RinexLineReader& operator=(const RinexLineReader&) = delete;

    bool IsOpen() const { return file_.is_open(); }

    // Reads the next line into buf (at most size - 1 characters, NUL-
    // terminated, a trailing CR removed). The rest of a longer line is
    // dropped, so the next read starts at the next line. False, with an empty
    // buf, when nothing is left to read (or the file is not open).
    bool ReadLine(char* buf, int size);

    // The file's first line, read with ReadLine; the read position is kept.
    bool ReadFirstLine(char* buf, int size);

    // Byte offset of the next read, or -1 when the file is not open.
    long Tell();
    // Moves to a byte offset (and clears the end-of-file state); false when
    // the file is not open or the offset is outside the file.
    bool Seek(long offset);
    // File length in bytes; 0 when the file is not open.
    long Length();
    // True after a read has met the end of the file (cleared by Seek).
    bool AtEnd() const { return atEnd_; }

private:
    // Refills the buffer from the file; false at the end of the file.
    bool Fill();

    // Bytes are taken from a buffer of the reader's own, filled in large
    // blocks: a line is found with one search instead of a stream call per
    // character, and the file is read in few system calls.
    static constexpr int kBufferSize = 1 << 16;

    std::filebuf file_;
    std::unique_ptr<char[]> buffer_;
    int next_ = 0;   // next unread byte of the buffer
    int filled_ = 0;  // bytes in the buffer
    long length_ = 0;  // measured once at opening
    // Byte offset of the next read, counted as bytes are taken: asking the
    // stream would cost a system call per line.
    long position_ = 0;
    bool atEnd_ = false;
};
