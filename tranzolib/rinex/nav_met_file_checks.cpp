/*
 * Answers short questions about a RINEX file by building a temporary reader for the wanted kind,
 * so no file state outlives a call. The status functions only open the file and translate the
 * opening state; the date functions go on through the header to the first record.
 */
#include "nav_met_file_checks.h"

#include "engine_message_id.h"
#include "nav_met_rinex_file.h"
#include "gps_time.h"
#include "rinex_date.h"

namespace {
// Opening state 1 / 2 as the kind's message ids.
int StatusAsMessage(int state, int cannotOpen, int wrongKind) {
    if (state == kNavMetNotOpened) return cannotOpen;
    if (state == kNavMetWrongKind) return wrongKind;
    return 0;
}

template <class Reader, class Record>
int FirstRecordDate(const char* path, int* dayOfYear, int* year) {
    // The || chain keeps the order the reader needs: open, header, record. It stops at the first
    // failure, before the uninitialized record is looked at or an output is written.
    Reader reader(path);
    Record record;
    if (reader.GetOpenStatus() != kNavMetOpened || reader.ReadHeader() != kNavMetHeaderOk ||
        reader.ReadRecord(record) != kNavMetRecordOk)
        return 0;
    *year = RinexFullYear(record.year);
    *dayOfYear = DayOfYear(*year, record.month, record.day);
    return 1;
}
}  // namespace

int NavFileStatus(const char* path) {
    return StatusAsMessage(GpsNavReader(path).GetOpenStatus(), kMsgOpenNavFile, kMsgInvalidNavFile);
}

int GlonassNavFileStatus(const char* path) {
    return StatusAsMessage(GlonassNavReader(path).GetOpenStatus(), kMsgOpenGlonassNavFile,
                           kMsgInvalidGlonassNavFile);
}

int MetFileStatus(const char* path) { return MetReader(path).GetOpenStatus(); }

int NavFileFirstDate(const char* path, int* dayOfYear, int* year) {
    return FirstRecordDate<GpsNavReader, NavGPSRecord>(path, dayOfYear, year);
}

int GlonassNavFileFirstDate(const char* path, int* dayOfYear, int* year) {
    return FirstRecordDate<GlonassNavReader, NavGLORecord>(path, dayOfYear, year);
}

int MetFileFirstDate(const char* path, int* dayOfYear, int* year) {
    return FirstRecordDate<MetReader, MetRecord>(path, dayOfYear, year);
}
