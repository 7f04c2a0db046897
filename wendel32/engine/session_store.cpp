/*
 * Builds the engine's list of sessions as their headers arrive. BeginSessionReading resets the
 * list at session 0, then each session goes to StoreSessionEntry or SkipSessionEntry. Two
 * numberings run side by side: `index` is the receiver's, while currentIndex counts stored entries
 * and so has no gaps.
 */
#include "session_store.h"

#include "action_machine.h"
#include "decoders_pending.h"

#include <cstdio>
#include <cstring>

namespace {

// Shrinks the count to the entries really stored: with 5 sessions and one skipped, currentIndex
// ends at 3 and fileCount becomes 4. A skipped last session must come through here too, or the
// index would stay incomplete.
void EndIfLast(DownloadEngine& engine, int index) {
    if (index != engine.fileCount - 1) return;
    engine.fileCount = static_cast<int16_t>(engine.currentIndex + 1);
    engine.indexComplete = true;
}

// Fixed-width text of `width` characters (not NUL-terminated in the source)
// into a field of `size` bytes.
void CopyFixed(char* to, std::size_t size, const unsigned char* from, std::size_t width) {
    // Leaves room for the terminator; a source wider than the field is cut.
    std::size_t n = width < size - 1 ? width : size - 1;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

}  // namespace

void BeginSessionReading(DownloadEngine& engine, int index) {
    if (index != 0) return;
    engine.listedTotal = 0;
    // With -1 the first stored session lands at position 0.
    engine.currentIndex = -1;
}

int StoreSessionEntry(DownloadEngine& engine, int index, FileEntry& entry, int32_t bytes, void* out) {
    int position = engine.currentIndex + 1;
    // Both lists get their room before any counter changes, so a failure here leaves the numbering
    // as it was.
    if (engine.files.Reserve(position + 1) != 0 || engine.sessionNames.Reserve(position + 1) != 0)
        return kAnswerUnusable;
    // Sessions whose header fails drop out of the numbering while the list
    // is built; afterwards the naming reads the status at the entry itself.
    if (!engine.indexComplete) {
        // A skip does not advance sessionsRead. Counting from 0, if receiver session 1 is skipped,
        // session 2 is recorded in index entry 1 with receiverIndex 2.
        if (SessionIndexEntry* k = IndexEntry(engine, engine.sessionsRead))
            k->receiverIndex = static_cast<int16_t>(index);
    } else {
        engine.sessionsRead = static_cast<int16_t>(index);
    }
    // Runs before the copies below, so they hold the entry and names as naming left them.
    NameSessionOutputs(engine, entry, engine.outputNames);
    engine.currentIndex = static_cast<int16_t>(position);
    std::memcpy(engine.files.At(position), &entry, sizeof entry);
    std::memcpy(engine.sessionNames.At(position), engine.outputNames, sizeof engine.outputNames);
    std::memcpy(&engine.currentEntry, &entry, sizeof entry);
    if (out) std::memcpy(out, &entry, sizeof entry);
    engine.listedTotal += bytes;
    ++engine.sessionsRead;
    // Needs currentIndex already moved to this entry, otherwise the final count would be one
    // short.
    EndIfLast(engine, index);
    return kAnswerDone;
}

void SkipSessionEntry(DownloadEngine& engine, int index) { EndIfLast(engine, index); }

void FillEntryFromHeader(const BlockSessionHeader& header, FileEntry& entry, double unitsPerMetre) {
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.site, header.site, 4);
    // Fixed positions in the site information: letter at 0, receiver at 1, antenna at 4, operator
    // at 11, comment at 14. Bytes 7 to 10 are not used.
    const unsigned char* info = header.siteInformation;
    entry.sessionLetter = static_cast<char>(info[0]);
    CopyFixed(entry.receiverNumber, sizeof entry.receiverNumber, info + 1, 3);
    CopyFixed(entry.antennaNumber, sizeof entry.antennaNumber, info + 4, 3);
    CopyFixed(entry.operatorCode, sizeof entry.operatorCode, info + 11, 3);
    CopyFixed(entry.comment, sizeof entry.comment, info + 14, 13);
    // Heights arrive in units the caller defines: 1500 at 1000 units per metre gives 1.5.
    entry.antennaHeightBefore = static_cast<float>(header.antennaHeightBefore / unitsPerMetre);
    entry.antennaHeightAfter = static_cast<float>(header.antennaHeightAfter / unitsPerMetre);
    entry.dryTemperatureBefore = header.meteo[0];
    entry.dryTemperatureAfter = header.meteo[1];
    entry.wetTemperatureBefore = header.meteo[2];
    entry.wetTemperatureAfter = header.meteo[3];
    entry.humidityBefore = header.meteo[4];
    entry.humidityAfter = header.meteo[5];
    // Pressures arrive in tenths, so 10132 becomes 1013.2.
    entry.pressureBefore = header.pressureBefore / 10.0f;
    entry.pressureAfter = header.pressureAfter / 10.0f;
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", static_cast<long>(header.length));
    std::memcpy(entry.sessionType, SessionTypeOfDataMode(header.dataMode), 8);
}
