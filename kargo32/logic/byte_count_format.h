#pragma once
// Byte counts as the panes show them: sizes with digit grouping, and the
// free space of a medium in B, KB, MB or GB with two decimals. The user's
// number format is read by the caller (the program from the locale) and
// handed in, so that the rules stay free of the system.
#include <string>

// The parts of the user's number format that byte counts use.
struct NumberFormat {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    // Digit group sizes from the right as the locale writes them: "3;0" groups
    // of 3 throughout, "3;2;0" a group of 3 then groups of 2, "3" one group of
    // 3 only; "" or "0" no grouping. A final 0 repeats the size before it.
    std::string grouping = "3;0";
};

// A whole number with digit grouping, no fraction: 1234567 gives "1,234,567".
std::string FormatGroupedNumber(unsigned long long value, const NumberFormat& format);

// A count of bytes (0 up to 4294967295 GB; less reads as 0, more as that) in
// the largest unit below it: under 1024 "B", under 1 MB "KB", under 1 GB "MB",
// else "GB"; the whole part grouped, the hundredths truncated and shown only
// when not 0: 512 gives "512 B", 1536 "1.50 KB", 2097152 "2 MB".
std::string FormatByteCount(double bytes, const NumberFormat& format);
