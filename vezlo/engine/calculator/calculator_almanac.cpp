// Almanac loading and the almanac-age queries of the Calculator.
#include "calculator.h"

#include "planner_host.h"
#include "planner_time.h"
#include "time_interval.h"

#include <cstring>

namespace vezlo {

namespace {

// Status of a satellite after its record check.
int StatusOfCheck(int check) {
    if (check == kRecordHealthy) return kSatelliteUsable;
    if (check == kRecordUnhealthy) return kSatelliteUnhealthyDisabled;
    // Any other check result counts as no almanac, and ComputePositions and ComputeAzEl skip such
    // a satellite.
    return kSatelliteNoAlmanac;
}

// Drops the fraction towards zero, so 1.9 gives 1 and -0.5 gives 0. Casting a double that does not
// fit an int is undefined, so large values are clamped first; the negated test also catches NaN,
// which ends up as -1000000000.
int TruncatedDays(double days) {
    if (!(days > -1e9 && days < 1e9)) return days > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(days);
}

}  // namespace

void Calculator::LoadAlmanac(const char* path) {
    // An out-of-memory status is final here: later loads neither touch the arrays nor replace it.
    if (loadStatus == kAlmanacOutOfMemory) return;
    loadStatus = kAlmanacLoaded;
    // Old records and statuses go before the file is opened, so a failed load leaves no satellites
    // from the previous almanac.
    std::memset(static_cast<void*>(gpsAlmanac), 0, sizeof(GpsAlmanacRecord) * kGpsAlmanacRecordCount);
    std::memset(static_cast<void*>(glonassAlmanac), 0, sizeof(GlonassAlmanacRecord) * kGlonassAlmanacRecordCount);
    for (int i = 0; i < kSatelliteCount; ++i) satStatus[i] = kSatelliteNoAlmanac;

    QuietFileErrorScope quiet;
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        loadStatus = kAlmanacOpenFailed;
        return;
    }
    ReadAlmanacBlocks(file);
    std::fclose(file);
    if (loadStatus == kAlmanacLoaded) {
        // Only a successful load replaces the remembered path. strncpy adds no terminator when the
        // path fills the limit, hence the explicit one.
        std::strncpy(almanacFile, path, kAlmanacPathLimit);
        almanacFile[kAlmanacPathLimit] = '\0';
    }
}

void Calculator::ReadAlmanacBlocks(std::FILE* file) {
    unsigned char gpsBlock[kGpsAlmanacBlockSize];
    if (std::fread(gpsBlock, 1, sizeof gpsBlock, file) < sizeof gpsBlock) {
        // Not a GPS block: the same bytes may still be a GLONASS block.
        std::clearerr(file);
        std::fseek(file, 0, SEEK_SET);
        // Provisional: a complete GLONASS block read below turns this into kAlmanacLoaded.
        loadStatus = kAlmanacTooShort;
    } else {
        for (int i = 0; i < kGpsAlmanacRecordCount; ++i) {
            gpsAlmanac[i] = DecodeGpsAlmanacRecord(gpsBlock + i * kGpsAlmanacRecordSize);
            satStatus[i] = StatusOfCheck(CheckGpsAlmanacRecord(gpsAlmanac[i]));
        }
    }

    unsigned char glonassBlock[kGlonassAlmanacBlockSize];
    // After a good GPS block the status is still kAlmanacLoaded, so a file with GPS data alone is
    // accepted.
    if (std::fread(glonassBlock, 1, sizeof glonassBlock, file) < sizeof glonassBlock) return;
    for (int i = 0; i < kGlonassAlmanacRecordCount; ++i) {
        glonassAlmanac[i] = DecodeGlonassAlmanacRecord(glonassBlock + i * kGlonassAlmanacRecordSize);
        satStatus[kFirstGlonassIndex + i] = StatusOfCheck(CheckGlonassAlmanacRecord(glonassAlmanac[i]));
    }
    loadStatus = kAlmanacLoaded;
}

int Calculator::GpsAlmanacAgeDays(const TimeInterval& interval) const {
    int prn = FirstGpsSatellite();
    if (prn == 0) return 0;
    const GpsAlmanacRecord& record = gpsAlmanac[prn - 1];
    GpsTime date = GpsFromCalendar(CalendarFromDate(0, 0, 0, interval.beginDay, interval.beginMonth, interval.beginYear));
    // Positive when the interval's begin date, taken at midnight, lies after the almanac's
    // reference time. Two weeks ahead with date.seconds 0 and timeOfAlmanac 86400 gives 14 - 1 =
    // 13 days.
    double seconds = static_cast<double>(date.week - record.almanacWeek) * kSecondsPerWeek + date.seconds -
                     record.timeOfAlmanac;
    return TruncatedDays(seconds / kSecondsPerDay);
}

int Calculator::GlonassAlmanacAgeDays(const TimeInterval& interval) const {
    int slot = FirstGlonassSatellite();
    if (slot == 0) return 0;
    const GlonassAlmanacRecord& record = glonassAlmanac[slot - 1];
    GlonassTime date =
        GlonassFromCalendar(CalendarFromDate(0, 0, 0, interval.beginDay, interval.beginMonth, interval.beginYear));
    // date.day counts from 0 and almanacDay from 1. Both restart every four years, so a difference
    // beyond 730 days is taken the short way round: day 5 against almanac day 1460 gives -1455,
    // then 6 with a 1461-day period.
    int age = date.day + 1 - record.almanacDay;
    if (age > 730) age -= kDaysPerFourYears;
    if (age < -730) age += kDaysPerFourYears;
    return age;
}

// Returns 1 when either age exceeds the limit, which wins over -1 for an almanac too far ahead of
// the interval; an age equal to the limit passes. A system without a satellite reports age 0.
int Calculator::CheckAlmanacAge(const TimeInterval& interval, int limit) const {
    int gps = GpsAlmanacAgeDays(interval);
    int glonass = GlonassAlmanacAgeDays(interval);
    if (gps > limit || glonass > limit) return 1;
    if (gps < -limit || glonass < -limit) return -1;
    return 0;
}

}  // namespace vezlo
