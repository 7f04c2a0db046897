#include "rinex_line_reader.h"

RinexLineReader::RinexLineReader(const char* path) {
    if (!file_.open(path, std::ios::in | std::ios::binary)) return;
    std::streampos end = file_.pubseekoff(0, std::ios::end, std::ios::in);
    length_ = end == std::streampos(-1) ? 0 : static_cast<long>(end);
    file_.pubseekpos(0, std::ios::in);
}

bool RinexLineReader::ReadLine(char* buf, int size) {
    int n = 0;
    bool any = false;
    if (file_.is_open()) {
        for (;;) {
            int c = file_.sbumpc();
            if (c == std::char_traits<char>::eof()) {
                atEnd_ = true;
                break;
            }
            ++position_;
            any = true;
            if (c == '\n') break;
            if (n < size - 1) buf[n++] = static_cast<char>(c);
        }
    }
    if (size > 0) buf[n] = '\0';
    if (n > 0 && buf[n - 1] == '\r') buf[--n] = '\0';
    return any;
}

bool RinexLineReader::ReadFirstLine(char* buf, int size) {
    long position = Tell();
    bool read = Seek(0) && ReadLine(buf, size);
    if (position >= 0) Seek(position);
    return read;
}

long RinexLineReader::Tell() {
    return file_.is_open() ? position_ : -1;
}

bool RinexLineReader::Seek(long offset) {
    if (!file_.is_open() || offset < 0 || offset > Length()) return false;
    atEnd_ = false;
    if (file_.pubseekpos(offset, std::ios::in) == std::streampos(-1)) return false;
    position_ = offset;
    return true;
}

long RinexLineReader::Length() { return length_; }
