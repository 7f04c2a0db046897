#include "path_compression.h"

std::string CompressPath(const std::string& path, int available, const std::function<int(const std::string&)>& widthOf) {
    if (widthOf(path) <= available) return path;
    const std::string head = path.substr(0, 3) + "...";
    // The tails from each backslash after the drive part, longest first.
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
        std::string candidate = head + path.substr(at);
        if (widthOf(candidate) <= available) return candidate;
    }
    return head;
}
