#include "raw_file.h"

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
    return true;
}

std::size_t RawFile::Read(void* buffer, std::size_t count) {
    if (!file_ || count == 0) return 0;
    return std::fread(buffer, 1, count, file_);
}

int RawFile::ReadByte() {
    if (!file_) return -1;
    int c = std::getc(file_);
    return c == EOF ? -1 : c;
}

int64_t RawFile::Tell() const { return file_ ? Position(file_) : -1; }

bool RawFile::Seek(int64_t position) {
    if (!file_ || position < 0) return false;
    return SeekTo(file_, position, SEEK_SET) == 0;
}
