/*
 * Checks the helpers that turn RINEX columns into numbers, satellite numbers, labels and dates.
 * Fixed tables cover the rules for short, blank and out-of-range input. Number conversion is also
 * held against the C runtime, to the last bit for reals and with clamping for integers. The tests
 * share no state, so they can run in any order.
 */
#include "gps_time.h"
#include "rinex_date.h"
#include "rinex_fields.h"
#include "rinex_labels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

TEST(RinexFields, ConvertsWithCLibrarySemanticsAndDExponents) {
    // Conversion stops at the first character that does not fit, so "12abc" gives 12, and text
    // without a leading number gives 0. A D exponent counts like an E.
    struct Case { const char* text; double value; } cases[] = {
        {"  1.5D+02", 150.0}, {"-.25d-1", -0.025}, {" 3.0E1", 30.0}, {"      ", 0.0},
        {"", 0.0}, {"12abc", 12.0}, {"x12", 0.0}, {"  .123456789012D+01", 1.23456789012}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, RinexAtof(c.text)) << "'" << c.text << "'";
    EXPECT_EQ(42, RinexAtoi("  42xyz"));
    EXPECT_EQ(0, RinexAtoi("   "));
    EXPECT_EQ(INT_MAX, RinexAtoi("99999999999999999999")) << "clamped, never undefined";
    EXPECT_EQ(INT_MIN, RinexAtoi("-99999999999999999999"));
}

namespace {
// The runtime's own conversion of a field, D exponents as E.
double RuntimeAtof(std::string text) {
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    return std::strtod(text.c_str(), nullptr);
}

// Stricter than ==, which takes -0.0 and 0.0 as equal and would miss a lost sign.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(RinexFields, NumbersConvertToTheRuntimesValueToTheLastBit) {
    // Covers signed zeros, the edges of the double range, overflow and underflow, more digits than
    // a double holds, and broken endings: "1.5e" has no exponent digits and counts as 1.5, "12-34"
    // ends at 12.
    const char* texts[] = {"-0.000", "  -0", "+5", " \t-7.5", "0.1", "1e23", "8.98846567431158e307",
                           "2.2250738585072011e-308", "4.9D-324", "1e-400", "1e400", "-1D400",
                           "123456789012345678901234567890.123456789", "0.30000000000000001665", "1.5e",
                           "1.5E+", "1..5", "5.", ".5D-03", "0x1p3", "inf", "-nan", "12-34", "  23129173.371",
                           " 121732489.045 8", "      -300.375", "  .565486677646D+00", "-.816814087759D-08"};
    // Two NaNs pass whatever their bits, since sign and payload may differ between conversions.
    for (const char* text : texts)
        EXPECT_TRUE(SameBits(RuntimeAtof(text), RinexAtof(text)) || (std::isnan(RuntimeAtof(text)) &&
                                                                      std::isnan(RinexAtof(text))))
            << "'" << text << "': " << RinexAtof(text) << " against " << RuntimeAtof(text);

    // Values as the writers and other programs print them.
    std::mt19937_64 random(36);
    const char* formats[] = {"%14.3f", "%.17g", "%19.12E", "%.6f", "%.20e"};
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values over the exponent range and not just over ordinary sizes.
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Replaces infinities, NaNs and huge values by a 53-bit integer, which a double holds
        // exactly, times 2^-40. The result lies below 2^13 = 8192.
        if (!std::isfinite(value) || std::fabs(value) > 1e15) value = std::ldexp(double(bits >> 11), -40);
        char text[400];
        std::snprintf(text, sizeof text, formats[i % 5], value);
        ASSERT_TRUE(SameBits(RuntimeAtof(text), RinexAtof(text))) << text;
    }
}

