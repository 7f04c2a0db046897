#pragma once
// Framing of the tagged record stream of the file-system receivers: each
// record is introduced by a 4-byte tag; some tags are followed by a fixed
// body, others by a first part (counts or a length) that fixes the rest.
// Bytes that form no known tag cost one byte each, so the stream
// resynchronises on the next tag.
#include "record_stream.h"

#include <cstdint>

// Tags by their index in the table (also the index of their "error.log" name).
enum TaggedRecordTag {
    kTagSessionInfo = 0,  // "YREC"
    kTagBFileHeader,      // "BHDR"
    kTagEpoch,            // 'B', 'R', 0, 9
    kTagPositionFirst,    // 'W', 'H', 0, 0x16
    kTagPositionSecond,   // "WRDT"
    kTagGpsEphemeris,     // "EREC"
    kTagAlmanac,          // "AREC"
    kTagMark,             // "MREC"
    kTagEvent,            // "DRC "
    kTagTHead,            // "CFHD"
    kTagTRecord,          // "CBEN"
    kTagVector,           // "OBEN"
    kTagIonosphere,       // "IREC"
    kTaggedRecordTags
};

constexpr int kTagBytes = 4;
constexpr int kSessionInfoBytes = 100;   // before its check word
constexpr int kTaggedBHeaderBytes = 90;
constexpr int kTaggedEphemerisBytes = 130;
constexpr int kTaggedAlmanacBytes = 74;  // 70-byte record, index byte, rest
constexpr int kTaggedMarkBytes = 28;     // of which 25 are used
constexpr int kTaggedIonosphereBytes = 76;
// An event's text with its "C " prefix and the lines put in front of it
// must fit the D buffer (500 bytes): counts above this are refused.
constexpr int kTaggedEventMaxCount = 200;

// The tag index of the 4 bytes, or -1.
int ClassifyRecordTag(const unsigned char bytes[kTagBytes]);
// The tag's name in "error.log" ("UNKNOWN" for an index outside the table).
const char* TaggedRecordTagName(int tag);

// Decodes whole records.
class TaggedRecordSink {
public:
    virtual ~TaggedRecordSink() = default;
    // One record: `record` holds the `length` bytes after the tag (first
    // part and rest together: the BR count bytes, the WH/WRDT length and
    // check words, the "DRC " count byte, the CFHD/CBEN/OBEN length),
    // NUL-terminated. Returns 0 or a failure code.
    virtual int DecodeTaggedRecord(int tag, const unsigned char* record, int length) = 0;
    // A record of `tag` failed with `code` (a check word, a count or a
    // length refused, or the sink's own failure); it has been skipped.
    virtual void TaggedRecordFailed(int tag, int code) = 0;
};

class TaggedRecordFraming : public RecordFraming {
public:
    explicit TaggedRecordFraming(TaggedRecordSink& sink) : sink_(sink) {}

    // Expecting a tag; sets the stream's first take. `engineType` (13..16)
    // selects the BR length rule.
    void Start(RecordStream& stream, int engineType);

    int Take(RecordStream& stream, const unsigned char* bytes, int length) override;

    // The tag of the record being read, -1 while a tag is expected.
    int CurrentTag() const { return tag_; }
    // The tag of the record that failed last (-1 none); cleared by Start.
    int FailedTag() const { return failedTag_; }
    // Whether a CFHD, CBEN or OBEN record was met (the position header is
    // then not re-sent).
    bool AttitudeOrVectorSeen() const { return attitudeOrVector_; }

private:
    int TakeTag(RecordStream& stream, const unsigned char* bytes);
    int TakeFirstPart(RecordStream& stream, const unsigned char* bytes, int length);
    int Finish(int tag, int result);
    void ExpectTag(RecordStream& stream);

    TaggedRecordSink& sink_;
    int tag_ = -1;
    bool firstPartPending_ = false;
    unsigned char head_[kTagBytes] = {};
    int headLength_ = 0;
    unsigned char record_[kStreamRecordCapacity + kTagBytes + 1] = {};
    int engineType_ = 13;
    int failedTag_ = -1;
    bool attitudeOrVector_ = false;
};
