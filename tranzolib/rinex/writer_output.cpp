#include "writer_output.h"

#include <sys/stat.h>

#include "engine_message_id.h"

namespace {
// Larger than the stdio default: the observation writer streams a day of
// epochs through it.
constexpr std::size_t kOutputBuffer = 1 << 16;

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
    std::setvbuf(file_, nullptr, _IOFBF, kOutputBuffer);
    return kMsgOk;
}

int WriterOutput::OpenForAppend(const char* path, int openCode) {
    Close();
    failed_ = false;
    if (!path || !*path) return openCode;
    // "r+b" never creates the file; "ab" would, and would ignore seeks.
    file_ = std::fopen(path, "r+b");
    if (!file_) return openCode;
    std::setvbuf(file_, nullptr, _IOFBF, kOutputBuffer);
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        std::fclose(file_);
        file_ = nullptr;
        return openCode;
    }
    return kMsgOk;
}

bool WriterOutput::Bytes(const void* bytes, std::size_t count) {
    if (!file_ || failed_) return false;
    if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
    return !failed_;
}

bool WriterOutput::Line(const char* text, int length) {
    if (!file_ || failed_) return false;
    if ((length > 0 && std::fwrite(text, 1, static_cast<std::size_t>(length), file_) !=
                           static_cast<std::size_t>(length)) ||
        std::fwrite("\r\n", 1, 2, file_) != 2)
        failed_ = true;
    return !failed_;
}

bool WriterOutput::Write(const void* bytes, std::size_t count) {
    if (!file_ || failed_) return false;
    if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
    return !failed_;
}

bool WriterOutput::RewriteAt(int64_t offset, const char* text, int length) {
    if (!file_ || failed_ || offset < 0 || offset > 0x7fffffff) return false;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fwrite(text, 1, static_cast<std::size_t>(length), file_) != static_cast<std::size_t>(length) ||
        std::fseek(file_, 0, SEEK_END) != 0)
        failed_ = true;
    return !failed_;
}

bool WriterOutput::Close() {
    if (!file_) return !failed_;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}
