/*
 * Keeps the gathered almanac and ionosphere data and turns their dates into file-table entries. A
 * GPS week and seconds or a GLONASS day is first converted to an AlmanacDate, from which NameEntry
 * writes all the text fields, so both sources share one format. A date must be in the store before
 * a name can be built. FileImage is independent of the date and follows the present flags alone.
 */
#include "almanac_store.h"

#include "glonass_dates.h"
#include "gps_time.h"

#include <cstdio>
#include <cstring>

namespace {

// Two-digit year of a calendar year (1900 taken off from 1900 on, then 100
// from 100 on).
int TwoDigitYear(int year) {
    // The two steps build on each other: 1998 gives 98, while 2024 gives 124 and then 24.
    if (year >= 1900) year -= 1900;
    if (year >= 100) year -= 100;
    return year;
}

// The calendar of (full week, seconds), seconds rounded to whole seconds;
// 60 s carry into the minute and 60 min into the hour (the hour does not
// carry further).
AlmanacDate DateOfGpsTime(int week, int32_t seconds) {
    int year = 0, dayOfYear = 0, hour = 0, minute = 0;
    double second = 0.0;
    GpsToCalendar(week, static_cast<double>(seconds), year, dayOfYear, hour, minute, second);
    int whole = static_cast<int>(second + 0.5);
    // Rounding can give 60, which is not a valid second: 10:59:59.7 becomes 11:00:00, and
    // 23:59:59.7 becomes 24:00:00 on the same date.
    if (whole >= 60) {
        whole -= 60;
        if (++minute >= 60) {
            minute -= 60;
            ++hour;
        }
    }
    AlmanacDate date{};
    date.year = year;
    date.dayOfYear = dayOfYear;
    DayOfYearToMonthDay(year, dayOfYear, date.month, date.day);
    date.hour = hour;
    date.minute = minute;
    date.second = whole;
    return date;
}

// The day must already be within 1..1461, as BuildAlmanacName checks. The time stays 00:00:00 from
// the zero-initialised date.
AlmanacDate DateOfGlonassDay(int dayInPeriod) {
    AlmanacDate date{};
    GlonassDayToDate(dayInPeriod, date.year, date.dayOfYear);
    DayOfYearToMonthDay(date.year, date.dayOfYear, date.month, date.day);
    return date;
}

// "aa/bb/cc" of three numbers into a text field of `size` bytes (cut to fit).
void SlashText(char* field, std::size_t size, long a, long b, long c) {
    // The wide buffer takes the full text first; the precision of size - 1 then cuts it and leaves
    // room for the terminator. `size` must be at least 1.
    char text[64];
    std::snprintf(text, sizeof text, "%2.2ld/%2.2ld/%2.2ld", a, b, c);
    std::snprintf(field, size, "%.*s", static_cast<int>(size - 1), text);
}

// The pseudo entry's name ("alm" or "ion", year, point, day of year),
// dates, type and size.
int NameEntry(const char* stem, const AlmanacDate& date, const char* type, long size, FileEntry& entry) {
    // A year of 0 or less counts as no date; the entry is left untouched then.
    if (date.year <= 0) return kAnswerUnusable;
    const long year = TwoDigitYear(date.year);
    std::snprintf(entry.outputBaseName, sizeof entry.outputBaseName, "%s%2.2ld.%3.3ld", stem, year,
                  static_cast<long>(date.dayOfYear));
    SlashText(entry.dateText, sizeof entry.dateText, date.month, date.day, year);
    SlashText(entry.timeText, sizeof entry.timeText, date.hour, date.minute, date.second);
    // Exactly eight characters are copied, padding included, so `type` must not be shorter.
    std::memcpy(entry.sessionType, type, 8);
    entry.sessionType[8] = '\0';
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", size);
    return kAnswerDone;
}

}  // namespace

// Undoes the wrap of a ten-bit week number: 500 becomes 1524, while 815 stays. Negative weeks pass
// through, so -1 keeps its meaning, and applying it twice changes nothing.
int FullGpsWeek(int week) { return week >= 0 && week < 815 ? week + 1024 : week; }

void AlmanacStore::Clear() {
    std::memset(gps, 0, sizeof gps);
    std::memset(glonass, 0, sizeof glonass);
    gpsPresent = glonassPresent = false;
    // Week 0 would count as a date in BuildAlmanacName, hence -1.
    referenceWeek = -1;
    referenceSeconds = 0;
    glonassDay = 0;
    std::memset(ion, 0, sizeof ion);
    ionPresent = false;
    ionWeek = -1;
    ionSeconds = 0;
    // CollectedAlmanacCount reports 0 while this is negative.
    currentFile = -1;
}

int AlmanacStore::FileImage(unsigned char out[kAlmanacFileMaxBytes]) const {
    int length = 0;
    if (gpsPresent) {
        std::memcpy(out, gps, sizeof gps);
        length += kGpsAlmanacBlockBytes;
    }
    if (glonassPresent) {
        // `length` is the offset here: 2,240 after a GPS block, otherwise 0.
        std::memcpy(out + length, glonass, sizeof glonass);
        length += kGlonassAlmanacBlockBytes;
    }
    return length;
}

int BuildAlmanacName(AlmanacStore& store, FileEntry& entry) {
    AlmanacDate date{};
    if (store.referenceWeek >= 0) {
        date = DateOfGpsTime(store.referenceWeek, store.referenceSeconds);
    } else if (store.glonassDay >= 1 && store.glonassDay <= 1461) {
        date = DateOfGlonassDay(store.glonassDay);
    } else {
        // Undated data must not be handed out as a file: with both flags false, FileImage yields 0
        // bytes.
        store.gpsPresent = store.glonassPresent = false;
        return kAnswerUnusable;
    }
    long size = (store.gpsPresent ? kGpsAlmanacBlockBytes : 0) + (store.glonassPresent ? kGlonassAlmanacBlockBytes : 0);
    return NameEntry("alm", date, WENDEL32_TYPE_ALMANAC, size, entry);
}

int BuildIonName(const AlmanacStore& store, FileEntry& entry) {
    // Needs both the record and its date; a record stored without a date gets no name.
    if (!store.ionPresent || store.ionWeek < 0) return kAnswerUnusable;
    return NameEntry("ion", DateOfGpsTime(store.ionWeek, store.ionSeconds), WENDEL32_TYPE_IONOSPHERE, kIonFileBytes,
                     entry);
}
