/*
 * Checks FormatFixed, WriteRinexNumber and TextLine in two ways: against tables of exact expected
 * strings, and against the runtime's own snprintf over generated values. The tables pin the edge
 * cases, such as ties, carries, infinities and fields that must turn blank, while the loops cover
 * ordinary magnitudes. Fixed, RinexNumber and FromRuntime return their results as strings, so that
 * a test compares the whole field, padding included.
 */
#include "text_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace {

std::string Fixed(double v, int width, int decimals) {
    // Room for 40 characters and the closing NUL; the widths used here reach 14 at most.
    char out[41];
    FormatFixed(v, width, decimals, out);
    return out;
}

TEST(FormatFixedTest, PrintsLikeFixedPrintfAndBlanksWhatDoesNotFit) {
    const double inf = std::numeric_limits<double>::infinity();
    // The width is judged after rounding: 9999999999.999 fills the 14 characters exactly, while
    // -999999999.9995 rounds to -1000000000.000, which needs 15, and so turns blank.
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
        // A value that does not fit must return false and still leave a field of full width in
        // blanks, so that later columns keep their place.
        EXPECT_EQ(c.fits, FormatFixed(c.value, c.width, c.decimals, out)) << c.text;
        EXPECT_EQ(c.text, std::string(out)) << c.value;
    }
}

TEST(FormatFixedTest, AgreesWithTheRuntimeOnOrdinaryValues) {
    // Values away from ties: every runtime prints them alike.
    for (int i = 0; i < 2000; ++i) {
        // Runs from about -5015.045 at i = 0 to about 20000862.669 at i = 1999. As 997 is prime,
        // no quotient falls on half a thousandth, which keeps the values off the ties.
        const double v = (i * 7919.0 - 5.0e6) / 997.0 + i * 1.0e4;
        char runtime[64];
        std::snprintf(runtime, sizeof runtime, "%14.3f", v);
        EXPECT_EQ(std::string(runtime), Fixed(v, 14, 3));
    }
}

std::string RinexNumber(double v, int width, int precision) {
    TextLine line;
    WriteRinexNumber(line, v, width, precision);
    return line.Chars();
}

TEST(WriteRinexNumberTest, WritesDExponentsWithoutLeadingZeroOrNegativeZero) {
    const double inf = std::numeric_limits<double>::infinity();
    // The field holds precision + 1 digits behind the point, since the one digit before the point
    // moves behind it: 88064 x 10 prints as 8.806e+05 with precision 3 and becomes .8806D+05.
    const struct {
        double value;
        int width, precision;
        const char* text;
    } cases[] = {
        {1.5, 19, 11, "  .150000000000D+01"},
        {-1.5, 19, 11, " -.150000000000D+01"},
        {0.0, 19, 11, "  .000000000000D+00"},
        {-0.0, 19, 11, "  .000000000000D+00"},
        {1.25e-5, 19, 11, "  .125000000000D-04"},
        {0.99999999999995, 19, 11, "  .100000000000D+01"},  // the carry moves the exponent
        {604800.0, 19, 11, "  .604800000000D+06"},
        {1.5e99, 19, 11, " .150000000000D+100"},                // three exponent digits from 100 on
        {-1.5e99, 19, 11, "-.150000000000D+100"},
        {1e-101, 19, 11, " .100000000000D-100"},
        {88064.0, 12, 3, "   .8806D+05"},
        {-196608.0, 12, 3, "  -.1966D+06"},
        {-0.0, 12, 3, "   .0000D+00"},
        {std::nan(""), 19, 11, "                   "},
        {inf, 12, 3, "            "},
        {-inf, 19, 11, "                   "},
        {std::numeric_limits<double>::max(), 19, 11, "                   "},  // x 10 overflows
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, RinexNumber(c.value, c.width, c.precision)) << c.value;
}

