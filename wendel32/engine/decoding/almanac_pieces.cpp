// The almanac, ionosphere and photogrammetry data of a download.
#include "almanac_pieces.h"

#include "almanac_answers.h"
#include "download_engine.h"
#include "engine_types.h"
#include "session_decoders.h"

#include <cstdio>
#include <cstring>

namespace {

// An almanac-file table entry is this name field followed by the 2,240-byte GPS block.
constexpr int kAlmanacTableNameBytes = 256;
constexpr int kArecIndexOffset = kGpsAlmanacRecordBytes;  // the index byte after the record
constexpr int kIonNameSlot = 4;                           // name slot 5
constexpr int kBaseDateAt = 6;                            // "yy.ddd" inside a name slot

// The pseudo entry `index` of the file table renamed (and its dates set)
// by the data now stored; nothing when it is not in the table.
void RenameEntry(DownloadEngine& engine, int index, bool almanac) {
    if (index < 0 || !engine.files.Has(index)) return;
    FileEntry entry;
    // Works on a copy, so the table's entry keeps its old name and dates when the builder finds no
    // usable date.
    std::memcpy(&entry, engine.files.At(index), sizeof entry);
    int r = almanac ? BuildAlmanacName(engine.almanac, entry) : BuildIonName(engine.almanac, entry);
    if (r == kAnswerDone) std::memcpy(engine.files.At(index), &entry, sizeof entry);
}

// The almanac-file table's entry named `name`, added when new: its index
// or -1.
int AlmanacTableEntry(DownloadEngine& engine, const char* name) {
    EngineTable& table = engine.almanacFiles;
    // Entries are matched by name, so records of the same almanac date share one entry.
    for (int i = 0; i < table.Allocated(); ++i)
        if (std::strncmp(reinterpret_cast<const char*>(table.At(i)), name, kAlmanacTableNameBytes) == 0) return i;
    // The old count is the new entry's index; Reserve has to succeed before At may be used on it.
    const int added = table.Allocated();
    if (table.Reserve(added + 1) != kAnswerDone) return -1;
    std::snprintf(reinterpret_cast<char*>(table.At(added)), kAlmanacTableNameBytes, "%s", name);
    return added;
}

}  // namespace

int CollectedAlmanacPiece(DownloadEngine& engine, int which, const char*& name, const unsigned char*& data,
                          int& length) {
    name = "";
    data = nullptr;
    length = 0;
    // The count test also refuses entries left in the table after the store was cleared.
    if (which < 0 || which >= CollectedAlmanacCount(engine) || !engine.almanacFiles.Has(which)) return kAnswerNoAlmanac;
    const unsigned char* entry = engine.almanacFiles.At(which);
    // Name and data point into the table entry itself and are not copies.
    name = reinterpret_cast<const char*>(entry);
    data = entry + kAlmanacTableNameBytes;
    // The full block is handed out even if few of its 32 records were collected.
    length = kGpsAlmanacBlockBytes;
    return kAnswerDone;
}

int CollectedAlmanacCount(const DownloadEngine& engine) {
    // currentFile gates the table: AlmanacStore::Clear sets it to -1 without touching the table,
    // so older entries do not count until another AREC record is filed.
    return engine.almanac.currentFile < 0 ? 0 : engine.almanacFiles.Allocated();
}

int StoredAlmanacPiece(DownloadEngine& engine, const unsigned char*& data, int& length) {
    data = nullptr;
    length = 0;
    AlmanacStore& store = engine.almanac;
    // The image is built inside the store so that `data` still points to valid memory after the
    // return. The next call overwrites it.
    length = store.FileImage(store.image);
    if (length == 0) return kAnswerNoAlmanac;
    data = store.image;
    return kAnswerDone;
}

int DecodeAlmanacText(DownloadEngine& engine, const unsigned char* text, int length) {
    // Clearing comes before the argument check, so an empty answer also discards the earlier
    // almanac, its date and the ionosphere record.
    engine.almanac.Clear();
    if (!text || length <= 0) return kAnswerNoAlmanac;
    DecodeAlmanacAnswers(engine.almanac, text, length, engine.engineType == kEngineRov250);
    // Must run before the flags are read below: for an entry in the table, BuildAlmanacName clears
    // both flags when no date is known, and undated data then ends as "no almanac".
    RenameEntry(engine, engine.almanacEntry, true);
    return engine.almanac.gpsPresent || engine.almanac.glonassPresent ? kAnswerDone : kAnswerNoAlmanac;
}

