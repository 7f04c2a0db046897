/*
 * Pins down how a time interval gets its begin and end dates, whether it is set from numbers,
 * parsed from text fields, copied from records or left at its default. ExpectInterval compares all
 * ten fields, so a wrong rollover shows up in the exact field it reached. The cases centre on the
 * end date, which moves to the next day unless the end time is later than the begin time.
 */
#include "time_interval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

using vezlo::TimeInterval;
using vezlo::TimeIntervalText;

namespace {

struct Expected {
    int beginHour, beginMinute, beginDay, beginMonth, beginYear;
    int endHour, endMinute, endDay, endMonth, endYear;
};

void ExpectInterval(const Expected& e, const TimeInterval& t) {
    EXPECT_EQ(e.beginHour, t.beginHour);
    EXPECT_EQ(e.beginMinute, t.beginMinute);
    EXPECT_EQ(e.beginDay, t.beginDay);
    EXPECT_EQ(e.beginMonth, t.beginMonth);
    EXPECT_EQ(e.beginYear, t.beginYear);
    EXPECT_EQ(e.endHour, t.endHour);
    EXPECT_EQ(e.endMinute, t.endMinute);
    EXPECT_EQ(e.endDay, t.endDay);
    EXPECT_EQ(e.endMonth, t.endMonth);
    EXPECT_EQ(e.endYear, t.endYear);
}

}  // namespace

TEST(TimeInterval, EndAfterBeginStaysOnTheDateOtherwiseNextDay) {
    // Inputs run begin hour and minute, end hour and minute, then day, month and year of the
    // begin. An end of 24:00 counts as later than 0:00 and stays on 30 April, while an end of 0:00
    // after 12:00 moves from 31 January to 1 February.
    struct Case { int bh, bm, eh, em, d, m, y; Expected expected; } cases[] = {
        {22, 0, 2, 0, 31, 12, 2001, {22, 0, 31, 12, 2001, 2, 0, 1, 1, 2002}},
        {6, 0, 6, 0, 10, 5, 2003, {6, 0, 10, 5, 2003, 6, 0, 11, 5, 2003}},     // equal times: 24 hours
        {6, 15, 6, 30, 10, 5, 2003, {6, 15, 10, 5, 2003, 6, 30, 10, 5, 2003}},
        {6, 30, 6, 15, 28, 2, 2001, {6, 30, 28, 2, 2001, 6, 15, 1, 3, 2001}},
        {23, 0, 1, 0, 28, 2, 1900, {23, 0, 28, 2, 1900, 1, 0, 1, 3, 1900}},    // 1900 had no 29 February
        {23, 0, 1, 0, 28, 2, 2100, {23, 0, 28, 2, 2100, 1, 0, 1, 3, 2100}},
        {0, 0, 24, 0, 30, 4, 2004, {0, 0, 30, 4, 2004, 24, 0, 30, 4, 2004}},
        {12, 0, 0, 0, 31, 1, 2004, {12, 0, 31, 1, 2004, 0, 0, 1, 2, 2004}}};
    for (const Case& c : cases) {
        TimeInterval t;
        t.Set(c.bh, c.bm, c.eh, c.em, c.d, c.m, c.y);
        // Names the failing case, since the checks inside ExpectInterval would otherwise report
        // only their own lines.
        SCOPED_TRACE(testing::Message() << c.bh << ":" << c.bm << "-" << c.eh << ":" << c.em << " " << c.d << "."
                                        << c.m << "." << c.y);
        ExpectInterval(c.expected, t);
    }
}

TEST(TimeInterval, DefaultIsTodayFromMidnightToMidnight) {
    std::time_t now = std::time(nullptr);
    std::tm today = *std::localtime(&now);
    TimeInterval t;
    // The interval read the clock after now was taken, so a differing day means today is stale and
    // a second reading catches up.
    if (today.tm_mday != t.beginDay) {  // the clock passed midnight in between
        now = std::time(nullptr);
        today = *std::localtime(&now);
    }
    ExpectInterval({0, 0, today.tm_mday, today.tm_mon + 1, today.tm_year + 1900, 24, 0, today.tm_mday,
                    today.tm_mon + 1, today.tm_year + 1900},
                   t);
}

// 0:15 is earlier than 23:45, so the end moves on a day, and 2000, divisible by 400, does have a
// 29 February.
TEST(TimeInterval, ParseTextRollsIntoLeapDay) {
    TimeIntervalText text;
    std::strcpy(text.month, "2");
    std::strcpy(text.day, "28");
    std::strcpy(text.year, "2000");
    std::strcpy(text.beginHour, "23");
    std::strcpy(text.beginMinute, "45");
    std::strcpy(text.endHour, "0");
    std::strcpy(text.endMinute, "15");
    TimeInterval t;
    t.ParseText(text);
    ExpectInterval({23, 45, 28, 2, 2000, 0, 15, 29, 2, 2000}, t);
}

TEST(TimeInterval, ParseTextReadsUnterminatedFieldsWithinTheirArrays) {
    TimeIntervalText text;
    // Fills every field with digits and no terminator, so a read past the end of an array would
    // pick up further nines and change the number.
    std::memset(&text, '9', sizeof text);
    std::memcpy(text.month, "1\0", 2);
    std::memcpy(text.day, "5\0", 2);
    std::memcpy(text.year, "2004", 4);  // year[4] stays '9'
    TimeInterval t;
    t.ParseText(text);
    EXPECT_EQ(20049, t.beginYear) << "the five characters of the field, no more";
    EXPECT_EQ(999, t.beginHour) << "three characters, not running into the next field";
    EXPECT_EQ(5, t.beginDay);
}

TEST(TimeInterval, TodayTextAndConstructionFromRecords) {
    TimeIntervalText text;
    vezlo::FillTodayIntervalText(&text);
    EXPECT_STREQ("0", text.beginHour);
    EXPECT_STREQ("0", text.beginMinute);
    EXPECT_STREQ("24", text.endHour);
    EXPECT_STREQ("0", text.endMinute);
    TimeInterval fromText;
    fromText.ParseText(text);
    TimeInterval today;
    EXPECT_EQ(today.beginYear, fromText.beginYear);
    EXPECT_EQ(today.beginMonth, fromText.beginMonth);
    EXPECT_EQ(today.endDay, fromText.endDay);

    // Both arrays run hour, minute, day, month, year. Set would have moved this 5:00 end to 4
    // April, but this constructor keeps 3 April.
    const int16_t begin[5] = {5, 15, 3, 4, 2005};
    const int16_t end[5] = {5, 0, 3, 4, 2005};  // copied as given, even against the rule
    ExpectInterval({5, 15, 3, 4, 2005, 5, 0, 3, 4, 2005}, TimeInterval(begin, end));
}
