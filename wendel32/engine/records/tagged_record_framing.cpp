/*
 * Cuts a byte stream into tagged records by telling the stream, through `expected`, how many bytes
 * to deliver next. Take moves through up to three states: tag, first part where the tag has one,
 * and body. A complete record is checked where this layer knows its check word, joined with its
 * first part and passed to the sink. Whether the record succeeds or fails, the framing returns to
 * expecting a tag. Start must run before the first Take.
 */
#include "tagged_record_framing.h"

#include "bit_packed_records.h"
#include "byte_order.h"
#include "record_checks.h"
#include "wendel32.h"

#include <cstring>

namespace {

struct TagInfo {
    unsigned char bytes[kTagBytes];
    const char* logName;
    int firstPart;  // bytes read after the tag
};

// The order must match TaggedRecordTag, since ClassifyRecordTag returns the position in this table
// as the tag.
const TagInfo kTags[kTaggedRecordTags] = {
    {{'Y', 'R', 'E', 'C'}, "YREC", kSessionInfoBytes + 2},
    {{'B', 'H', 'D', 'R'}, "BHDR", kTaggedBHeaderBytes + 2},
    {{'B', 'R', 0x00, 0x09}, "BRX00X09", 2},
    {{'W', 'H', 0x00, 0x16}, "WHX00X16", 4},
    {{'W', 'R', 'D', 'T'}, "WRDT", 4},
    {{'E', 'R', 'E', 'C'}, "EREC", kTaggedEphemerisBytes + 2},
    {{'A', 'R', 'E', 'C'}, "AREC", kTaggedAlmanacBytes},
    {{'M', 'R', 'E', 'C'}, "MREC", kTaggedMarkBytes},
    {{'D', 'R', 'C', ' '}, "DRC_", 1},
    {{'C', 'F', 'H', 'D'}, "CFHD", 2},
    {{'C', 'B', 'E', 'N'}, "CBEN", 2},
    {{'O', 'B', 'E', 'N'}, "OBEN", 2},
    {{'I', 'R', 'E', 'C'}, "IREC", kTaggedIonosphereBytes},
};

bool HasFirstPart(int tag) {
    switch (tag) {
    case kTagEpoch:
    case kTagPositionFirst:
    case kTagPositionSecond:
    case kTagEvent:
    case kTagTHead:
    case kTagTRecord:
    case kTagVector: return true;
    default: return false;
    }
}

// Records whose last two bytes are the word sum of the bytes before them
// (after the first part). BR and the position records are checked by their
// decoders; a mark's check word is not used.
bool EndsInCheckWord(int tag) {
    return tag != kTagEpoch && tag != kTagPositionFirst && tag != kTagPositionSecond && tag != kTagMark;
}

// The stored word is big-endian and lies outside its own sum. The length test keeps the
// subtraction from going negative.
bool CheckWordHolds(const unsigned char* body, int length) {
    if (length < 2) return false;
    return WordSum16(body, static_cast<std::size_t>(length - 2)) == BigEndian16(body + length - 2);
}

}  // namespace

int ClassifyRecordTag(const unsigned char bytes[kTagBytes]) {
    for (int i = 0; i < kTaggedRecordTags; ++i)
        if (std::memcmp(bytes, kTags[i].bytes, kTagBytes) == 0) return i;
    return -1;
}

const char* TaggedRecordTagName(int tag) {
    return tag >= 0 && tag < kTaggedRecordTags ? kTags[tag].logName : "UNKNOWN";
}

void TaggedRecordFraming::Start(RecordStream& stream, int engineType) {
    engineType_ = engineType;
    failedTag_ = -1;
    attitudeOrVector_ = false;
    ExpectTag(stream);
}

void TaggedRecordFraming::ExpectTag(RecordStream& stream) {
    tag_ = -1;
    firstPartPending_ = false;
    headLength_ = 0;
    stream.expected = kTagBytes;
}

