/*
 * Drives the engine's record reader over one session until it answers 0, and keeps what each call
 * gave. Both drivers begin with StartMemorySession, which makes the engine they then fetch with
 * TheEngine. The live one passes slices of the words as arguments, while the local one lets the
 * engine read them from a file. After each call Collect copies the pending outputs and clears them
 * before the next call.
 */
#include "memory_session_run.h"

#include "download_engine.h"
#include "session_decoders.h"

#include <cstdio>

namespace {

// Bounds the loops: a reader that does not answer 0 within this many calls leaves `ended` false
// instead of hanging the test.
constexpr int kMaxCalls = 200000;

void Collect(DownloadEngine& e, MemorySessionRun& run, int result) {
    run.results.push_back(result);
    for (int k = 0; k < kOutputCount; ++k) {
        if (e.outputs.pending[k] <= 0) continue;
        const unsigned char* data = OutputBuffer(e.outputs, static_cast<OutputSlot>(k));
        // The piece is built from an explicit length, so zero bytes inside binary output are kept.
        run.pieces[k].emplace_back(reinterpret_cast<const char*>(data), static_cast<std::size_t>(e.outputs.length[k]));
    }
    ClearPendingOutputs(e.outputs);
}

}  // namespace

void StartMemorySession(const MemorySessionSetup& setup, int sessionWords) {
    CreateEngine();
    DownloadEngine& e = *TheEngine();
    e.engineType = 1;
    e.identity.defaultKind = 1;
    e.identity.defaultBlockCount = 1;
    e.naming.dataMode = static_cast<uint8_t>(setup.dataMode);
    e.naming.header.sizeWords = sessionWords;
    e.bFile.header.week = static_cast<int16_t>(setup.headerWeek);
    e.bFile.headerSent = false;
    ResetMemoryRecordFile(e);
    ResetMemoryRecordSession(e);
}

MemorySessionRun DecodeMemorySessionLive(const Bytes& words, int blockWords, const MemorySessionSetup& setup) {
    MemorySessionRun run;
    const int total = static_cast<int>(words.size() / 2);
    StartMemorySession(setup, total);
    DownloadEngine& e = *TheEngine();
    e.download.wordsLeft = total;
    int next = 0;
    for (int call = 0; call < kMaxCalls; ++call) {
        int r;
        // New words go in only while the reader is collecting; in other states it is called with
        // no data so that it can go on with what it holds. Ten words in blocks of four arrive as
        // 4, 4 and 2. blockWords must be positive, or no words would be handed over.
        if (e.download.decodeState == kDecodeCollecting && e.download.wordsLeft > 0) {
            const int n = e.download.wordsLeft < blockWords ? e.download.wordsLeft : blockWords;
            // Lowered before the call, so the reader sees the count that remains after this block.
            e.download.wordsLeft -= n;
            // `next` counts words, hence the factor of two for the byte offset and length.
            r = DecodeMemorySessionData(e, words.data() + 2 * next, 2 * n);
            next += n;
        } else {
            r = DecodeMemorySessionData(e, nullptr, 0);
        }
        Collect(e, run, r);
        if (r == 0) {
            run.ended = true;
            break;
        }
    }
    return run;
}

MemorySessionRun DecodeMemorySessionLocal(const Bytes& words, const std::string& path, const MemorySessionSetup& setup) {
    MemorySessionRun run;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A scratch file that can't be created gives an empty run with `ended` false.
    if (!f) return run;
    std::fwrite(words.data(), 1, words.size(), f);
    // Closing flushes the words to disk before the file is opened again for reading.
    std::fclose(f);
    StartMemorySession(setup, static_cast<int>(words.size() / 2));
    DownloadEngine& e = *TheEngine();
    e.rawFiles.memoryImage = std::fopen(path.c_str(), "rb");
    for (int call = 0; call < kMaxCalls; ++call) {
        const int r = DecodeMemoryImageRecord(e);
        Collect(e, run, r);
        if (r == 0) {
            run.ended = true;
            break;
        }
    }
    CloseRawFiles(e.rawFiles);
    return run;
}
