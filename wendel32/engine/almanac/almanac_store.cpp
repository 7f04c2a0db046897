/*
 * Empties the store, lays its blocks out as an almanac file and names the pseudo entries for the
 * file table. Both name builders take the date from the store, so decoding has to set it first;
 * they write the entry's dates, then NameEntry adds name, type and size. The size comes from the
 * same present flags that FileImage uses, so the two agree as long as the flags stay unchanged.
 */
#include "almanac_store.h"

#include "glonass_dates.h"
#include "gps_time.h"
#include "receiver_dates.h"

#include <cstdio>
#include <cstring>

namespace {

// The pseudo entry's name ("alm" or "ion", two-digit year, point, day of
// year), type and size; its dates are set by the caller.
void NameEntry(const char* stem, long shortYear, long dayOfYear, const char* type, long size, FileEntry& entry) {
    // Both numbers are zero-padded: year 5 and day 32 give "alm05.032".
    std::snprintf(entry.outputBaseName, sizeof entry.outputBaseName, "%s%2.2ld.%3.3ld", stem, shortYear, dayOfYear);
    // Copies eight characters without looking for a terminator, so `type` must supply that many.
    std::memcpy(entry.sessionType, type, 8);
    entry.sessionType[8] = '\0';
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", size);
}

}  // namespace

void AlmanacStore::Clear() {
    std::memset(gps, 0, sizeof gps);
    std::memset(glonass, 0, sizeof glonass);
    gpsPresent = glonassPresent = false;
    // -1 marks "no date" because week 0 passes the >= 0 test in BuildAlmanacName.
    referenceWeek = -1;
    referenceSeconds = 0;
    glonassDay = 0;
    currentFile = -1;
    ClearIonosphere();
}

void AlmanacStore::ClearIonosphere() {
    std::memset(ion, 0, sizeof ion);
    ionPresent = false;
    ionWeek = -1;
    ionSeconds = 0;
}

int AlmanacStore::FileImage(unsigned char out[kAlmanacFileMaxBytes]) const {
    int length = 0;
    if (gpsPresent) {
        std::memcpy(out, gps, sizeof gps);
        length += kGpsAlmanacBlockBytes;
    }
    if (glonassPresent) {
        // The GLONASS block starts at 2,240 behind a GPS block, or at 0 without one.
        std::memcpy(out + length, glonass, sizeof glonass);
        length += kGlonassAlmanacBlockBytes;
    }
    return length;
}

int BuildAlmanacName(AlmanacStore& store, FileEntry& entry) {
    long shortYear = 0, dayOfYear = 0;
    // A GPS date wins over a GLONASS day when both are known.
    if (store.referenceWeek >= 0) {
        FormatGpsDates(store.referenceWeek, store.referenceSeconds, entry, shortYear, dayOfYear);
    } else if (store.glonassDay >= 1 && store.glonassDay <= 1461) {
        int year = 0, yearDay = 0, month = 0, day = 0;
        GlonassDayToDate(store.glonassDay, year, yearDay);
        if (year <= 0) return kAnswerUnusable;
        DayOfYearToMonthDay(year, yearDay, month, day);
        shortYear = TwoDigitYear(year);
        dayOfYear = yearDay;
        FormatEntryDate(entry, month, day, shortYear, 0, 0, 0);
    } else {
        // With the flags cleared, FileImage returns 0 for the undated data.
        store.gpsPresent = store.glonassPresent = false;
        return kAnswerUnusable;
    }
    long size = (store.gpsPresent ? kGpsAlmanacBlockBytes : 0) + (store.glonassPresent ? kGlonassAlmanacBlockBytes : 0);
    NameEntry("alm", shortYear, dayOfYear, WENDEL32_TYPE_ALMANAC, size, entry);
    return kAnswerDone;
}

int BuildIonName(const AlmanacStore& store, FileEntry& entry) {
    if (!store.ionPresent || store.ionWeek < 0) return kAnswerUnusable;
    long shortYear = 0, dayOfYear = 0;
    FormatGpsDates(store.ionWeek, store.ionSeconds, entry, shortYear, dayOfYear);
    NameEntry("ion", shortYear, dayOfYear, WENDEL32_TYPE_IONOSPHERE, kIonFileBytes, entry);
    return kAnswerDone;
}
