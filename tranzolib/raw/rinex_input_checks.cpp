/*
 * Tells whether a RINEX file opens as the expected kind and which day its first record carries.
 * Each call constructs its own reader, so calls share no state. The public functions only choose
 * the reader types and message numbers for the two templates, except that the meteorological
 * status comes straight from its reader.
 */
#include "rinex_input_checks.h"

#include <climits>

#include "engine_message_id.h"
#include "gps_time.h"
#include "nav_met_rinex_file.h"

namespace {

// The reader's opening state as a message number: 0, notOpened or wrongKind.
template <class Reader>
int OpenStatusAsMessage(const char* path, int notOpened, int wrongKind) {
    Reader reader(path);
    switch (reader.GetOpenStatus()) {
    case kNavMetOpened: return 0;
    case kNavMetNotOpened: return notOpened;
    // Any state other than opened or not opened counts as the wrong kind.
    default: return wrongKind;
    }
}

template <class Header, class Record>
int FirstRecordDate(const char* path, int* dayOfYear, int* year) {
    CNavMetRinexFile<Header, Record> reader(path);
    Record record;
    if (reader.GetOpenStatus() != kNavMetOpened || reader.ReadHeader() != kNavMetHeaderOk ||
        reader.ReadRecord(record) != kNavMetRecordOk)
        return 0;
    // The century is settled first because the day of year depends on leap years: 24, month 3, day
    // 1 becomes 2024 and day 61.
    int fullYear = FullYearOfRecord(record.year);
    *year = fullYear;
    *dayOfYear = DayOfYear(fullYear, record.month, record.day);
    return 1;
}

}  // namespace

int FullYearOfRecord(int twoDigitYear) {
    // A damaged field may hold any int: kept from overflowing.
    if (twoDigitYear > INT_MAX - 2000) return INT_MAX;
    // 79 gives 2079 and 80 gives 1980. The guard above uses the larger addend, so it covers both
    // sums.
    return twoDigitYear < 80 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

int MetFileStatus(const char* path) { return MetReader(path).GetOpenStatus(); }

int NavFileStatus(const char* path) {
    return OpenStatusAsMessage<GpsNavReader>(path, kMsgOpenNavFile, kMsgInvalidNavFile);
}

int GlonassNavFileStatus(const char* path) {
    return OpenStatusAsMessage<GlonassNavReader>(path, kMsgOpenGlonassNavFile, kMsgInvalidGlonassNavFile);
}

int MetFileFirstDate(const char* path, int* dayOfYear, int* year) {
    return FirstRecordDate<MetHeader, MetRecord>(path, dayOfYear, year);
}

int NavFileFirstDate(const char* path, int* dayOfYear, int* year) {
    return FirstRecordDate<NavGPSHeader, NavGPSRecord>(path, dayOfYear, year);
}

int GlonassNavFileFirstDate(const char* path, int* dayOfYear, int* year) {
    return FirstRecordDate<NavGLOHeader, NavGLORecord>(path, dayOfYear, year);
}
