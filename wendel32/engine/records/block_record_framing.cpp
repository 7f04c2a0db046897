#include "block_record_framing.h"

#include "wendel32.h"

int StreamBodyLength(int type, int count) {
    switch (type) {
    case kStreamEpochOneBlock:
    case kStreamEpochThreeBlocks:
        // Up to 12 satellites fit one epoch; a larger count is garbage the
        // stream met while resynchronising.
        if (count < 0 || count > kStreamMaxSatellites) return -1;
        return (type == kStreamEpochOneBlock ? kStreamSatelliteOneBlock : kStreamSatelliteThreeBlocks) * count +
               kStreamEpochBytes + 1;
    case kStreamGpsEphemeris: return kStreamGpsEphemerisBytes;
    case kStreamGlonassEphemeris: return kStreamGlonassEphemerisBytes;
    case kStreamEvent: return count >= 1 && count <= 256 ? count + kStreamEventFixedBytes : -1;
    case kStreamPhotoMark: return kStreamPhotoMarkBytes;
    case kStreamPosition: return kStreamPositionBytes;
    default: return -1;
    }
}

void BlockRecordFraming::Start(RecordStream& stream, bool dataModeByte, int dataMode) {
    dataMode_ = dataMode;
    ExpectType(stream);
    stream.expected = dataModeByte ? 2 : 1;
}

void BlockRecordFraming::ExpectType(RecordStream& stream) {
    type_ = 0;
    countPending_ = false;
    count_ = 0;
    stream.expected = 1;
}

int BlockRecordFraming::TakeType(RecordStream& stream, int type) {
    switch (type) {
    case kStreamEpochOneBlock:
    case kStreamEpochThreeBlocks:
    case kStreamEvent:
        type_ = type;
        countPending_ = true;
        stream.expected = 1;
        return kAnswerLoop;
    default: {
        int length = StreamBodyLength(type, 0);
        if (length < 0) {
            ExpectType(stream);  // not a record: the stream moves on by one byte
            return kAnswerLoop;
        }
        type_ = type;
        stream.expected = length;
        return kAnswerLoop;
    }
    }
}

int BlockRecordFraming::Take(RecordStream& stream, const unsigned char* bytes, int length) {
    if (type_ == 0) {
        if (length == 2) {
            if (bytes[0] != static_cast<unsigned char>(dataMode_)) {
                // Not the data-mode byte: the next byte is read as a type.
                stream.Rewind(1);
                ExpectType(stream);
                return kAnswerLoop;
            }
            return TakeType(stream, bytes[1]);
        }
        return TakeType(stream, bytes[0]);
    }
    if (countPending_) {
        int count = bytes[0];
        if (type_ == kStreamEvent && count == 0) count = 256;
        int body = StreamBodyLength(type_, count);
        if (body < 0) {
            // A refused count: the type byte was garbage; the count byte may
            // itself begin the next record.
            stream.Rewind(1);
            ExpectType(stream);
            return kAnswerLoop;
        }
        countPending_ = false;
        count_ = count;
        stream.expected = body;
        return kAnswerLoop;
    }
    int type = type_;
    int count = count_;
    ExpectType(stream);
    return sink_.DecodeRecord(type, count, bytes, length);
}