TEST(RinexFields, IntegersFollowStrtolClampedToInt) {
    const char* texts[] = {"+12", "-0", " \t\n42", "2147483647", "2147483648", "-2147483648", "-2147483649",
                           "0x10", "12.7", "- 5", "+", "", "  007", "99999999999999999999999"};
    for (const char* text : texts) {
        // strtoll and not strtol, because long has just 32 bits on Windows and would hide the step
        // from "2147483647" to "2147483648". Base 10 makes "0x10" end after its 0.
        const long long expected = std::strtoll(text, nullptr, 10);
        const int clamped = expected > INT_MAX ? INT_MAX : expected < INT_MIN ? INT_MIN : int(expected);
        EXPECT_EQ(clamped, RinexAtoi(text)) << "'" << text << "'";
    }
}

TEST(RinexFields, CutsColumnsOfShortLinesAsFarAsTheyGo) {
    // Columns count from 1 and include both ends. A first column of 0, a last before the first and
    // a start past the line's end all give an empty text.
    struct Case { const char* line; int first, last; const char* field; } cases[] = {
        {"ABCDEFGHIJ", 3, 5, "CDE"}, {"ABC", 2, 6, "BC"},     {"ABC", 5, 9, ""},
        {"ABCDEF", 0, 3, ""},        {"ABCDEF", 4, 2, ""},    {"ABCDEF", 6, 6, "F"},
        {"ABCDEF", 7, 7, ""},        {"ABCDEFGHIJKLMN", 1, 14, "ABCDEFG"}};  // the last cut to the output size
    for (const Case& c : cases) {
        // Room for seven characters and the terminator, which is what cuts the fourteen-column
        // case.
        char out[8];
        CutField(c.line, c.first, c.last, out, sizeof out);
        EXPECT_STREQ(c.field, out) << c.line << " " << c.first << ".." << c.last;
    }
    EXPECT_EQ(123, FieldInt("xx123yy", 3, 5));
    EXPECT_DOUBLE_EQ(0.0, FieldReal("short", 20, 30));
    // Columns outside the line, including column 0, read as a blank, so callers need not check the
    // length.
    EXPECT_EQ(' ', ColumnChar("abc", 0));
    EXPECT_EQ(' ', ColumnChar("", 1));
    EXPECT_EQ(' ', ColumnChar("abc", 4));
    EXPECT_EQ('c', ColumnChar("abc", 3));
}

TEST(RinexFields, ScansBlankSeparatedNumbersLikeAFormattedScan) {
    int ints[5];
    double real;
    // The result counts the numbers converted, here five integers and the real.
    EXPECT_EQ(6, ScanIntsThenReal("  2026    12    17     3    20   12.5000000     GPS", ints, 5, &real));
    EXPECT_EQ(2026, ints[0]);
    EXPECT_EQ(20, ints[4]);
    EXPECT_DOUBLE_EQ(12.5, real);
    EXPECT_EQ(2, ScanIntsThenReal("  2026 12 GPS", ints, 5, &real));
    // Outputs not reached are set to 0; sscanf would have left the 17 and the 12.5 of the call
    // above in place.
    EXPECT_EQ(0, ints[2]);
    EXPECT_DOUBLE_EQ(0.0, real);
}

