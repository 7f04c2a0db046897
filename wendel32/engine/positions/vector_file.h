#pragma once
// The O output, the vector file: an 84-byte header followed by 2,180-byte
// vector records, built from the "OBEN" records of the tagged stream. Every
// number in the file is little-endian (host order); the header is written
// again at the end of a download with the final record count.
#include "t_file.h"

#include <cstdint>

constexpr int kVectorHeaderBytes = 84;  // sent again with the final count
constexpr int kObenBodyBytes = 444;
constexpr int kVectorRecordBytes = 2180;
constexpr int kVectorBlockBytes = 934;
constexpr int kVectorHeaderCountOffset = 78;  // int16, vector records written

// Puts every field of an OBEN body (444 bytes, big-endian as received) into
// host order in place.
void ConvertObenBody(unsigned char body[kObenBodyBytes]);

// Whether a converted body carries a vector record: its first int16 and the
// first count k1 (offset 432) are non-zero.
bool ObenCarriesVector(const unsigned char body[kObenBodyBytes]);

// The vector-file header before any record: "VECTOR FILE", the B-File
// header's receiver type text (10 characters) and the first 7 characters of
// its navigation firmware text, the session letter; count and first record
// fields 0.
void BuildVectorFileHeader(const char* receiverType, const char* navigationFirmware, char sessionLetter,
                           unsigned char header[kVectorHeaderBytes]);

// Counts one more vector record into the header; the first record with a
// vector also gives the header its k1 (offset 60) and its first time in
// whole seconds (offset 62).
void CountVectorRecord(const unsigned char body[kObenBodyBytes], unsigned char header[kVectorHeaderBytes]);

// The 2,180-byte vector record of a converted body.
void BuildVectorRecord(const unsigned char body[kObenBodyBytes], unsigned char record[kVectorRecordBytes]);

// What the engine keeps of the vector and T files between records: the
// vector-file header (re-sent with the final count) and the T-file head.
struct VectorFileState {
    unsigned char vectorHeader[kVectorHeaderBytes];
    unsigned char tHead[kTHeadBytes];
};
