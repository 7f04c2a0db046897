#pragma once
// The converter dialogs' leave-field checks, without windows: a number field
// outside its range takes the nearer bound, is written back in the field's
// own format and the dialog beeps; a value equal to a bound stays as typed.
#include <string>

// What a dialog does with a field it checked: beep (MB_ICONASTERISK) and/or
// replace the field's text with `text`. A beep means the value was out of
// range: `low` and `high` are then the range the field takes, written as
// the field writes a corrected value (leading blanks dropped), for the
// dialog to say so.
struct FieldCorrection {
    bool beep = false;
    bool rewrite = false;
    std::string text;
    std::string low, high;
};

// A float field: accepted range and the printf format of a corrected value.
struct FloatFieldRule {
    float low;
    float high;
    const char* reformat;  // one float conversion, e.g. "%8.4f"
};

// An integer field: accepted range (a corrected value is written "%d").
struct IntFieldRule {
    int low;
    int high;
};

// The text read the way the C run time's atoi reads it (leading white space
// and a sign, digits up to the first other character, none at all: 0), but
// saturating at the int range instead of overflowing.
int ReadInteger(const std::string& text);
// The text read with "%f"; false (and *value untouched) when it does not
// begin with a number.
bool ReadFloat(const std::string& text, float* value);
// The text without its leading blanks, tabs and line ends.
std::string WithoutLeadingSpace(const std::string& text);

// A value printed with a printf format of one conversion of its type.
std::string FormatFloat(const char* format, float value);
std::string FormatInteger(const char* format, int value);

// Float field as the header-data sheet's Obs page checks it: text that does
// not read as a number is left alone.
FieldCorrection CheckFloatField(const std::string& text, const FloatFieldRule& rule);
// Float field as the sample dialog checks it: leading white space dropped;
// empty text is the value 0, written back in the rule's format without a
// beep; then as CheckFloatField.
FieldCorrection CheckSampleFloatField(const std::string& text, const FloatFieldRule& rule);
// Integer field: when `emptyIsZero`, text that is empty after its leading
// white space becomes "0" without a beep; then the value (ReadInteger)
// outside the range takes the nearer bound, written "%d", with a beep.
FieldCorrection CheckIntegerField(const std::string& text, const IntFieldRule& rule, bool emptyIsZero);

// Days in `month` (1..12) of `year`: every fourth year is a leap year (no
// century rule; the sample dialog's years 1980..2070 all obey it). 0 for a
// month outside 1..12.
int DaysInMonth(int year, int month);
// The day-of-month check of a date typed as three texts: when the year is
// at least 1980, the month 1..12 and the day 1..31 but past the month's
// end, the day field gets the month's length with a beep; else nothing.
FieldCorrection CheckDayOfMonth(const std::string& yearText, const std::string& monthText,
                                const std::string& dayText);
