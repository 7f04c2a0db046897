#pragma once
// The record reader of the memory-read receivers' sessions: the session's
// 16-bit big-endian words after its header are a sequence of typed records
// (a type word, then the body ending in a check word). The words arrive in
// blocks (live) or are read from the memory dump (local); a record that
// runs past the data at hand waits for the next block, so it is decoded
// once and counted once.
#include "memory_record_state.h"

#include <cstdint>

class DownloadEngine;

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
