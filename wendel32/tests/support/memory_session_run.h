#pragma once
// One memory-read session's words decoded by the engine's record reader,
// live (in blocks of a chosen size, as the memory-read requests bring them)
// or from a dump file, with every output piece and result collected.
#include "receiver_encoder.h"

#include <string>
#include <vector>

struct MemorySessionRun {
    std::vector<int> results;                // one per decoding call
    std::vector<std::string> pieces[9];      // per output slot, in order
    bool ended = false;                      // the reader answered 0
};

struct MemorySessionSetup {
    int dataMode = 0;
    int headerWeek = 1180;
};

// A fresh engine set up for a session of `words`'s size.
void StartMemorySession(const MemorySessionSetup& setup, int sessionWords);
MemorySessionRun DecodeMemorySessionLive(const Bytes& words, int blockWords, const MemorySessionSetup& setup = {});
// `path`: a scratch file the words are written to as a dump holds them.
MemorySessionRun DecodeMemorySessionLocal(const Bytes& words, const std::string& path,
                                          const MemorySessionSetup& setup = {});
