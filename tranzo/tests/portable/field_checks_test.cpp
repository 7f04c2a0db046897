// The converter dialogs' leave-field checks: the header-data sheet's offsets
// and the sample dialog's date, time and readings.
#include "field_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "header_field_rules.h"
#include "tranzo_ids.h"

namespace {
// One typed text and the outcome expected from its check. Tests that pass the typed text straight
// to the check leave the first member empty.
struct Case {
    const char* typed;
    bool beep;
    bool rewrite;
    const char* text;  // the field's text afterwards when rewritten
};

// The text is compared only when a rewrite is expected, so whatever a check leaves there for an
// untouched field does not matter.
void Expect(const FieldCorrection& c, const Case& expected, const std::string& what) {
    EXPECT_EQ(c.beep, expected.beep) << what;
    EXPECT_EQ(c.rewrite, expected.rewrite) << what;
    if (expected.rewrite) {
        EXPECT_EQ(c.text, expected.text) << what;
    }
}

// The lookup result is dereferenced at once, so the id must be one of the header sheet's number
// fields.
const FloatFieldRule& ObsRule(int id) { return ObsNumberFieldOf(id)->rule; }
}  // namespace

TEST(ObsNumberFields, OutOfRangeTakesTheNearerBoundInTheFieldsFormat) {
    struct ObsCase {
        int id;
        Case c;
    };
    const ObsCase cases[] = {
        {IDC_OBS_OFFSET_NORTH, {"2000", true, true, "1000.0000"}},
        {IDC_OBS_OFFSET_NORTH, {"-5", false, false, ""}},
        {IDC_OBS_OFFSET_NORTH, {"-100.5", true, true, "-100.0000"}},
        {IDC_OBS_OFFSET_EAST, {"1000", false, false, ""}},
        {IDC_OBS_OFFSET_EAST, {"1000.01", true, true, "1000.0000"}},
        {IDC_OBS_OFFSET_EAST, {"-101", true, true, "-100.0000"}},
        {IDC_OBS_DELTA_VERTICAL, {"-10", false, false, ""}},
        {IDC_OBS_DELTA_VERTICAL, {"100.5", true, true, "100.0000"}},
        {IDC_OBS_RADIUS, {"-11", true, true, "-10.0000"}},
        {IDC_OBS_SLANT_DISTANCE, {"5000", true, true, "1000.0000"}},
        {IDC_OBS_SLANT_DISTANCE, {"abc", false, false, ""}},  // no number: left as typed
        {IDC_OBS_SLANT_DISTANCE, {"", false, false, ""}},
    };
    for (const ObsCase& c : cases) Expect(CheckFloatField(c.c.typed, ObsRule(c.id)), c.c, std::to_string(c.id) + " " + c.c.typed);
    // The east offset pads to nine characters, the others to eight.
    EXPECT_EQ(CheckFloatField("-200", ObsRule(IDC_OBS_OFFSET_EAST)).text, "-100.0000");
    EXPECT_EQ(CheckFloatField("-20", ObsRule(IDC_OBS_RADIUS)).text, "-10.0000");
}

