#pragma once
// The bit-packed observation records: fields of odd widths, most
// significant bit first, laid end to end. One decoder per layout turns a
// record into the epoch of `ObservationDecoding`, with elevation and
// azimuth from the broadcast ephemerides (or, for the compressed TOLVAR
// epoch, from the point position). Emitting the epoch as a B-File piece is
// the caller's.
//
// A record is handed over as the bytes from its length (count) word up to
// and including its 16-bit check word, the word sum of all bytes before it.
#include "observation_decoding.h"

#include <cstddef>

// Record types (the memory-read receivers' type words; 9 is also the
// tagged stream's "BR" record and the handheld files' code 9).
enum BitPackedRecordType {
    kRecordClass0Epoch4 = 4,
    kRecordClass0Epoch5 = 5,
    kRecordEpoch7 = 7,
    kRecordMeasurementList = 8,
    kRecordMultiFrequency = 9,
    kRecordCompressedTolvar = 21,
};

// The session's receiver as the layouts depend on it.
struct BitPackedSession {
    int engineType = 0;     // 1..20
    int firmwareClass = 0;  // 0..3
    int blockCount = 1;     // observation blocks per satellite record (B-File header), 1..3
    int obsKind = 1;        // ObsKind 1..6 (B-File header)
};

// Length rule of record types 4, 5, 7, 8 and 9: from the counts at the start
// of `record` (at least 2 bytes), the 16-bit words of the record including
// its check word. 0; 27 a type-9 measurement count not divisible by three or
// more satellites than an epoch holds; 28 fewer type-9 channels than
// satellites; 22 another record type.
int BitPackedRecordWords(int recordType, const BitPackedSession& session, const unsigned char* record,
                         std::size_t size, int& words);

// Decodes one record of type 4, 5, 7, 8, 9 or 21 (`size` bytes available at
// `record`) into `decoding.epoch`. Types 4-9 start at their length word;
// type 21 starts at its count word n (n >= 8), followed by n words of body
// and the check word over the count word and the body.
// Returns 0; 19 a failed check; 21 a record longer than `size`; 22 an
// unknown type; 24 a type-21 count below 8; 27 a type-9 range above 1 s or
// negative, or more satellites or frequencies than the epoch holds; 28 the
// type-9 or type-8 channel count faults. On a failure the epoch is not to be
// emitted.
int DecodeBitPackedRecord(int recordType, const BitPackedSession& session, ObservationDecoding& decoding,
                          const unsigned char* record, std::size_t size);