int DecodeIonosphereAnswer(DownloadEngine& engine, const unsigned char* text, int length,
                           const unsigned char*& data, int& length_out) {
    data = nullptr;
    length_out = 0;
    AlmanacStore& store = engine.almanac;
    // Drops the ionosphere part alone; a stored almanac keeps its records and date.
    store.ClearIonosphere();
    // Ionosphere answers exist only among the 11-character prefixes, hence false for handheld.
    AlmanacSplitter splitter(false);
    splitter.Append(text, length);
    AlmanacRecord record;
    int result = kAnswerNoAlmanac;
    while (splitter.Next(record)) {
        if (record.kind != AlmanacRecordKind::Ionosphere) continue;
        result = DecodeAlmanacAnswer(store, record);
        // The first good record ends the search. A failed one is remembered and the search goes
        // on, so a check failure (19) followed by a good record still gives 0; if none succeeds,
        // the last failure is returned.
        if (result == kAnswerDone) break;
    }
    if (result != kAnswerDone) return result;
    RenameEntry(engine, engine.ionosphereEntry, false);
    data = store.ion;
    length_out = kIonFileBytes;
    return kAnswerDone;
}

int DecodePhotogrammetryRecords(DownloadEngine& engine, const unsigned char* data, int length) {
    PhotoMarkReader& marks = engine.photoMarks;
    if (!marks.Append(data, length)) return kAnswerTransferFault;
    char line[kPBufferCapacity];
    int lineLength = 0;
    // One call hands out at most one line, even if the block just appended holds several marks;
    // decodeState then tells whether a mark is still buffered.
    if (marks.Next(line, sizeof line, lineLength)) SetOutputPiece(engine.outputs, kOutputP, line, lineLength);
    engine.download.decodeState = marks.MarkBuffered() ? kDecodeBuffered : kDecodeCollecting;
    // Asks for another round until the reader reports its end; progress is set to 100 only then.
    if (!marks.Done()) return kAnswerLoop;
    engine.progress = 100.0;
    return kAnswerDone;
}

int CollectAlmanacRecord(DownloadEngine& engine, const unsigned char* body, int length) {
    // 70 record bytes plus the index byte make 71 the shortest body.
    if (!body || length < kGpsAlmanacRecordBytes + 1) return kAnswerUnsupportedData;
    // The index byte, not the order of arrival, decides the place: index 4 goes to offset 280, and
    // a repeated index overwrites the earlier record.
    const int index = body[kArecIndexOffset];
    if (index >= kGpsAlmanacRecords) return kAnswerDone;
    AlmanacStore& store = engine.almanac;
    std::memcpy(store.gps + index * kGpsAlmanacRecordBytes, body, kGpsAlmanacRecordBytes);
    store.gpsPresent = true;
    // Joined high byte first, then read as signed: 0x08 0x98 gives 2200, 0xFF 0xFF gives -1.
    const int week = static_cast<int16_t>(body[kGpsAlmReferenceWeek] << 8 | body[kGpsAlmReferenceWeek + 1]);
    // A record without a positive week keeps the date of the records before it and is filed under
    // that.
    if (week > 0) {
        store.referenceWeek = GpsRecordReferenceWeek(body);
        store.referenceSeconds = GpsRecordReferenceSeconds(body);
    }
    FileEntry named;
    std::memset(&named, 0, sizeof named);
    if (BuildAlmanacName(store, named) != kAnswerDone) return kAnswerDone;  // undated: nowhere to collect it
    std::snprintf(engine.outputNames[kOutputA], kOutputNameSize, "%.*s", kOutputNameSize - 1, named.outputBaseName);
    // The name follows the current reference date, so a record with a new date opens another entry
    // and later records are filed there.
    const int entry = AlmanacTableEntry(engine, named.outputBaseName);
    if (entry < 0) return kAnswerUnusable;
    store.currentFile = entry;
    // Second copy, beside the one in the store: index 2 lands at 256 + 140 = 396 in the table
    // entry.
    std::memcpy(engine.almanacFiles.At(entry) + kAlmanacTableNameBytes + index * kGpsAlmanacRecordBytes, body,
                kGpsAlmanacRecordBytes);
    return kAnswerDone;
}

int DecodeTaggedIonosphereRecord(DownloadEngine& engine, const unsigned char* body, int length) {
    if (!body || length < kIonFileBytes) return kAnswerUnsupportedData;
    DecodeIonosphereRecord(engine.almanac, body);
    // Has to follow the decoding, because the piece is the little-endian image and not the
    // received body.
    SetOutputPiece(engine.outputs, kOutputA, engine.almanac.ion, kIonFileBytes);
    char* slot = engine.outputNames[kIonNameSlot];
    // The test makes the renaming happen once. Repeated on "ION24.123", the text from offset 6
    // would be "123" and the name would shrink to "ION123".
    if (std::strncmp(slot, "ION", 3) != 0) {
        char name[kOutputNameSize] = {};
        std::memcpy(name, "ION", 3);
        // Assembled in a separate buffer because source and target overlap within the slot. Three
        // characters plus at most size - 4 leave the last byte zero as terminator.
        std::strncpy(name + 3, slot + kBaseDateAt, kOutputNameSize - 4);
        std::memcpy(slot, name, kOutputNameSize);
    }
    return kAnswerDone;
}
