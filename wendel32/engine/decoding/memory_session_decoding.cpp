// The session records of the memory-read receivers plugged into the
// download action: words arrive block by block (live) or are read from the
// memory dump (local) and go through the one record reader, so both give
// the same pieces.
#include "download_engine.h"
#include "memory_session_records.h"
#include "session_decoders.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLocalReadWords = 1175;  // words read from the dump at a time

void StartReader(DownloadEngine& engine) {
    MemoryRecordState& s = engine.memoryRecords;
    if (s.started) return;
    s.started = true;
    s.sessionWords = engine.naming.header.sizeWords > 0 ? engine.naming.header.sizeWords : 0;
}

}  // namespace

int DecodeMemorySessionData(DownloadEngine& engine, const unsigned char* data, int length) {
    StartReader(engine);
    MemoryRecordState& s = engine.memoryRecords;
    if (length > 0 && !QueueMemoryWords(s, data, length)) return kAnswerTransferFault;
    int r = DecodeNextMemoryRecord(engine, engine.download.wordsLeft > 0);
    if (r == kMemoryRecordNeedWords) {
        engine.download.decodeState = kDecodeCollecting;
        return kMemoryRecordMore;
    }
    engine.download.decodeState = s.have > s.at ? kDecodeBuffered : kDecodeCollecting;
    return r;
}

int DecodeMemoryImageRecord(DownloadEngine& engine) {
    StartReader(engine);
    MemoryRecordState& s = engine.memoryRecords;
    for (;;) {
        int r = DecodeNextMemoryRecord(engine, s.wordsFetched < s.sessionWords);
        if (r != kMemoryRecordNeedWords) return r;
        int words = s.sessionWords - s.wordsFetched;
        if (words > kLocalReadWords) words = kLocalReadWords;
        unsigned char bytes[2 * kLocalReadWords];
        std::FILE* image = engine.rawFiles.memoryImage;
        const std::size_t got = image ? std::fread(bytes, 2, static_cast<std::size_t>(words), image) : 0;
        // A dump that ends before the words the session's header announced
        // does not hold the session whole.
        if (got != static_cast<std::size_t>(words)) return kMemoryRecordDumpEnded;
        s.wordsFetched += words;
        if (!QueueMemoryWords(s, bytes, 2 * words)) return kAnswerTransferFault;
    }
}
