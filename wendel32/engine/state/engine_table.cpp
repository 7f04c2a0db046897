/*
 * Grows and frees the one memory block behind a table. Reserve never shrinks it, and a pointer
 * taken from At goes stale when it grows, because the block may move.
 */
#include "engine_table.h"

#include "wendel32.h"

#include <cstdlib>
#include <cstring>

namespace {
EngineTable::Reallocator g_reallocator = nullptr;
}

void EngineTable::SetReallocatorForTests(Reallocator reallocator) { g_reallocator = reallocator; }

int EngineTable::Reserve(int entries) {
    if (entries <= allocated_) return 0;
    if (entries > kMaxEntries) return kAnswerUnusable;
    void* grown = g_reallocator ? g_reallocator(data_, static_cast<std::size_t>(entries) * entrySize_)
                                : std::realloc(data_, static_cast<std::size_t>(entries) * entrySize_);
    if (!grown) return kAnswerUnusable;  // the old block stays as it was
    data_ = static_cast<unsigned char*>(grown);
    // Only the added tail is cleared, so existing entries keep their contents: growing from 64 to
    // 128 zeroes entries 64 to 127.
    std::memset(data_ + static_cast<std::size_t>(allocated_) * entrySize_, 0,
                static_cast<std::size_t>(entries - allocated_) * entrySize_);
    allocated_ = entries;
    return 0;
}

void EngineTable::Free() {
    std::free(data_);
    data_ = nullptr;
    allocated_ = 0;
}
