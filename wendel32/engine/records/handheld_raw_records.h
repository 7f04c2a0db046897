#pragma once
// The handheld receivers' raw files (sub-file kinds 'R', 'V', 'W'): the
// 8-byte file tag of 'R' files, the 90-byte B-File header of 'R' and 'V'
// files, and the record starts of 'R' files, each guarded by the 0xCACA
// check (record_checks.h).
#include <cstdint>

constexpr int kHandheldFileTagBytes = 8;
constexpr int kHandheldBHeaderBytes = 90;
// Records longer than this are not read (type-9 epochs, position records).
constexpr int kHandheldRecordCapacity = 2350;

// Where the records of a handheld file start, after its tag and B-File
// header: the offset (8 + 90 for 'R', 90 for 'V', 0 for 'W'), or a failure:
// 19 a failed 'R' tag, 22 a file shorter than its header. `size` is the
// file's size in bytes; `bytes` its first min(size, 98) bytes.
int HandheldDataStart(char kind, const unsigned char* bytes, long size, long& start);

// What an 'R' file's record start is.
enum HandheldRecordStart {
    kHandheldNone = 0,
    kHandheldFileRecord,  // 'V', 'E', 'W' or 'D' + "FIL" + two bytes + check (8 bytes)
    kHandheldEventRecord, // 'D' + "RC " (4 bytes)
};

// Scans `data` (`size` bytes) from `from` for the next record start:
// the offset found (its kind in `kind`, its letter in `letter`), or -1 when
// none starts before the end.
long FindHandheldRecordStart(const unsigned char* data, long size, long from, int& kind, char& letter);

// The big-endian record code of kinds 'V', 'W' and the records that follow
// a file record: 9 a type-9 epoch, 22 a position record of the first form,
// 17492 one of the second form.
constexpr int kHandheldEpochCode = 9;
constexpr int kHandheldPositionFirstCode = 22;
constexpr int kHandheldPositionSecondCode = 17492;

// The length of the record of `code` starting with its first part at
// `bytes` (`available` bytes at hand): the record's bytes after the code, or
// -1 when more bytes are needed to tell; a failure code is returned in
// `failure` (21 a record above kHandheldRecordCapacity or a refused length,
// 27/28 a refused measurement count, 1 a code with no record).
long HandheldRecordLength(int code, int engineType, const unsigned char* bytes, long available, int& failure);