// The last argument chooses what an empty field means. With true, used for the time fields, it is
// quietly rewritten as 0 without a beep. With false, used for the date, it reads as 0 and then
// falls below the range, so an empty year becomes 1980 and an empty day becomes 1, both with a
// beep.
TEST(SampleIntegerFields, OutOfRangeTakesTheNearerBoundEmptyTimeIsZero) {
    // The rules are taken by position in the table, so reordering it would make these cases test
    // the wrong field. Index 4 is not used here.
    const IntFieldRule year = kSampleIntegerFields[0].rule;
    const IntFieldRule month = kSampleIntegerFields[1].rule;
    const IntFieldRule day = kSampleIntegerFields[2].rule;
    const IntFieldRule hour = kSampleIntegerFields[3].rule;
    const IntFieldRule second = kSampleIntegerFields[5].rule;
    Expect(CheckIntegerField("1975", year, false), {"", true, true, "1980"}, "year 1975");
    Expect(CheckIntegerField("2071", year, false), {"", true, true, "2070"}, "year 2071");
    Expect(CheckIntegerField("2070", year, false), {"", false, false, ""}, "year 2070");
    Expect(CheckIntegerField("", year, false), {"", true, true, "1980"}, "empty year");
    Expect(CheckIntegerField("0", month, false), {"", true, true, "1"}, "month 0");
    Expect(CheckIntegerField("13", month, false), {"", true, true, "12"}, "month 13");
    // The text reads as 7, which is in range, so the field keeps the blank and the stray letter
    // rather than being tidied.
    Expect(CheckIntegerField(" 7x", month, false), {"", false, false, ""}, "month 7x read as atoi");
    Expect(CheckIntegerField("", day, false), {"", true, true, "1"}, "empty day");
    Expect(CheckIntegerField("", hour, true), {"", false, true, "0"}, "empty hour");
    Expect(CheckIntegerField("   ", hour, true), {"", false, true, "0"}, "blank hour");
    Expect(CheckIntegerField("24", hour, true), {"", true, true, "23"}, "hour 24");
    Expect(CheckIntegerField("-1", second, true), {"", true, true, "0"}, "second -1");
    // The reading stops at the largest int instead of wrapping to some value that might look in
    // range, so the upper bound is what results.
    Expect(CheckIntegerField("99999999999999", second, true), {"", true, true, "59"}, "huge second");
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit: "  -12ab" gives -12 and "x1" gives 0. Values beyond the range of an int stick at its
// nearer end.
TEST(SampleIntegerFields, ReadIntegerReadsAsAtoiWithoutOverflow) {
    EXPECT_EQ(ReadInteger("  -12ab"), -12);
    EXPECT_EQ(ReadInteger("+7"), 7);
    EXPECT_EQ(ReadInteger("x1"), 0);
    EXPECT_EQ(ReadInteger(""), 0);
    EXPECT_EQ(ReadInteger("123456789012345"), 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int constant.
    EXPECT_EQ(ReadInteger("-123456789012345"), -2147483647 - 1);
}

// Only a day that is valid somewhere but too late for its month is cut: 31 April becomes 30.
// February follows the leap rule, so 29 stays in 2000 and becomes 28 in 2001, and 31 becomes 29 in
// 2004. When the year, month or day is itself out of range (1975, 13, 32) this check changes
// nothing, leaving it to the single-field checks.
TEST(DayOfMonth, DayPastTheMonthsEndTakesItsLength) {
    Expect(CheckDayOfMonth("2001", "4", "31"), {"", true, true, "30"}, "31 April 2001");
    Expect(CheckDayOfMonth("2000", " 2", "29"), {"", false, false, ""}, "29 February 2000");
    Expect(CheckDayOfMonth("2001", " 2", "29"), {"", true, true, "28"}, "29 February 2001");
    Expect(CheckDayOfMonth("2004", "2", "31"), {"", true, true, "29"}, "31 February 2004");
    Expect(CheckDayOfMonth("1975", "2", "31"), {"", false, false, ""}, "year below 1980");
    Expect(CheckDayOfMonth("2001", "13", "31"), {"", false, false, ""}, "month 13");
    Expect(CheckDayOfMonth("2001", "4", "32"), {"", false, false, ""}, "day 32");
    Expect(CheckDayOfMonth("2001", "12", "31"), {"", false, false, ""}, "31 December");
}

// An empty or blank field becomes zero without a beep, while an out-of-range value takes the
// nearer bound with one; humidity -3 and blank humidity therefore end in the same text and differ
// only in the beep. The text is right-aligned to the column: six characters without decimals for
// pressure, five with one decimal for humidity, six with one decimal for the dry temperature and
// ZWET.
TEST(SampleFloatFields, OutOfRangeAndEmptyInTheColumnsFormat) {
    const FloatFieldRule& pressure = kSampleFloatFields[0].rule;
    const FloatFieldRule& dry = kSampleFloatFields[1].rule;
    const FloatFieldRule& humidity = kSampleFloatFields[2].rule;
    const FloatFieldRule& zwet = kSampleFloatFields[3].rule;
    Expect(CheckSampleFloatField("200000", pressure), {"", true, true, "100000"}, "pressure 200000");
    Expect(CheckSampleFloatField("", pressure), {"", false, true, "     0"}, "empty pressure");
    Expect(CheckSampleFloatField("-10001", pressure), {"", true, true, "-10000"}, "pressure -10001");
    Expect(CheckSampleFloatField("-3", humidity), {"", true, true, "  0.0"}, "humidity -3");
    Expect(CheckSampleFloatField("100", humidity), {"", false, false, ""}, "humidity 100");
    Expect(CheckSampleFloatField("  ", humidity), {"", false, true, "  0.0"}, "blank humidity");
    Expect(CheckSampleFloatField("-300", dry), {"", true, true, "-273.0"}, "dry -300");
    Expect(CheckSampleFloatField("", dry), {"", false, true, "   0.0"}, "empty dry temperature");
    Expect(CheckSampleFloatField("301", zwet), {"", true, true, " 300.0"}, "ZWET 301");
    // Text with no number in it is not treated as empty: it stays as typed, with no beep.
    Expect(CheckSampleFloatField("wet", zwet), {"", false, false, ""}, "no number");
}

TEST(FieldCorrections, ABeepNamesTheRangeTheFieldTakes) {
    struct RangeCase {
        const char* what;
        FieldCorrection correction;
        const char* low;
        const char* high;
    } cases[] = {
        {"north offset 2000", CheckFloatField("2000", ObsRule(IDC_OBS_OFFSET_NORTH)), "-100.0000", "1000.0000"},
        {"month 13", CheckIntegerField("13", kSampleIntegerFields[1].rule, false), "1", "12"},
        {"humidity -3", CheckSampleFloatField("-3", kSampleFloatFields[2].rule), "0.0", "100.0"},
        {"31 April 2001", CheckDayOfMonth("2001", "4", "31"), "1", "30"},
    };
    // The beep is checked first because the bounds are only of interest when the user is told
    // about them.
    for (const RangeCase& c : cases) {
        EXPECT_TRUE(c.correction.beep) << c.what;
        EXPECT_EQ(c.low, c.correction.low) << c.what;
        EXPECT_EQ(c.high, c.correction.high) << c.what;
    }
}
