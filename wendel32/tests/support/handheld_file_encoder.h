#pragma once
// Builds the handheld receivers' raw files (kinds 'R', 'V', 'W') from
// chosen records: the 'R' file's tag, the B-File header, the record starts
// with their 0xCACA check, and the coded records (epochs and position
// records from bit_packed_encoder.h).
#include "bfile_format.h"
#include "tagged_stream_encoder.h"

// The start of a file: 'R' the 8-byte file tag and the 90-byte header, 'V'
// the header alone, 'W' nothing.
Bytes HandheldFileStart(char kind, const BFileHeader& header);
// An 'R' file's record start: `letter`, "FIL", two free bytes, the check.
Bytes HandheldRecordStart(char letter, unsigned char first = 0, unsigned char second = 0);
// A coded record: the big-endian code, then `record` (counts or length and
// check words first, as its encoder wrote it).
Bytes HandheldCodedRecord(int code, const Bytes& record);
// An 'R' file's ephemeris: the 'E' record start, a spare byte, the PRN byte
// and the 128-byte E-File record.
Bytes HandheldEphemerisRecord(int prn, const Bytes& record);
