#include "writer_output.h"

#include <sys/stat.h>

#include <cstring>

#include "engine_message_id.h"

namespace {
// Also true for a file that exists but cannot be read (locked, no rights):
// such a file is never replaced without the question.
bool FileExists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}
}  // namespace

int WriterOutput::Open(const char* path, int overwriteMode, WriterHost& host, ReplaceQuestion who,
                       int openCode) {
    Close();
    failed_ = false;
    if (!path || !*path) return openCode;
    if (FileExists(path)) {
        if (overwriteMode == kOverwriteNever) return kMsgFileExists;
        if (overwriteMode == kOverwriteAsk && !host.ConfirmReplace(path, who)) return kMsgFileExists;
    }
    // Binary: the CR LF line ends are written here, so that byte 82 x k
    // begins header line k on every build.
    file_ = std::fopen(path, "wb");
    if (!file_) return openCode;
    // The writer's own buffer is the only one.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_) buffer_.reset(new char[kBufferSize]);
    return kMsgOk;
}

int WriterOutput::OpenForAppend(const char* path, int openCode) {
    Close();
    failed_ = false;
    if (!path || !*path) return openCode;
    // "r+b" never creates the file; "ab" would, and would ignore seeks.
    file_ = std::fopen(path, "r+b");
    if (!file_) return openCode;
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_) buffer_.reset(new char[kBufferSize]);
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        std::fclose(file_);
        file_ = nullptr;
        return openCode;
    }
    return kMsgOk;
}

bool WriterOutput::Append(const void* bytes, std::size_t count) {
    if (!file_ || failed_) return false;
    const char* from = static_cast<const char*>(bytes);
    while (count > 0) {
        if (buffered_ == kBufferSize && !Flush()) return false;
        std::size_t part = kBufferSize - buffered_;
        if (part > count) part = count;
        std::memcpy(buffer_.get() + buffered_, from, part);
        buffered_ += part;
        from += part;
        count -= part;
    }
    return true;
}

bool WriterOutput::Flush() {
    if (!file_ || failed_) return false;
    if (buffered_ > 0 && std::fwrite(buffer_.get(), 1, buffered_, file_) != buffered_) failed_ = true;
    buffered_ = 0;
    return !failed_;
}

bool WriterOutput::Bytes(const void* bytes, std::size_t count) { return Append(bytes, count); }

bool WriterOutput::Line(const char* text, int length) {
    if (length > 0 && !Append(text, static_cast<std::size_t>(length))) return false;
    return Append("\r\n", 2);
}

bool WriterOutput::Write(const void* bytes, std::size_t count) { return Append(bytes, count); }

bool WriterOutput::RewriteAt(int64_t offset, const char* text, int length) {
    if (!file_ || failed_ || offset < 0 || offset > 0x7fffffff) return false;
    if (!Flush() || std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fwrite(text, 1, static_cast<std::size_t>(length), file_) != static_cast<std::size_t>(length) ||
        std::fseek(file_, 0, SEEK_END) != 0)
        failed_ = true;
    return !failed_;
}

bool WriterOutput::Close() {
    if (!file_) return !failed_;
    Flush();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    buffered_ = 0;
    return !failed_;
}
