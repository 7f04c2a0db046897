/*
 * Hands out E-File records in sequence, by index or by a search for the first healthy one. The
 * constructor's checks set a status that each way of reading tests before it touches the file, and
 * all of them move one shared cursor.
 */
#include "efile_reader.h"

#include "engine_message_id.h"

EFileReader::EFileReader(const char* path) {
    if (!file_.Open(path)) {
        status_ = kMsgOpenEFile;
        return;
    }
    int64_t length = file_.Length();
    if (length <= 0 || length % int64_t(kEFileRecordSize) != 0) {
        status_ = kMsgInvalidEFile;
        return;
    }
    status_ = 0;
}

const EFileRecord* EFileReader::ReadNextRecord() {
    if (status_ != 0) return nullptr;
    unsigned char bytes[kEFileRecordSize];
    if (file_.Read(bytes, sizeof bytes) != sizeof bytes) return nullptr;
    DecodeEFileRecord(bytes, record_);
    // Points into the reader: the next successful read overwrites it, so a caller that needs the
    // record longer must copy it.
    return &record_;
}

const EFileRecord* EFileReader::RecordAt(long index) {
    if (index == -1) return ReadNextRecord();
    if (status_ != 0 || index < 0) return nullptr;
    // Record 2 starts at byte 2 x 129 = 258; later sequential reads go on from there.
    if (!file_.Seek(int64_t(index) * int64_t(kEFileRecordSize))) return nullptr;
    return ReadNextRecord();
}

int EFileReader::FirstHealthyRecord(int& week, int& tow) {
    // On a return of 0, week and tow keep the caller's values.
    if (status_ != 0 || !file_.Seek(0)) return 0;
    while (const EFileRecord* record = ReadNextRecord()) {
        if (IsGps(*record) && record->gps.health == 0) {
            week = record->gps.week;
            tow = record->gps.tow;
            return 1;
        }
        if (IsGlonass(*record) && record->glonass.health == 0) {
            week = record->glonass.week;
            // The same four bytes as the GPS record's tow, read signed.
            tow = static_cast<int32_t>(record->glonass.tow);
            return 1;
        }
    }
    return 0;
}
