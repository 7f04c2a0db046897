#pragma once
// What the engine keeps of a raw memory dump: the 150-byte dump header
// (built by action 11, or read from a dump reopened as a local source) and
// the progress of a dump being written.
#include "memory_read_protocol.h"

#include <cstdint>

struct MemoryDumpState {
    unsigned char header[kMemoryImageHeaderBytes] = {0};
    uint32_t wordAddress = 0;  // next memory-read request (words)
    int requests = 0;          // requests answered so far
    bool firstPiece = true;    // the next piece creates the file (open mode 0)
    char name[16] = {0};       // "ramdump.hos" or "%u.gxx"
};
