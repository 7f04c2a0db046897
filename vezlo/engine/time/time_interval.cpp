/*
 * Works out the begin and end of a window of at most 24 hours from the local clock, from numbers
 * or from short texts. The default constructor and ParseText both go through Set, which alone
 * derives the end date: it turns the date into a day number, adds 1 and turns it back. The
 * constructor from two records bypasses Set.
 */
#include "time_interval.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vezlo {

namespace {

struct LocalDate {
    int day;
    int month;  // 1..12
    int year;
};

LocalDate Today() {
    std::time_t now = std::time(nullptr);
    // localtime returns storage that its next call may overwrite, so the fields are copied out at
    // once; a failure gives 1 January 2000.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {1, 1, 2000};
    return {local->tm_mday, local->tm_mon + 1, local->tm_year + 1900};
}

// Gregorian Julian day number of a date and back (valid for every year the
// time bar offers, 1900 and 2100 included).
long JulianDayNumber(long day, long month, long year) {
    // Counting the year from March puts the leap day last: a is 1 for January and February, which
    // then belong to the year before. 31 December 2024 gives 2460676.
    long a = (14 - month) / 12;
    long y = year + 4800 - a;
    long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Peels off centuries (b), years (d) and months from March (m) in turn: 2460677 gives 68, 24 and
// 10, hence 1 January 2025.
LocalDate DateOfJulianDayNumber(long jdn) {
    long a = jdn + 32044;
    long b = (4 * a + 3) / 146097;
    long c = a - 146097 * b / 4;
    long d = (4 * c + 3) / 1461;
    long e = c - 1461 * d / 4;
    long m = (5 * e + 2) / 153;
    LocalDate date;
    date.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    date.month = static_cast<int>(m + 3 - 12 * (m / 10));
    date.year = static_cast<int>(100 * b + d - 4800 + m / 10);
    return date;
}

}  // namespace

TimeInterval::TimeInterval() {
    LocalDate today = Today();
    Set(0, 0, 24, 0, today.day, today.month, today.year);
}

// The end date is not derived here, so the two records must already keep the invariant.
TimeInterval::TimeInterval(const int16_t begin[5], const int16_t end[5])
    : beginHour(begin[0]), beginMinute(begin[1]), beginDay(begin[2]), beginMonth(begin[3]), beginYear(begin[4]),
      endHour(end[0]), endMinute(end[1]), endDay(end[2]), endMonth(end[3]), endYear(end[4]) {}

void TimeInterval::Set(int bHour, int bMinute, int eHour, int eMinute, int day, int month, int year) {
    beginHour = static_cast<int16_t>(bHour);
    beginMinute = static_cast<int16_t>(bMinute);
    beginDay = static_cast<int16_t>(day);
    beginMonth = static_cast<int16_t>(month);
    beginYear = static_cast<int16_t>(year);
    endHour = static_cast<int16_t>(eHour);
    endMinute = static_cast<int16_t>(eMinute);
    LocalDate end{day, month, year};
    // 22:00 to 6:00 ends on the next day, and so does 8:00 to 8:00, a full 24 hours; 0:00 to 24:00
    // keeps its date because 0 < 24.
    if (!(bHour < eHour || (bHour == eHour && bMinute < eMinute))) {
        end = DateOfJulianDayNumber(JulianDayNumber(day, month, year) + 1);
    }
    endDay = static_cast<int16_t>(end.day);
    endMonth = static_cast<int16_t>(end.month);
    endYear = static_cast<int16_t>(end.year);
}

void TimeInterval::ParseText(const TimeIntervalText& text) {
    // Each field is read within its own array, terminated or not.
    auto number = [](const char* field, size_t size) {
        // The zero fill and the limit of 7 characters keep a terminator for atol; a field without
        // a leading number gives 0.
        char copy[8] = {};
        for (size_t i = 0; i < size && i < sizeof copy - 1 && field[i] != '\0'; ++i) copy[i] = field[i];
        return static_cast<int>(std::atol(copy));
    };
    Set(number(text.beginHour, sizeof text.beginHour), number(text.beginMinute, sizeof text.beginMinute),
        number(text.endHour, sizeof text.endHour), number(text.endMinute, sizeof text.endMinute),
        number(text.day, sizeof text.day), number(text.month, sizeof text.month),
        number(text.year, sizeof text.year));
}

void FillTodayIntervalText(TimeIntervalText* text) {
    LocalDate today = Today();
    std::snprintf(text->month, sizeof text->month, "%d", today.month);
    std::snprintf(text->day, sizeof text->day, "%d", today.day);
    std::snprintf(text->year, sizeof text->year, "%d", today.year);
    std::snprintf(text->beginHour, sizeof text->beginHour, "%d", 0);
    std::snprintf(text->beginMinute, sizeof text->beginMinute, "%d", 0);
    std::snprintf(text->endHour, sizeof text->endHour, "%d", 24);
    std::snprintf(text->endMinute, sizeof text->endMinute, "%d", 0);
}

}  // namespace vezlo
