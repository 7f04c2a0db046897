/*
 * Builds the session list one entry at a time, keeping the file table, the stored output names and
 * the current entry in step. Reading begins with index 0, and each later index is either stored or
 * skipped. Skipped sessions leave no gap, so a table position can be lower than the index asked
 * for. The last index fixes the final count.
 */
#include "session_store.h"

#include "download_engine.h"
#include "file_table.h"
#include "output_names.h"

#include <cstdio>
#include <cstring>

namespace {

// The count shrinks to the entries really stored: with fileCount 5, index 4 and currentIndex 2, it
// becomes 3.
void EndIfLast(DownloadEngine& engine, int index) {
    if (index != engine.fileCount - 1) return;
    engine.fileCount = static_cast<int16_t>(engine.currentIndex + 1);
    engine.indexComplete = true;
}

}  // namespace

void BeginSessionReading(DownloadEngine& engine, int index) {
    if (index != 0) return;
    engine.listedTotal = 0;
    engine.currentIndex = -1;
    ResetSessionLetters(engine);
}

int StoreSessionEntry(DownloadEngine& engine, int index, FileEntry& entry, int32_t bytes, void* out) {
    int position = engine.currentIndex + 1;
    // Both tables are grown before any counter changes, so a failure here leaves the numbering as
    // it was.
    if (engine.files.Reserve(position + 1) != 0 || engine.sessionNames.Reserve(position + 1) != 0)
        return kAnswerUnusable;
    // Sessions whose header fails drop out of the numbering while the list
    // is built; afterwards the naming reads the status at the entry itself.
    if (!engine.indexComplete) {
        if (SessionIndexEntry* k = IndexEntry(engine, engine.sessionsRead))
            k->receiverIndex = static_cast<int16_t>(index);
    } else {
        engine.sessionsRead = static_cast<int16_t>(index);
    }
    // Must run before engine.outputNames is copied into the table below, and it still sees the
    // session counter without this session.
    BuildOutputNames(engine, entry);
    ++engine.naming.sessionCounter;
    engine.currentIndex = static_cast<int16_t>(position);
    std::memcpy(engine.files.At(position), &entry, sizeof entry);
    std::memcpy(engine.sessionNames.At(position), engine.outputNames, sizeof engine.outputNames);
    std::memcpy(&engine.currentEntry, &entry, sizeof entry);
    if (out) std::memcpy(out, &entry, sizeof entry);
    engine.listedTotal += bytes;
    ++engine.sessionsRead;
    // Comes after currentIndex has moved on, because the final count is taken from it.
    EndIfLast(engine, index);
    return kAnswerDone;
}

void SkipSessionEntry(DownloadEngine& engine, int index) { EndIfLast(engine, index); }

void FillEntryFromHeader(DownloadEngine& engine, const BlockSessionHeader& header, FileEntry& entry) {
    std::memset(&entry, 0, sizeof entry);
    BuildOutputBaseName(engine, SessionHeaderOf(header), entry);
}

void MakeCurrentEntry(DownloadEngine& engine, int index, const FileEntry& entry) {
    // The caller may pass the current entry itself, and memcpy must not be given overlapping
    // memory.
    if (&engine.currentEntry != &entry) std::memcpy(&engine.currentEntry, &entry, sizeof entry);
    if (FileEntry* listed = TableEntry(engine, index)) {
        // The receiver's own name stays what the list said.
        char receiverName[sizeof entry.receiverFileName];
        std::memcpy(receiverName, listed->receiverFileName, sizeof receiverName);
        std::memcpy(listed, &entry, sizeof entry);
        // If the list held no name, the one in the new entry stays.
        if (receiverName[0] != '\0') std::memcpy(listed->receiverFileName, receiverName, sizeof receiverName);
    }
    if (engine.sessionNames.Has(index))
        std::memcpy(engine.sessionNames.At(index), engine.outputNames, sizeof engine.outputNames);
}