// What the runtime's "%width.precisione" of value x 10 becomes by the
// text rules of the format: a zero loses its '-', 'e' becomes 'D', an
// exponent printed with three digits and a leading 0 loses the 0 and the
// field gains a blank in front, the point moves one place left.
std::string FromRuntime(double v, int width, int precision) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%*.*e", width, precision, v * 10);
    std::string text = printed;
    const std::size_t sign = text.find_first_not_of(' ');
    // Looks at v * 10, the number that was printed, so only a true zero loses its sign and not a
    // small negative value.
    if (text[sign] == '-' && v * 10 == 0) text[sign] = ' ';
    const std::size_t e = text.find('e');
    text[e] = 'D';
    // "e+001" is 5 characters long and shrinks to "+01" behind the D, with a blank in front to
    // keep the width; "e+100" has no leading 0 and stays.
    if (text.size() - e == 5 && text[e + 2] == '0') text = " " + text.erase(e + 2, 1);
    // Searched only now, because the blank added above may have shifted the text by one.
    const std::size_t point = text.find('.');
    std::swap(text[point - 1], text[point]);
    return text;
}

TEST(WriteRinexNumberTest, AgreesWithTheRuntimeWhateverItsExponentWidth) {
    for (int i = 0; i < 2000; ++i) {
        // Signs alternate and the binary exponent runs from -60 to 59, so the decimal exponents
        // need two digits and a third printed one is a leading 0.
        const double v = std::ldexp((i % 2 ? -1.0 : 1.0) * (1.0 + i * 0.000123456789), (i % 120) - 60);
        EXPECT_EQ(FromRuntime(v, 19, 11), RinexNumber(v, 19, 11)) << v;
        EXPECT_EQ(FromRuntime(v, 12, 3), RinexNumber(v, 12, 3)) << v;
    }
}

TEST(TextLineTest, FieldsPadCutAndStayInsideTheLine) {
    TextLine line;
    // The fields are ABCD, X with two blanks, Y after two blanks, -42 in 5, 07, and 1.50 in 6; no
    // separator is added between them.
    line.Text("ABCDEFGHIJ", 4).Text("X", 3).TextRight("Y", 3).Int(-42, 5).Int2(7).Fixed(1.5, 6, 2);
    EXPECT_STREQ("ABCDX    Y  -4207  1.50", line.Chars());
    line.Clear();
    // The line feed and the tab each become one blank, and the sixth character is padding.
    line.Text("A\nB\tC", 6);
    EXPECT_STREQ("A B C ", line.Chars());
    line.Clear();
    // Asks for more than the line holds: the length must stop at the capacity and the further text
    // must be dropped.
    line.Blanks(1000).Text("Z", 10);
    EXPECT_EQ(TextLine::kCapacity, line.Length());
    line.Clear();
    // Six characters are trimmed to 3, padded to 5 and cut to 4.
    line.Text("ABC", 3).Blanks(3).TrimRight().PadTo(5).Exactly(4);
    EXPECT_STREQ("ABC ", line.Chars());
}

TEST(TextLineTest, IntegersAgreeWithTheRuntimesPrintf) {
    // The smallest long has no positive counterpart, so its digits cannot be had by plain
    // negation.
    const long values[] = {0, 7, -7, 42, -42, 99, 100, -100, 123456789, -123456789,
                           std::numeric_limits<long>::max(), std::numeric_limits<long>::min()};
    // For printf a negative width means left-justified: -6 pads on the right to 6 characters.
    // Widths too small for the number must not cut it.
    const int widths[] = {-6, 0, 1, 2, 3, 6, 12, 31};
    for (long value : values) {
        for (int width : widths) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%*ld", width, value);
            TextLine line;
            EXPECT_STREQ(expected, line.Int(value, width).Chars()) << value << " width " << width;
        }
        // The remainder keeps the sign, so Int2 also gets values such as -789, and 100, which
        // print with more than two characters.
        const int small = static_cast<int>(value % 1000);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d", small);
        TextLine line;
        EXPECT_STREQ(expected, line.Int2(small).Chars()) << small;
    }
}

}  // namespace
