/*
 * Decides what should happen to typed field text and leaves the beep and the rewriting to the
 * dialog. Each check reads the text as a number, compares it with its limits and returns a
 * FieldCorrection; a default one means the field stays as typed. Nothing is kept between calls, so
 * checks can run in any order.
 */
#include "field_checks.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace {
// The cast is needed because isspace is undefined for negative values, which a plain char above
// 127 can have.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

FieldCorrection Rewritten(std::string text, bool beep) {
    FieldCorrection correction;
    correction.beep = beep;
    correction.rewrite = true;
    correction.text = std::move(text);
    return correction;
}

// A value out of the range [low, high] (texts as the field writes them)
// that became `text`.
FieldCorrection Limited(std::string text, const std::string& low, const std::string& high) {
    FieldCorrection correction = Rewritten(std::move(text), true);
    // The field text keeps its padding while the range texts lose it: with "%8.4f" a bound of 5 is
    // written as "  5.0000" but reported as "5.0000".
    correction.low = WithoutLeadingSpace(low);
    correction.high = WithoutLeadingSpace(high);
    return correction;
}
}  // namespace

int ReadInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    // Steps past the sign whichever it is; only '-' sets negative.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at every digit keeps value * 10 from overflowing on long input. The cap is one
        // above INT_MAX so that "-2147483648" survives the negation; a positive value that reaches
        // it is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

bool ReadFloat(const std::string& text, float* value) {
    float read = 0.0f;
    // Text after the number is ignored, so "12abc" reads as 12. The decimal sign follows the
    // current locale, as it does in FormatFloat.
    if (std::sscanf(text.c_str(), "%f", &read) != 1) return false;
    *value = read;
    return true;
}

std::string WithoutLeadingSpace(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    return text.substr(i);
}

std::string FormatFloat(const char* format, float value) {
    char text[400];  // "%f" of FLT_MAX is 46 characters; the formats here are short
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

std::string FormatInteger(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

FieldCorrection CheckFloatField(const std::string& text, const FloatFieldRule& rule) {
    float value = 0.0f;
    if (!ReadFloat(text, &value)) return {};
    const std::string low = FormatFloat(rule.reformat, rule.low), high = FormatFloat(rule.reformat, rule.high);
    // The comparison uses the unrounded bounds; only the replacement text goes through the format.
    if (value < rule.low) return Limited(low, low, high);
    if (value > rule.high) return Limited(high, low, high);
    return {};
}

FieldCorrection CheckSampleFloatField(const std::string& text, const FloatFieldRule& rule) {
    std::string trimmed = WithoutLeadingSpace(text);
    if (trimmed.empty()) return Rewritten(FormatFloat(rule.reformat, 0.0f), false);
    return CheckFloatField(trimmed, rule);
}

FieldCorrection CheckIntegerField(const std::string& text, const IntFieldRule& rule, bool emptyIsZero) {
    FieldCorrection correction;
    std::string checked = text;
    if (emptyIsZero && WithoutLeadingSpace(text).empty()) {
        checked = "0";
        // This silent zero still has to pass the range. With 0..10 it is returned as it is; with
        // 1..10 the value 0 is too low, and the result becomes "1" with a beep.
        correction = Rewritten(checked, false);
    }
    int value = ReadInteger(checked);
    const std::string low = FormatInteger("%d", rule.low), high = FormatInteger("%d", rule.high);
    if (value < rule.low) return Limited(low, low, high);
    if (value > rule.high) return Limited(high, low, high);
    return correction;
}

int DaysInMonth(int year, int month) {
    static const int kCommon[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static const int kLeap[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return (year % 4 == 0 ? kLeap : kCommon)[month - 1];
}

FieldCorrection CheckDayOfMonth(const std::string& yearText, const std::string& monthText,
                                const std::string& dayText) {
    const int year = ReadInteger(yearText);
    const int month = ReadInteger(monthText);
    const int day = ReadInteger(dayText);
    // An empty or non-numeric text reads as 0, so a date that is not fully typed ends here without
    // a correction.
    if (year < 1980 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    const int length = DaysInMonth(year, month);
    // For 2015, 2, 30 the length is 28, so the day becomes "28" and the reported range is 1 to 28;
    // in 2016 it would become "29".
    if (day <= length) return {};
    const std::string last = FormatInteger("%d", length);
    return Limited(last, "1", last);
}
