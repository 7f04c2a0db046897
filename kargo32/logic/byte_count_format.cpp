#include "byte_count_format.h"

#include <cmath>
#include <vector>

namespace {
// The group sizes of a grouping text; `repeatLast` when it ends in 0 after a
// size, so that the last size goes on to the number's first digit.
std::vector<unsigned> GroupSizes(const std::string& grouping, bool& repeatLast) {
    std::vector<unsigned> sizes;
    repeatLast = false;
    size_t start = 0;
    while (start <= grouping.size()) {
        size_t end = grouping.find(';', start);
        if (end == std::string::npos) end = grouping.size();
        unsigned size = 0;
        for (size_t i = start; i < end; ++i) {
            if (grouping[i] >= '0' && grouping[i] <= '9' && size < 100) size = size * 10 + (grouping[i] - '0');
        }
        if (size == 0) {
            repeatLast = !sizes.empty();
            break;
        }
        sizes.push_back(size);
        start = end + 1;
    }
    return sizes;
}
}  // namespace

std::string FormatGroupedNumber(unsigned long long value, const NumberFormat& format) {
    const std::string digits = std::to_string(value);
    bool repeatLast = false;
    const std::vector<unsigned> sizes = GroupSizes(format.grouping, repeatLast);
    // Cut points from the right, as counts of digits that follow each separator.
    std::vector<size_t> cuts;
    size_t taken = 0;
    for (size_t i = 0; !sizes.empty(); ++i) {
        if (i >= sizes.size() && !repeatLast) break;
        taken += sizes[i < sizes.size() ? i : sizes.size() - 1];
        if (taken >= digits.size()) break;
        cuts.push_back(taken);
    }
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t remaining = digits.size() - i;
        for (size_t cut : cuts) {
            if (cut == remaining && i > 0) text += format.groupSeparator;
        }
        text += digits[i];
    }
    return text;
}

std::string FormatByteCount(double bytes, const NumberFormat& format) {
    constexpr double kKilo = 1024.0, kMega = 1048576.0, kGiga = 1073741824.0;
    constexpr double kMaxWhole = 4294967295.0;  // the whole part is a 32-bit count
    // Less than nothing and no number at all are no bytes; more than the
    // largest whole part of GB shows as that.
    if (!(bytes > 0)) bytes = 0;
    if (bytes > kMaxWhole * kGiga) bytes = kMaxWhole * kGiga;
    double unit = 1;
    const char* unitName = "B";
    if (bytes < kKilo) {
    } else if (bytes < kMega) {
        unit = kKilo;
        unitName = "KB";
    } else if (bytes >= kGiga) {
        unit = kGiga;
        unitName = "GB";
    } else {
        unit = kMega;
        unitName = "MB";
    }
    const double quotient = std::floor(bytes / unit);
    const unsigned long long whole = static_cast<unsigned long long>(quotient < kMaxWhole ? quotient : kMaxWhole);
    const unsigned hundredths = static_cast<unsigned>(std::fmod(std::floor(bytes * 100 / unit), 100.0));
    std::string text = FormatGroupedNumber(whole, format);
    if (hundredths != 0) {
        text += format.decimalSeparator;
        text += static_cast<char>('0' + hundredths / 10);
        text += static_cast<char>('0' + hundredths % 10);
    }
    return text + " " + unitName;
}
