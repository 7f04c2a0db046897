/*
 * Works out where a handheld file's records begin, scans for record starts and sizes a record from
 * its first bytes. The functions keep no state and do no file access: they judge bytes the caller
 * already holds, and the caller advances by the offsets and lengths returned.
 */
#include "handheld_raw_records.h"

#include "bit_packed_records.h"
#include "byte_order.h"
#include "record_checks.h"
#include "wendel32.h"

#include <cstring>

int HandheldDataStart(char kind, const unsigned char* bytes, long size, long& start) {
    start = 0;
    if (kind == 'W') return kAnswerDone;
    if (kind == 'R') {
        if (size < kHandheldFileTagBytes) return kAnswerUnsupportedData;
        if (!HandheldTagValid(bytes)) return kAnswerChecksum;
        start = kHandheldFileTagBytes;
    }
    // For 'R' files start is already 8 here, so 98 bytes are needed against 90 for 'V'. On this
    // failure start keeps that partial value and is meaningful only with kAnswerDone.
    if (size < start + kHandheldBHeaderBytes) return kAnswerUnsupportedData;
    start += kHandheldBHeaderBytes;
    return kAnswerDone;
}

// A start cut off by the end of the data also gives -1, so up to seven trailing bytes may belong
// to a tag that the next data complete.
long FindHandheldRecordStart(const unsigned char* data, long size, long from, int& kind, char& letter) {
    kind = kHandheldNone;
    for (long i = from < 0 ? 0 : from; i < size; ++i) {
        unsigned char c = data[i];
        if (c != 'V' && c != 'E' && c != 'W' && c != 'D') continue;
        if (c == 'D' && i + 4 <= size && std::memcmp(data + i + 1, "RC ", 3) == 0) {
            kind = kHandheldEventRecord;
            letter = 'D';
            return i;
        }
        if (i + kHandheldFileTagBytes <= size && std::memcmp(data + i + 1, "FIL", 3) == 0 &&
            HandheldTagValid(data + i)) {
            kind = kHandheldFileRecord;
            letter = static_cast<char>(c);
            return i;
        }
    }
    return -1;
}

long HandheldRecordLength(int code, int engineType, const unsigned char* bytes, long available, int& failure) {
    failure = kAnswerDone;
    long length = 0;
    switch (code) {
    case kHandheldEpochCode: {
        if (available < 2) return -1;
        BitPackedSession session;
        session.engineType = engineType;
        int words = 0;
        failure = BitPackedRecordWords(kRecordMultiFrequency, session, bytes, 2, words);
        if (failure != kAnswerDone) return 0;
        length = 2L * words;
        break;
    }
    case kHandheldPositionFirstCode:
    case kHandheldPositionSecondCode: {
        if (available < 4) return -1;
        long words = BigEndian16(bytes);
        if (words < 1) {
            failure = kAnswerTolvar2Length;
            return 0;
        }
        // The word count leaves out four bytes: a count of 10 gives 24 bytes, and 1173 is the
        // largest that passes the capacity test, at exactly 2350.
        length = 4 + 2 * words;
        break;
    }
    default: failure = kAnswerLoop; return 0;
    }
    if (length > kHandheldRecordCapacity) {
        failure = kAnswerTransferFault;
        return 0;
    }
    return length;
}
