#pragma once
// One of the engine's four growable tables (file table, sub-file table,
// session name table, almanac-file table): fixed-size entries, zero-filled
// when allocated or grown, kept in one block of memory.
//
// Counts are 16-bit at the engine's interface, so a table holds at most
// kMaxEntries entries. A table that cannot grow (over that bound, or out of
// memory) keeps its old entries and reports kAnswerUnusable (37).
#include <cstddef>

class EngineTable {
public:
    static constexpr int kMaxEntries = 32767;
    // The allocator behind every table: realloc semantics. Tests replace it
    // to make a growth fail; nullptr restores the standard one.
    using Reallocator = void* (*)(void* block, std::size_t bytes);
    static void SetReallocatorForTests(Reallocator reallocator);

    explicit EngineTable(std::size_t entrySize) : entrySize_(entrySize) {}
    ~EngineTable() { Free(); }
    EngineTable(const EngineTable&) = delete;
    EngineTable& operator=(const EngineTable&) = delete;

    // Makes room for at least `entries` entries (new ones zero-filled).
    // Returns 0, or 37 with the table unchanged.
    int Reserve(int entries);
    // Drops every entry and the memory.
    void Free();

    // Entries allocated (0 when absent).
    int Allocated() const { return allocated_; }
    bool Has(int index) const { return index >= 0 && index < allocated_; }
    // Entry `index`, which must satisfy Has(index).
    unsigned char* At(int index) { return data_ + static_cast<std::size_t>(index) * entrySize_; }
    const unsigned char* At(int index) const {
        return data_ + static_cast<std::size_t>(index) * entrySize_;
    }
    std::size_t EntrySize() const { return entrySize_; }

private:
    std::size_t entrySize_;
    unsigned char* data_ = nullptr;
    int allocated_ = 0;
};
