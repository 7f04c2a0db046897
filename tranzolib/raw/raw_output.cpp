/*
 * Decides whether an output path may be written, then carries the writing itself.
 * ApplyOverwriteRule opens nothing and has to be asked before Create, which truncates an existing
 * file at once. A write error stays in failed_ until the next open, so the result of Close also
 * covers the earlier Write and Print calls.
 */
#include "raw_output.h"

#include <cstdarg>
#include <sys/stat.h>

#include "engine_message_id.h"
#include "rinex_base.h"

bool OutputFileExists(const char* path) {
    if (!path || !*path) return false;
#ifdef _WIN32
    // The 64-bit form also answers for files above 2 GB.
    struct _stat64 status;
    return _stat64(path, &status) == 0;
#else
    struct stat status;
    return stat(path, &status) == 0;
#endif
}

int ApplyOverwriteRule(const char* path, int mode, OverwriteQuestion* question) {
    if (mode == kOverwriteAlways || !OutputFileExists(path)) return 0;
    // A missing question counts as No, and a mode that is neither always nor ask keeps the
    // existing file.
    if (mode == kOverwriteAsk && question && question->ConfirmReplace(path)) return 0;
    return kMsgFileExists;
}

RawOutputFile::~RawOutputFile() {
    if (file_) std::fclose(file_);
}

bool RawOutputFile::Create(const char* path, bool textMode) {
    if (file_ || !path) return false;
    file_ = std::fopen(path, textMode ? "w" : "wb");
    failed_ = false;
    return file_ != nullptr;
}

bool RawOutputFile::OpenForAppend(const char* path) {
    if (file_ || !path) return false;
    // "r+b" never creates the file; "ab" would, and would ignore seeks.
    file_ = std::fopen(path, "r+b");
    failed_ = false;
    if (!file_) return false;
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

bool RawOutputFile::Write(const void* bytes, std::size_t count) {
    if (!file_) return false;
    if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
    return !failed_;
}

bool RawOutputFile::Print(const char* format, ...) {
    if (!file_) return false;
    va_list args;
    va_start(args, format);
    if (std::vfprintf(file_, format, args) < 0) failed_ = true;
    va_end(args);
    return !failed_;
}

bool RawOutputFile::Close() {
    if (!file_) return !failed_;
    // fclose writes out what is still buffered, so a full disk may show only here. The destructor
    // discards this result, so a caller that needs it has to call Close.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}
