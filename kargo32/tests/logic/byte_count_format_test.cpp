// Sizes and free space as the panes show them, in a given number format.
#include "byte_count_format.h"

#include <gtest/gtest.h>

#include <limits>

// The unit is the largest one that the count reaches, with GB as the last: 2,048 GB stays in GB.
// Hundredths are cut off and not rounded, so 1,048,575 bytes, which are 1,023.999 KB, never read
// as 1,024.00 KB. Exact multiples and plain bytes show no decimals.
TEST(ByteCountFormat, ShowsTheLargestUnitBelowTheCountWithTruncatedHundredths) {
    const NumberFormat english;  // "," groups of 3, "." decimals
    NumberFormat german;
    german.groupSeparator = ".";
    german.decimalSeparator = ",";
    struct Case {
        double bytes;
        const NumberFormat& format;
        const char* text;
    };
    const Case cases[] = {
        {512, english, "512 B"},
        {1536, english, "1.50 KB"},
        {2097152, english, "2 MB"},
        {1023, english, "1,023 B"},
        {1048575, english, "1,023.99 KB"},
        {0, english, "0 B"},
        {1024, english, "1 KB"},
        {1048576, english, "1 MB"},
        {1073741823, english, "1,023.99 MB"},
        {1073741824, english, "1 GB"},
        {1073741824.0 * 5.5, english, "5.50 GB"},
        {1073741824.0 * 2048 + 1073741824.0 * 0.019, english, "2,048.01 GB"},
        {1536, german, "1,50 KB"},
        {1073741824.0 * 1234.5, german, "1.234,50 GB"},
        // What no medium reports: nothing below 0, and the largest whole part.
        {-5, english, "0 B"},
        {std::numeric_limits<double>::quiet_NaN(), english, "0 B"},
        {std::numeric_limits<double>::infinity(), english, "4,294,967,295 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatByteCount(c.bytes, c.format), c.text) << c.bytes;
}

// Group sizes are read from the right, and a closing 0 repeats the size before it. "3;2;0" cuts
// 123456789 into 789, 56, 34 and 12, while "3;2" stops after 56 and leaves 1234 whole. An empty
// text or a lone 0 groups nothing.
TEST(ByteCountFormat, GroupsDigitsAsTheLocaleDescribes) {
    struct Case {
        const char* grouping;
        unsigned long long value;
        const char* text;
    };
    const Case cases[] = {
        {"3;0", 0, "0"},
        {"3;0", 999, "999"},
        {"3;0", 1000, "1,000"},
        {"3;0", 1234567, "1,234,567"},
        {"3;0", 18446744073709551615ull, "18,446,744,073,709,551,615"},
        {"3", 1234567, "1234,567"},
        {"3;2;0", 123456789, "12,34,56,789"},
        {"3;2", 123456789, "1234,56,789"},
        {"", 1234567, "1234567"},
        {"0", 1234567, "1234567"},
    };
    for (const Case& c : cases) {
        NumberFormat format;
        format.grouping = c.grouping;
        EXPECT_EQ(FormatGroupedNumber(c.value, format), c.text) << c.grouping << " " << c.value;
    }
    NumberFormat blanks;
    blanks.groupSeparator = "\xA0";  // a no-break space, as some locales group
    // The literal is split because a hex escape takes in every hex digit that follows, so \xA0234
    // would be read as one character.
    EXPECT_EQ(FormatGroupedNumber(1234567, blanks), "1\xA0" "234\xA0" "567");
}
