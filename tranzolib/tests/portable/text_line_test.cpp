#include "text_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

std::string Fixed(double v, int width, int decimals) {
    char out[41];
    FormatFixed(v, width, decimals, out);
    return out;
}

TEST(FormatFixedTest, PrintsLikeFixedPrintfAndBlanksWhatDoesNotFit) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int width, decimals;
        const char* text;
        bool fits;
    } cases[] = {
        {20985472.06, 14, 3, "  20985472.060", true},
        {-1234.5678, 14, 3, "     -1234.568", true},
        {0.0001, 12, 9, " 0.000100000", true},
        {-0.0001, 12, 9, "-0.000100000", true},
        {0.0, 14, 4, "        0.0000", true},
        {1.0625, 8, 3, "   1.062", true},      // exact tie: to even
        {1.1875, 8, 3, "   1.188", true},      // exact tie: to even
        {2.0005, 8, 3, "   2.001", true},      // just above the tie in binary
        {2.0025, 8, 3, "   2.002", true},      // just below the tie in binary
        {0.9999996, 11, 6, "   1.000000", true},
        {9999999999.999, 14, 3, "9999999999.999", true},
        {99999999999.0, 14, 3, "              ", false},
        {-999999999.9995, 14, 3, "              ", false},
        {1e300, 14, 3, "              ", false},
        {std::nan(""), 14, 3, "              ", false},
        {inf, 12, 9, "            ", false},
        {-inf, 12, 9, "            ", false},
        {42.0, 2, 0, "42", true},
    };
    for (const auto& c : cases) {
        char out[41];
        EXPECT_EQ(c.fits, FormatFixed(c.value, c.width, c.decimals, out)) << c.text;
        EXPECT_EQ(c.text, std::string(out)) << c.value;
    }
}

TEST(FormatFixedTest, AgreesWithTheRuntimeOnOrdinaryValues) {
    // Values away from ties: every runtime prints them alike.
    for (int i = 0; i < 2000; ++i) {
        const double v = (i * 7919.0 - 5.0e6) / 997.0 + i * 1.0e4;
        char runtime[64];
        std::snprintf(runtime, sizeof runtime, "%14.3f", v);
        EXPECT_EQ(std::string(runtime), Fixed(v, 14, 3));
    }
}

TEST(TextLineTest, FieldsPadCutAndStayInsideTheLine) {
    TextLine line;
    line.Text("ABCDEFGHIJ", 4).Text("X", 3).TextRight("Y", 3).Int(-42, 5).Int2(7).Fixed(1.5, 6, 2);
    EXPECT_STREQ("ABCDX    Y  -4207  1.50", line.Chars());
    line.Clear();
    line.Text("A\nB\tC", 6);
    EXPECT_STREQ("A B C ", line.Chars());
    line.Clear();
    line.Blanks(1000).Text("Z", 10);
    EXPECT_EQ(TextLine::kCapacity, line.Length());
    line.Clear();
    line.Text("ABC", 3).Blanks(3).TrimRight().PadTo(5).Exactly(4);
    EXPECT_STREQ("ABC ", line.Chars());
}

}  // namespace
