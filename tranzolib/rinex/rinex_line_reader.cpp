/*
 * Reads lines through a block buffer while counting byte offsets itself. ReadLine takes bytes from
 * the buffer and calls Fill when it runs out; Seek moves within the buffer when it can. The file's
 * own position stays at the end of the buffered block, so next_, filled_ and position_ must change
 * together.
 */
#include "rinex_line_reader.h"

#include <cstring>

RinexLineReader::RinexLineReader(const char* path) {
    if (!file_.open(path, std::ios::in | std::ios::binary)) return;
    std::streampos end = file_.pubseekoff(0, std::ios::end, std::ios::in);
    length_ = end == std::streampos(-1) ? 0 : static_cast<long>(end);
    file_.pubseekpos(0, std::ios::in);
    buffer_.reset(new char[kBufferSize]);
}

bool RinexLineReader::Fill() {
    next_ = 0;
    const std::streamsize read = file_.sgetn(buffer_.get(), kBufferSize);
    filled_ = read > 0 ? static_cast<int>(read) : 0;
    return filled_ > 0;
}

bool RinexLineReader::ReadLine(char* buf, int size) {
    int n = 0;
    bool any = false;
    if (file_.is_open()) {
        for (;;) {
            if (next_ == filled_ && !Fill()) {
                atEnd_ = true;
                break;
            }
            const char* from = buffer_.get() + next_;
            const int available = filled_ - next_;
            const char* newline = static_cast<const char*>(std::memchr(from, '\n', available));
            const int taken = newline ? static_cast<int>(newline - from) : available;
            // Limits the copy, not the consumption: with size 10, n 7 and taken 5, two bytes are
            // kept but all five are skipped.
            const int kept = taken < size - 1 - n ? taken : (size - 1 - n > 0 ? size - 1 - n : 0);
            std::memcpy(buf + n, from, static_cast<std::size_t>(kept));
            n += kept;
            const int consumed = newline ? taken + 1 : taken;
            next_ += consumed;
            position_ += consumed;
            any = true;
            if (newline) break;
        }
    }
    if (size > 0) buf[n] = '\0';
    // Done after the whole line is joined, so a CR and LF split between two blocks are handled
    // too.
    if (n > 0 && buf[n - 1] == '\r') buf[--n] = '\0';
    return any;
}

bool RinexLineReader::ReadFirstLine(char* buf, int size) {
    long position = Tell();
    bool read = Seek(0) && ReadLine(buf, size);
    // Going back through Seek also clears the end-of-file state.
    if (position >= 0) Seek(position);
    return read;
}

long RinexLineReader::Tell() {
    return file_.is_open() ? position_ : -1;
}

bool RinexLineReader::Seek(long offset) {
    if (!file_.is_open() || offset < 0 || offset > Length()) return false;
    atEnd_ = false;
    // Inside the buffer: no system call.
    const long bufferStart = position_ - next_;
    // At position_ 70000 with next_ 4464 the buffer starts at 65536, so offset 66000 gives next_
    // 464.
    if (offset >= bufferStart && offset <= bufferStart + filled_) {
        next_ = static_cast<int>(offset - bufferStart);
        position_ = offset;
        return true;
    }
    if (file_.pubseekpos(offset, std::ios::in) == std::streampos(-1)) return false;
    // Equal values mark the buffer as used up, which makes the next ReadLine call Fill.
    next_ = filled_ = 0;
    position_ = offset;
    return true;
}

long RinexLineReader::Length() { return length_; }
