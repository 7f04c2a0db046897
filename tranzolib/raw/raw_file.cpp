/*
 * Serves a binary file through one block buffer and counts positions itself. Read and ReadByte
 * take bytes from the buffer and call Fill when it runs out, while Seek either moves inside the
 * buffer or drops it. They rely on the logical position being bufferStart_ plus next_, and on the
 * stream standing at bufferStart_ plus filled_.
 */
#include "raw_file.h"

#include <cstring>

namespace {

int SeekTo(std::FILE* file, int64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, offset, origin);
#else
    return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

int64_t Position(std::FILE* file) {
#ifdef _WIN32
    return _ftelli64(file);
#else
    return static_cast<int64_t>(ftello(file));
#endif
}

}  // namespace

RawFile::~RawFile() {
    if (file_) std::fclose(file_);
}

bool RawFile::Open(const char* path) {
    if (file_ || !path) return false;
    file_ = std::fopen(path, "rb");
    if (!file_) return false;
    if (SeekTo(file_, 0, SEEK_END) == 0) length_ = Position(file_);
    if (SeekTo(file_, 0, SEEK_SET) != 0) length_ = -1;
    // The reader's own buffer is the only one.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_.reset(new unsigned char[kBufferSize]);
    bufferStart_ = 0;
    next_ = filled_ = 0;
    return true;
}

bool RawFile::Fill() {
    // The used-up block moves the start on by its own length, so a full first block puts the
    // second at 65536.
    bufferStart_ += static_cast<int64_t>(filled_);
    next_ = 0;
    filled_ = std::fread(buffer_.get(), 1, kBufferSize, file_);
    return filled_ > 0;
}

std::size_t RawFile::Read(void* buffer, std::size_t count) {
    if (!file_ || count == 0) return 0;
    unsigned char* to = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // A request may span blocks: with 10 bytes left and 129 wanted, the first pass copies 10
        // and the next up to 119.
        if (next_ == filled_ && !Fill()) break;
        std::size_t part = filled_ - next_;
        if (part > count - done) part = count - done;
        std::memcpy(to + done, buffer_.get() + next_, part);
        next_ += part;
        done += part;
    }
    return done;
}

int RawFile::ReadByte() {
    if (!file_) return -1;
    if (next_ == filled_ && !Fill()) return -1;
    return buffer_[next_++];
}

int64_t RawFile::Tell() const { return file_ ? bufferStart_ + static_cast<int64_t>(next_) : -1; }

bool RawFile::Seek(int64_t position) {
    if (!file_ || position < 0) return false;
    // Inside the buffer: no runtime call.
    if (position >= bufferStart_ && position <= bufferStart_ + static_cast<int64_t>(filled_)) {
        // The position just past the last buffered byte also lands here; next_ then equals filled_
        // and the following read refills.
        next_ = static_cast<std::size_t>(position - bufferStart_);
        return true;
    }
    if (SeekTo(file_, position, SEEK_SET) != 0) return false;
    bufferStart_ = position;
    next_ = filled_ = 0;
    return true;
}
