/*
 * Maintains the tables behind a file list. GrowListTables has to succeed for an index before
 * ClearListEntry may touch it, since the latter checks nothing, while the lookups answer a null
 * pointer or -1 outside their table. StoreSubFile spreads receiver files over an entry's slots by
 * first letter. Returned pointers lead straight into table memory, so growing or freeing that
 * table can invalidate them.
 */
#include "file_table.h"

#include "memory_read_protocol.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTableGrowth = 64;
constexpr int32_t kHeaderSizeMax = 0xFFFF;

int Reserve(EngineTable& table, int index) {
    if (table.Has(index)) return kAnswerDone;
    // Grown in steps: a long list grows the table rarely.
    if (table.Reserve(index + kTableGrowth) == 0) return kAnswerDone;
    // When the larger step is refused, exactly enough is tried, so the table can still be filled
    // up to its limit: index 32,750 would ask for 32,814 entries, over the 32,767 allowed, and
    // then gets 32,751.
    return table.Reserve(index + 1);
}

// Copies `name` into a slot of `size` bytes: false when it does not fit.
bool CopySlot(char* slot, std::size_t size, const char* name) {
    std::size_t n = std::strlen(name);
    // A length equal to the slot size is already too long, because the NUL is copied too.
    if (n >= size) return false;
    std::memcpy(slot, name, n + 1);
    return true;
}

}  // namespace

int GrowListTables(DownloadEngine& engine, int index) {
    if (index < 0) return kAnswerUnusable;
    // If the second table fails, the first keeps its added zero-filled entries; a retry finds them
    // present and grows only the other.
    if (Reserve(engine.files, index) != 0 || Reserve(engine.subFiles, index) != 0) return kAnswerUnusable;
    return kAnswerDone;
}

void ClearListEntry(DownloadEngine& engine, int index) {
    std::memset(engine.files.At(index), 0, engine.files.EntrySize());
    std::memset(engine.subFiles.At(index), 0, engine.subFiles.EntrySize());
}

SubFileEntry* SubFileAt(DownloadEngine& engine, int index) {
    if (!engine.subFiles.Has(index)) return nullptr;
    return reinterpret_cast<SubFileEntry*>(engine.subFiles.At(index));
}

int StoreSubFile(SubFileEntry& sub, const char* name, int32_t size) {
    if (name[0] == 'Y') {
        if (!CopySlot(sub.headerName, sizeof sub.headerName, name)) return kAnswerUnusable;
        // The cast keeps 16 bits, so without the clamp a size of 65,536 would be stored as 0.
        sub.headerSize = static_cast<uint16_t>(size > kHeaderSizeMax ? kHeaderSizeMax : size);
        return kAnswerDone;
    }
    char* slot;
    int32_t* slotSize;
    switch (name[0]) {
    case 'D': slot = sub.dName, slotSize = &sub.dSize; break;
    case 'E': slot = sub.ephemerisName, slotSize = &sub.ephemerisSize; break;
    case 'M': slot = sub.mName, slotSize = &sub.mSize; break;
    case 'W': slot = sub.wName, slotSize = &sub.wSize; break;
    case 'R':
    case 'U':
    case 'V': slot = sub.measurementName, slotSize = &sub.measurementSize; break;
    default: return kAnswerUnusable;
    }
    // Every slot but the header's holds 15 characters.
    if (!CopySlot(slot, sizeof sub.dName, name)) return kAnswerUnusable;
    *slotSize = size;
    return kAnswerDone;
}

void MakeAlmanacEntry(FileEntry& entry) {
    std::memset(&entry, 0, sizeof entry);
    std::strcpy(entry.outputBaseName, "Almanac");
    std::memcpy(entry.sessionType, WENDEL32_TYPE_ALMANAC, 8);
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", static_cast<long>(kAlmanacDataBytes));
}

void MakePhotoEntry(FileEntry& entry, long bytes) {
    std::memset(&entry, 0, sizeof entry);
    std::strcpy(entry.outputBaseName, "PHOTO.DAT");
    std::memcpy(entry.sessionType, WENDEL32_TYPE_PHOTO, 8);
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", bytes);
}

SessionIndexEntry* IndexEntry(DownloadEngine& engine, int index) {
    if (!engine.sessionIndex.Has(index)) return nullptr;
    return reinterpret_cast<SessionIndexEntry*>(engine.sessionIndex.At(index));
}

bool ResetSessionIndex(DownloadEngine& engine, int count) {
    // Freed first so that Reserve starts from an empty, zero-filled table; if it then fails, the
    // previous sessions are gone as well.
    engine.sessionIndex.Free();
    engine.indexComplete = false;
    engine.sessionsRead = 0;
    if (count <= 0) return true;
    if (engine.sessionIndex.Reserve(count) != 0) return false;
    for (int i = 0; i < count; ++i) {
        SessionIndexEntry* entry = IndexEntry(engine, i);
        entry->receiverIndex = static_cast<int16_t>(i);
        entry->status = '_';
    }
    return true;
}

FileEntry* TableEntry(DownloadEngine& engine, int index) {
    if (!engine.files.Has(index)) return nullptr;
    return reinterpret_cast<FileEntry*>(engine.files.At(index));
}

int32_t CardImageFirstBlock(const DownloadEngine& engine, int index) {
    const EngineTable& blocks = engine.local.firstBlocks;
    if (!blocks.Has(index)) return -1;
    int32_t block;
    std::memcpy(&block, blocks.At(index), sizeof block);
    return block;
}

int SetCardImageFirstBlock(DownloadEngine& engine, int index, int32_t block) {
    EngineTable& blocks = engine.local.firstBlocks;
    // Reserve zero-fills new entries, and 0 would read back as a real block number, so the entries
    // added by this call are set to -1 (all bytes 0xFF) first. With 3 entries allocated and index
    // 5, entries 3 to 5 become -1, then entry 5 receives its block.
    const int before = blocks.Allocated();
    if (!blocks.Has(index) && blocks.Reserve(index + 1) != 0) return kAnswerUnusable;
    // Entries that are not in the image have none.
    for (int i = before; i < blocks.Allocated(); ++i) std::memset(blocks.At(i), 0xFF, sizeof(int32_t));
    std::memcpy(blocks.At(index), &block, sizeof block);
    return kAnswerDone;
}
