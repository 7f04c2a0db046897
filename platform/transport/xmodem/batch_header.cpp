/*
 * Reads the name and size from a batch's block 0, and reduces an offered name to one that can be
 * stored in a folder. The two steps are separate: parsing keeps the name as sent, and
 * StoredFileName then decides whether it is acceptable.
 */
#include "batch_header.h"

#include <cctype>
#include <cstring>

bool ParseBatchHeader(const unsigned char* data, std::size_t count, BatchHeader& header) {
    const void* nul = std::memchr(data, 0, count);
    if (!nul) return false;
    std::size_t nameLength = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - data);
    header = BatchHeader();
    header.name.assign(reinterpret_cast<const char*>(data), nameLength);
    header.endOfBatch = header.name.empty();
    // The size: decimal digits right after the NUL. A size beyond 2^31 - 1
    // is no size we can cut to: treated as none.
    long long size = 0;
    // "a.bin", NUL, "1234 7" gives size 1234, as the space stops the loop. With no digit the size
    // stays -1.
    std::size_t i = nameLength + 1;
    bool digits = false;
    for (; i < count && std::isdigit(data[i]); ++i) {
        digits = true;
        size = size * 10 + (data[i] - '0');
        // Checking after each digit keeps `size` far from overflow; the header still counts as
        // valid, with size -1.
        if (size > 0x7FFFFFFFLL) return true;
    }
    if (digits) header.size = static_cast<long>(size);
    return true;
}

namespace {
// `b` must be upper case, because only `a` is converted.
bool SameLetters(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

// Windows opens these names as devices in any folder, whatever follows the
// first point.
bool IsDeviceName(const std::string& name) {
    // "aux .txt" is cut to "aux " and then to "aux", so it matches. "COM10" has five characters
    // and passes.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices) {
        if (SameLetters(base, device)) return true;
    }
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9') {
        std::string stem = base.substr(0, 3);
        return SameLetters(stem, "COM") || SameLetters(stem, "LPT");
    }
    return false;
}
}  // namespace

bool StoredFileName(const std::string& offered, std::string& stored) {
    std::size_t separator = offered.find_last_of("/\\");
    std::string last = separator == std::string::npos ? offered : offered.substr(separator + 1);
    if (last.empty() || last == "." || last == ".." || last.find(':') != std::string::npos || IsDeviceName(last)) {
        // `stored` is left untouched on refusal.
        return false;
    }
    stored = last;
    return true;
}