int TaggedRecordFraming::TakeTag(RecordStream& stream, const unsigned char* bytes) {
    int tag = ClassifyRecordTag(bytes);
    // Example: with "xYREC" in the stream the first window is "xYRE"; giving back 3 bytes makes
    // the next window "YREC".
    if (tag < 0) {
        // Not a tag: the next window starts one byte later.
        stream.Rewind(kTagBytes - 1);
        ExpectTag(stream);
        return kAnswerLoop;
    }
    tag_ = tag;
    firstPartPending_ = HasFirstPart(tag);
    // Set on the tag alone, even if the record is refused later, and it stays set until Start.
    if (tag == kTagTHead || tag == kTagTRecord || tag == kTagVector) attitudeOrVector_ = true;
    stream.expected = kTags[tag].firstPart;
    return kAnswerLoop;
}

// Passes the result through and reports failures. Both callers have already gone back to expecting
// a tag, so during the sink's callback CurrentTag() is -1 and FailedTag() names this record.
int TaggedRecordFraming::Finish(int tag, int result) {
    if (result != kAnswerDone) {
        failedTag_ = tag;
        sink_.TaggedRecordFailed(tag, result);
    }
    return result;
}

// The first part fixes the rest's length; 0 when it does, a failure code
// when the count or length is refused.
int TaggedRecordFraming::TakeFirstPart(RecordStream& stream, const unsigned char* bytes, int length) {
    // head_ holds 4 bytes, enough for the longest first part among the tags in HasFirstPart. A tag
    // with a longer one would need a larger buffer.
    std::memcpy(head_, bytes, static_cast<std::size_t>(length));
    headLength_ = length;
    int rest = 0;
    switch (tag_) {
    case kTagEpoch: {
        BitPackedSession session;
        session.engineType = engineType_;
        int words = 0;
        int r = BitPackedRecordWords(kRecordMultiFrequency, session, bytes, 2, words);
        if (r != kAnswerDone) return r;
        // The word count includes the 2 bytes already read: 50 words leave 98 bytes.
        rest = words * 2 - 2;
        break;
    }
    case kTagPositionFirst:
    case kTagPositionSecond: {
        int words = BigEndian16(bytes);
        if (words < 1) return kAnswerTolvar2Length;
        // The 4 bytes of length and check words are not part of this count, so 10 words mean 20
        // more bytes.
        rest = words * 2;
        break;
    }
    case kTagEvent: {
        int count = bytes[0];
        if (count < 2 || count > kTaggedEventMaxCount) return kAnswerTransferFault;
        // A count of 200, the highest accepted, asks for 402 bytes, the last two being the check
        // word.
        rest = 2 * count + 2;
        break;
    }
    default: {  // CFHD, CBEN, OBEN
        int n = BigEndian16(bytes);
        if (n < 3) return kAnswerTransferFault;
        // The length excludes the check word, so n = 100 asks for 102 bytes.
        rest = n + 2;
        break;
    }
    }
    // The whole record must fit the record buffer.
    if (rest < 1 || rest + headLength_ > kStreamRecordCapacity) return kAnswerTransferFault;
    firstPartPending_ = false;
    stream.expected = rest;
    return kAnswerDone;
}

int TaggedRecordFraming::Take(RecordStream& stream, const unsigned char* bytes, int length) {
    const int tag = tag_;
    if (tag < 0) return TakeTag(stream, bytes);
    if (firstPartPending_) {
        int r = TakeFirstPart(stream, bytes, length);
        if (r == kAnswerDone) return kAnswerLoop;
        // The first part is not given back after a refusal; the search for a tag goes on behind
        // it.
        ExpectTag(stream);
        return Finish(tag, r);
    }
    // Whatever the record gives, a tag comes next.
    const int headLength = headLength_;
    // This clears tag_ and headLength_, which is why both were copied to locals first.
    ExpectTag(stream);
    // `bytes` excludes the first part, so the check word does not cover it.
    if (EndsInCheckWord(tag) && !CheckWordHolds(bytes, length)) return Finish(tag, kAnswerChecksum);
    std::memcpy(record_, head_, static_cast<std::size_t>(headLength));
    std::memcpy(record_ + headLength, bytes, static_cast<std::size_t>(length));
    int total = headLength + length;
    // The terminator lies past `total` and is not counted in the length the sink gets; record_ has
    // spare room for it.
    record_[total] = 0;
    return Finish(tag, sink_.DecodeTaggedRecord(tag, record_, total));
}
