#pragma once
// The record reader of the memory-read receivers' sessions: the session's
// 16-bit big-endian words after its header are a sequence of typed records
// (a type word, then the body ending in a check word). The words arrive in
// blocks (live) or are read from the memory dump (local); a record that
// runs past the data at hand waits for the next block, so it is decoded
// once and counted once.
#include <cstdint>

class DownloadEngine;

// Largest record (type word excluded) the reader holds: an A record of 45
// entries is 1,804 bytes; longer declared lengths are rejected.
constexpr int kMemoryRecordMaxBytes = 4096;
// Words of the session held between blocks: one record and one block.
constexpr int kMemoryRecordQueueBytes = kMemoryRecordMaxBytes + 2 * 1175 + 2;
constexpr int kMemoryGpsSlots = 32;

struct MemoryRecordState {
    // Words of the session waiting to be decoded: queue[at, have).
    unsigned char queue[kMemoryRecordQueueBytes];
    int have;
    int at;
    bool started;          // the session's size has been taken
    int32_t sessionWords;  // words of the session after its header
    int32_t wordsRead;     // words decoded or passed over
    int32_t wordsFetched;  // local: words read from the dump
    // A type-1 body with its "more" byte set: the next body follows
    // without a type word.
    bool moreSatellites;
    int satelliteCounter;     // type-1 bodies of the epoch being built
    bool satellitesDecoded;   // type-1 bodies since the last epoch record
    bool gpsStored[kMemoryGpsSlots];
    int32_t gpsIodc[kMemoryGpsSlots];
    int ephemerisWeek;         // -1: no GPS ephemeris yet
    double previousEventTime;  // s of week
};

// Appends `length` bytes of session words to the queue: false when they do
// not fit (the caller asks for no more than one block at a time).
bool QueueMemoryWords(MemoryRecordState& state, const unsigned char* data, int length);

// Reader results besides the decoders' failure codes.
enum MemoryRecordResult {
    kMemoryRecordsDone = 0,       // the session's words are used up
    kMemoryRecordMore = 1,        // a record was decoded (or passed over); more remain
    kMemoryRecordNeedWords = -1,  // the next record needs words not at hand yet
    kMemoryRecordDumpEnded = -2,  // the memory dump ends before the session's words
};

// Decodes the next record of the queue into at most one output piece.
// `moreToCome`: further words of the session can still be queued (a record
// cut short by the session's end otherwise costs the rest of the session:
// 21, then 0).
int DecodeNextMemoryRecord(DownloadEngine& engine, bool moreToCome);
