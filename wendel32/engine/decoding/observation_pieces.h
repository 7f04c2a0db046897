#pragma once
// The observation and position decoders inside the engine: a bit-packed
// record becomes the engine's B-File epoch and its B piece; a position
// record becomes lines of the position file (the C output, slot 1 named
// 'C'). The record framing (record types, tags, length and check words
// read from blocks or files) is the callers'.
#include <cstddef>

class DownloadEngine;

// Words (16-bit, check word included) of a bit-packed record of type 4, 5,
// 7, 8 or 9 from its leading counts: 0 or the failure of the length rule
// (bit_packed_records.h).
int BitPackedEpochWords(DownloadEngine& engine, int recordType, const unsigned char* record, std::size_t size,
                        int& words);

// The session's observation kind and block count for a record decoded in
// `recordState` (the memory-read record type; 7 and 8 change the kind),
// written into the B-File header: 0, or 29 when no kind applies.
int AdjustObservationKind(DownloadEngine& engine, int recordState);

// Decodes a bit-packed record (type 4, 5, 7, 8, 9 or 21; layout and framing
// in bit_packed_records.h) with the B-File header's observation kind and
// block count, into engine.bFile's epoch, and emits the B piece. 0 or the
// decoder's failure (no piece then).
int DecodeBitPackedEpoch(DownloadEngine& engine, int recordType, const unsigned char* record, std::size_t size);

// Position records into the C piece (position_file.h): the 43 bytes of the
// record stream's type 11; the first form (length word, check word, body;
// the memory-read receivers' records carry delta records); the second form.
// 0 or the failure (no piece then).
int DecodeStreamPositionPiece(DownloadEngine& engine, const unsigned char* record);
int DecodePositionFirstFormPiece(DownloadEngine& engine, const unsigned char* record, std::size_t size);
int DecodePositionSecondFormPiece(DownloadEngine& engine, const unsigned char* record, std::size_t size);

// The epochs and position records of the file-system and handheld
// receivers' files: slot 1 named 'B' (after the observation-kind adjustment
// of a type-9 epoch) or 'C', then the piece. 0 or the failure.
int DecodeFileEpochPiece(DownloadEngine& engine, const unsigned char* record, std::size_t size);
int DecodeFilePositionPiece(DownloadEngine& engine, bool secondForm, const unsigned char* record, std::size_t size);

// True when a position line has been written into the C output in this
// file.
bool PositionFileWritten(const DownloadEngine& engine);
