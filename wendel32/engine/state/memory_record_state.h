#pragma once
// What the record reader of the memory-read receivers' sessions keeps
// between blocks (memory_session_records.h): the session's words not yet
// decoded, the counts of words read, and what links records of one epoch
// and one session.
#include <cstdint>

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

// Forgets the queued words and the session's counts (a new session or file).
inline void ClearMemoryRecordQueue(MemoryRecordState& s) {
    s.have = s.at = 0;
    s.started = false;
    s.sessionWords = s.wordsRead = s.wordsFetched = 0;
    s.moreSatellites = false;
}
