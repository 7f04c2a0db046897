/*
 * Turns GPS time and calendar parts into the date and time texts of a file entry. FormatGpsDates
 * converts, rounds and carries, then passes its fields through FormatEntryDate to the shared
 * formatter.
 */
#include "receiver_dates.h"

#include "gps_time.h"
#include "wendel32.h"

#include <cstdio>
#include <cstring>

namespace {

// "aa/bb/cc" into an 8-character text field (9 bytes with the NUL).
void FormatTriple(char (&to)[9], long a, long b, long c) {
    // The wide buffer takes values of more than two digits: 100, 1, 2 prints "100/01/02", of which
    // the copy keeps "100/01/0".
    char text[64];
    std::snprintf(text, sizeof text, "%2.2ld/%2.2ld/%2.2ld", a, b, c);
    std::memcpy(to, text, 8);
    to[8] = '\0';
}

}  // namespace

int FullGpsWeek(int week) { return week >= 0 && week < 815 ? week + 1024 : week; }

long TwoDigitYear(long year) {
    // Both steps apply in turn: 2003 becomes 103, then 3.
    if (year >= 1900) year -= 1900;
    if (year >= 100) year -= 100;
    return year;
}

void FormatEntryDate(FileEntry& entry, long month, long day, long shortYear, long hour, long minute, long second) {
    FormatTriple(entry.dateText, month, day, shortYear);
    FormatTriple(entry.timeText, hour, minute, second);
}

void FormatGpsDates(int week, double seconds, FileEntry& entry, long& shortYear, long& dayOfYear) {
    int year = 0, yearDay = 0, hour = 0, minute = 0;
    double second = 0.0;
    GpsToCalendar(week, seconds, year, yearDay, hour, minute, second);
    long wholeSecond = static_cast<long>(second + 0.5);
    long wholeMinute = minute;
    long wholeHour = hour;
    // The carry stops at the hour: a start at 23:59:59.6 reads 24/00/00.
    if (wholeSecond >= 60) {
        wholeSecond -= 60;
        ++wholeMinute;
    }
    // Comes after the seconds, as their carry can fill the minute: 10:59:59.7 becomes 60 s, then
    // 60 min, then 11/00/00.
    if (wholeMinute >= 60) {
        wholeMinute -= 60;
        ++wholeHour;
    }
    int month = 0, day = 0;
    DayOfYearToMonthDay(year, yearDay, month, day);
    shortYear = TwoDigitYear(year);
    dayOfYear = yearDay;
    FormatEntryDate(entry, month, day, shortYear, wholeHour, wholeMinute, wholeSecond);
}
