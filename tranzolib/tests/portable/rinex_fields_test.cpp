#include "rinex_fields.h"
#include "rinex_labels.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(RinexFields, ConvertsWithCLibrarySemanticsAndDExponents) {
    struct Case { const char* text; double value; } cases[] = {
        {"  1.5D+02", 150.0}, {"-.25d-1", -0.025}, {" 3.0E1", 30.0}, {"      ", 0.0},
        {"", 0.0}, {"12abc", 12.0}, {"x12", 0.0}, {"  .123456789012D+01", 1.23456789012}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, RinexAtof(c.text)) << "'" << c.text << "'";
    EXPECT_EQ(42, RinexAtoi("  42xyz"));
    EXPECT_EQ(0, RinexAtoi("   "));
    EXPECT_EQ(INT_MAX, RinexAtoi("99999999999999999999")) << "clamped, never undefined";
    EXPECT_EQ(INT_MIN, RinexAtoi("-99999999999999999999"));
}

TEST(RinexFields, CutsColumnsOfShortLinesAsFarAsTheyGo) {
    char out[8];
    CutField("ABCDEFGHIJ", 3, 5, out, sizeof out);
    EXPECT_STREQ("CDE", out);
    CutField("ABC", 2, 6, out, sizeof out);
    EXPECT_STREQ("BC", out);
    CutField("ABC", 5, 9, out, sizeof out);
    EXPECT_STREQ("", out);
    CutField("ABCDEFGHIJKLMN", 1, 14, out, sizeof out);
    EXPECT_STREQ("ABCDEFG", out) << "cut to the output size";
    EXPECT_EQ(123, FieldInt("xx123yy", 3, 5));
    EXPECT_DOUBLE_EQ(0.0, FieldReal("short", 20, 30));
    EXPECT_EQ(' ', ColumnChar("abc", 4));
    EXPECT_EQ('c', ColumnChar("abc", 3));
}

TEST(RinexFields, ScansBlankSeparatedNumbersLikeAFormattedScan) {
    int ints[5];
    double real;
    EXPECT_EQ(6, ScanIntsThenReal("  2026    12    17     3    20   12.5000000     GPS", ints, 5, &real));
    EXPECT_EQ(2026, ints[0]);
    EXPECT_EQ(20, ints[4]);
    EXPECT_DOUBLE_EQ(12.5, real);
    EXPECT_EQ(2, ScanIntsThenReal("  2026 12 GPS", ints, 5, &real));
    EXPECT_EQ(0, ints[2]);
    EXPECT_DOUBLE_EQ(0.0, real);
}

TEST(RinexFields, SatelliteNumbersOnlyForGpsAndGlonassInRange) {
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
        for (int i = 0; i < t.count; ++i) {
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
    EXPECT_EQ(nullptr, LabelField(std::string(60, 'x').c_str()));
    EXPECT_STREQ("L", LabelField((std::string(60, 'x') + "L").c_str()));
}
