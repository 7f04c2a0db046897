#pragma once
// Framing of the record stream of the block-protocol and YMODEM receivers:
// a type byte (preceded, at the start of a block-protocol session, by the
// session's data-mode byte), for types 1, 2 and 8 a count byte, then a body
// whose length the type and count fix. An unknown type costs one byte, so
// the stream resynchronises on the next valid type.
#include "record_stream.h"

// Record types of the stream.
enum StreamRecordType {
    kStreamEpochOneBlock = 1,     // satellites with one observation block, epoch
    kStreamEpochThreeBlocks = 2,  // satellites with three blocks, epoch
    kStreamGpsEphemeris = 4,
    kStreamGlonassEphemeris = 5,
    kStreamEvent = 8,
    kStreamPhotoMark = 9,
    kStreamPosition = 11,
};

// Satellite records one epoch can hold; larger counts are refused.
constexpr int kStreamMaxSatellites = 12;
constexpr int kStreamSatelliteOneBlock = 34;     // bytes per satellite record, type 1
constexpr int kStreamSatelliteThreeBlocks = 92;  // type 2
constexpr int kStreamEpochBytes = 54;            // epoch record after the satellites
constexpr int kStreamGpsEphemerisBytes = 131;
constexpr int kStreamGlonassEphemerisBytes = 81;
constexpr int kStreamEventFixedBytes = 8;        // seconds and microseconds before the text
constexpr int kStreamPhotoMarkBytes = 12;
constexpr int kStreamPositionBytes = 43;

// Decodes whole records.
class StreamRecordSink {
public:
    virtual ~StreamRecordSink() = default;
    // One record: `count` is the count byte of types 1, 2 and 8 (a type-8
    // count of 0 already made 256), 0 otherwise; `body` the `length` bytes
    // after the type and count bytes, NUL-terminated. Returns 0 or a
    // failure code.
    virtual int DecodeRecord(int type, int count, const unsigned char* body, int length) = 0;
};

// Body length of a record type with its count; -1 for a byte that is not a
// record type or a satellite count above kStreamMaxSatellites.
int StreamBodyLength(int type, int count);

class BlockRecordFraming : public RecordFraming {
public:
    explicit BlockRecordFraming(StreamRecordSink& sink) : sink_(sink) {}

    // A session starts: expecting a type; with `dataModeByte` the first
    // type is preceded by the byte `dataMode` (block-protocol sessions).
    // Sets the stream's first take accordingly.
    void Start(RecordStream& stream, bool dataModeByte, int dataMode);

    int Take(RecordStream& stream, const unsigned char* bytes, int length) override;

private:
    int TakeType(RecordStream& stream, int type);
    void ExpectType(RecordStream& stream);

    StreamRecordSink& sink_;
    int dataMode_ = 0;
    int type_ = 0;          // 0: expecting a type
    bool countPending_ = false;
    int count_ = 0;
};