TEST(RinexFields, SatelliteNumbersOnlyForGpsAndGlonassInRange) {
    // GLONASS numbers follow the 32 of GPS, so R01 is 33 and R24 is 56. A blank letter means GPS,
    // but a small g is refused.
    struct Case { char letter; const char* digits; int number; } cases[] = {
        {'G', "01", 1}, {'G', "32", 32}, {' ', " 7", 7}, {'R', "01", 33}, {'R', "24", 56},
        {'G', "33", -1}, {'G', "00", -1}, {'R', "25", -1}, {'R', "00", -1}, {'E', "11", -1},
        {'S', "20", -1}, {'J', "01", -1}, {'C', "05", -1}, {' ', "  ", -1}, {'g', "01", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.number, SatelliteNumber(c.letter, c.digits)) << c.letter << c.digits;
    EXPECT_EQ(40, SatelliteAt("xxR08", 3));
}

TEST(RinexFields, PadsLinesWithoutPassingTheBuffer) {
    char line[kRinexLineSize] = "abc";
    PadLine(line, 80);
    EXPECT_EQ(80u, std::string(line).size());
    EXPECT_EQ(std::string("abc") + std::string(77, ' '), line);
}

TEST(RinexLabels, FindsByPrefixInTableOrderAndNamesByIndex) {
    // The text has to begin with the complete label: more may follow it, but a shortened label or
    // another letter case finds nothing.
    EXPECT_EQ(kObsComment, FindObsLabel("COMMENT followed by text"));
    EXPECT_EQ(-1, FindObsLabel("comment"));
    EXPECT_EQ(-1, FindObsLabel(nullptr));
    EXPECT_EQ(-1, FindObsLabel("COMMEN"));
    EXPECT_EQ(kObsEndOfHeader, FindObsLabel("END OF HEADER       "));
    struct Table { int (*find)(const char*); const char* (*name)(int); int count; } tables[] = {
        {FindObsLabel, ObsLabelName, kObsLabelCount}, {FindNavLabel, NavLabelName, kNavLabelCount},
        {FindGlonassNavLabel, GlonassNavLabelName, kGloLabelCount},
        {FindMetLabel, MetLabelName, kMetLabelCount}};
    for (const Table& t : tables) {
        // Going from index to name and back also proves that no label is the beginning of a later
        // one, which the search in table order would then never reach.
        for (int i = 0; i < t.count; ++i) {
            // Must stop on null, since the next line builds a std::string from the name.
            ASSERT_NE(nullptr, t.name(i));
            EXPECT_LE(std::string(t.name(i)).size(), 20u);
            EXPECT_EQ(i, t.find(t.name(i))) << t.name(i);
        }
        EXPECT_EQ(nullptr, t.name(t.count));
        EXPECT_EQ(nullptr, t.name(-1));
    }
    EXPECT_STREQ("ANTENNA: DELTA H/E/N", ObsLabelName(kObsAntennaDelta));
    EXPECT_STREQ("DELTA-UTC: A0,A1,T,W", NavLabelName(kNavDeltaUtc));
    EXPECT_STREQ("CORR TO SYSTEM TIME", GlonassNavLabelName(kGloCorrToSystemTime));
    EXPECT_STREQ("SENSOR POS XYZ/H", MetLabelName(kMetSensorPosition));
    // Labels begin in column 61, so a line of 60 characters has none and gives null.
    EXPECT_EQ(nullptr, LabelField(std::string(60, 'x').c_str()));
    EXPECT_STREQ("L", LabelField((std::string(60, 'x') + "L").c_str()));
}

TEST(RinexDate, DayOfYearAndFullYear) {
    // Month 13 counts as December, so day 1 gives 334 + 1 = 335, and month 0 counts as January. A
    // day of INT_MAX stays INT_MAX, where adding 334 would overflow.
    struct Case { int year, month, day, dayOfYear; } cases[] = {
        {2000, 3, 1, 61}, {2001, 3, 1, 60}, {2026, 12, 31, 365}, {2024, 12, 31, 366}, {2026, 1, 1, 1},
        {2026, 13, 1, 335} /* month clamped */, {2026, 0, 5, 5}, {2026, 12, INT_MAX, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(c.dayOfYear, DayOfYear(c.year, c.month, c.day)) << c.year << "-" << c.month << "-" << c.day;
    // Two-digit years turn at 80: 80 to 99 belong to the 1900s, 0 to 79 to the 2000s. A full year
    // passes unchanged.
    EXPECT_EQ(2079, RinexFullYear(79));
    EXPECT_EQ(1980, RinexFullYear(80));
    EXPECT_EQ(2000, RinexFullYear(0));
    EXPECT_EQ(2026, RinexFullYear(2026));
}
