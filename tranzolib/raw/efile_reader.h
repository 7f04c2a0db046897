#pragma once
// Reads an E-File record by record. Opening checks only the length (a
// positive multiple of 129 bytes); records with an unknown PRN are returned
// as they are and skipped by every consumer.
#include "efile_format.h"
#include "raw_file.h"

class EFileReader {
public:
    // Status 0, 702 (cannot open) or 703 (empty, or length not a multiple of 129).
    explicit EFileReader(const char* path);
    EFileReader(const EFileReader&) = delete;
    EFileReader& operator=(const EFileReader&) = delete;

    int Status() const { return status_; }

    // The next record, or null when fewer than 129 bytes remain.
    const EFileRecord* ReadNextRecord();
    // Record `index` (0-based; -1 = the next one, without seeking), or null.
    const EFileRecord* RecordAt(long index);
    // 1 and the week and tow of the first healthy GPS or GLONASS record
    // (from the start of the file), else 0. Moves the cursor.
    int FirstHealthyRecord(int& week, int& tow);

private:
    RawFile file_;
    int status_ = 0;
    EFileRecord record_{};
};
