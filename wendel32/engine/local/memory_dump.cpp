/*
 * Converts between a receiver's identity and the header of a memory dump, and turns a dump found
 * in a local folder back into file-table entries. Reopening runs in a fixed order: model, memory
 * layout, identity, sessions, then almanac and photogrammetry entries. The layout comes before the
 * identity, which carries it over, and before the pseudo entries, which look up their areas in it.
 * The engine holds the shared state, and the entries take consecutive table positions from the
 * list line's own one on.
 */
#include "memory_dump.h"

#include "download_engine.h"
#include "engine_types.h"
#include "file_table.h"
#include "memory_image.h"
#include "output_names.h"
#include "pseudo_entry_decoders.h"
#include "receiver_identification.h"
#include "session_directory.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kSizeOffset = 42;
constexpr int kAlmanacEndOffset = 50;
constexpr int kPhotoStartOffset = 54;
constexpr int kPhotoEndOffset = 58;
constexpr int kAlmanacOffset = 62;
constexpr int kAlmanacLastOffset = 66;
constexpr int kSessionStartOffset = 70;
constexpr int kSessionEndOffset = 74;
constexpr int kClosingOffset = 149;
// Distance from the first almanac word to the last: the area of 2,242 bytes is 1,121 words.
constexpr uint32_t kAlmanacAreaWords = 1120;

// `text` into a zero-filled field of `width` bytes, cut to the field.
void PutText(unsigned char* field, const char* text, std::size_t width) {
    // Text that fills the field gets no terminating NUL, so a reader has to add its own, as
    // IdentityFromHeader does.
    std::size_t n = std::strlen(text);
    std::memcpy(field, text, n < width ? n : width);
}

void PutLittle32(unsigned char* at, uint32_t value) {
    // Written byte by byte, so the file is the same whatever the byte order of the machine.
    for (int k = 0; k < 4; ++k) at[k] = static_cast<unsigned char>(value >> (8 * k));
}

uint32_t Little32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// Whether `part` occurs anywhere in the `size` bytes at `bytes`.
bool Occurs(const unsigned char* bytes, std::size_t size, const char* part) {
    std::size_t n = std::strlen(part);
    // memcmp is used because the header holds zero bytes, at which a string search would stop. The
    // sum in the condition keeps the last comparison inside the buffer.
    for (std::size_t at = 0; at + n <= size; ++at)
        if (std::memcmp(bytes + at, part, n) == 0) return true;
    return false;
}

// The memory-read model named in the header (engine type 1..10), or 0.
int ModelInHeader(const unsigned char header[kMemoryImageHeaderBytes]) {
    // The search goes upward and stops at the first hit, so the lowest type number wins if several
    // model names occur.
    for (int type = 1; type <= kEngineRnwXvi; ++type)
        if (Occurs(header, kMemoryImageHeaderBytes, ModelName(type))) return type;
    return 0;
}

// Copies up to `most` characters from `text` up to a comma into `to`;
// returns the position after the comma (or the end).
const char* Field(const char* text, int most, char* to) {
    // `to` needs room for `most` characters and a NUL. A longer field is cut but still skipped
    // whole: with `most` 3, "ABCDE,F" stores "ABC" and returns the position of "F".
    int n = 0;
    while (text[n] != '\0' && text[n] != ',' && n < most) {
        to[n] = text[n];
        ++n;
    }
    to[n] = '\0';
    const char* comma = std::strchr(text + n, ',');
    return comma ? comma + 1 : text + std::strlen(text);
}

// The identification that the header's text at offset 20 carries.
void IdentityFromHeader(int type, const unsigned char header[kMemoryImageHeaderBytes], ReceiverIdentity& id) {
    // The text may fill all 20 bytes without a NUL, so the copy is one byte longer and closed by
    // hand.
    char text[kMemoryDumpTextBytes + 1];
    std::memcpy(text, header + kMemoryDumpTextOffset, kMemoryDumpTextBytes);
    text[kMemoryDumpTextBytes] = '\0';
    ReceiverIdentity rebuilt;
    std::memset(&rebuilt, 0, sizeof rebuilt);
    std::memcpy(rebuilt.code, ModelCode(type), 2);
    // Two models get a fixed 4 whatever the header says; for the others the character '3' becomes
    // the number 3.
    rebuilt.optionDigits[0] = type == kEngineMorvaQt || type == kEngineRnwXvi ? 4 : text[0] - '0';
    rebuilt.optionDigits[1] = 0;
    const char* rest = std::strchr(text, ',');
    // Without a comma the position moves to the end of the text, so the fields that follow come
    // out empty instead of being read from a null pointer.
    rest = rest ? rest + 1 : text + std::strlen(text);
    rest = Field(rest, 4, rebuilt.navigation);
    char options[4];
    rest = Field(rest, 3, options);
    std::strcpy(rebuilt.options, options);
    // The reverse of what BuildMemoryDumpHeader writes: "N/A" stays whole, while "ABC" splits into
    // the letter 'A' and the field "BC". An empty field leaves both parts empty.
    if (std::strcmp(options, "N/A") == 0) {
        std::strcpy(rebuilt.optionField, "N/A");
        rebuilt.optionLetter = 'N';
    } else {
        rebuilt.optionLetter = options[0];
        std::snprintf(rebuilt.optionField, sizeof rebuilt.optionField, "%s", options[0] ? options + 1 : "");
    }
    // Placed after the split, so that it overrides the letter just taken from the header for the
    // types above this one.
    if (type > kEngineJXvi) rebuilt.optionLetter = 'N';
    std::snprintf(rebuilt.channel, sizeof rebuilt.channel, "%s", rest);
    rebuilt.firmwareClass = FirmwareClassOf(rebuilt.navigation);
    rebuilt.antennaHeightDivisor = AntennaUnitsOf(type, rebuilt.navigation);
    // The assignment at the end replaces the whole identity, so the layout that LayoutFromHeader
    // stored is carried over first.
    std::memcpy(rebuilt.memoryLayout, id.memoryLayout, sizeof rebuilt.memoryLayout);
    BuildBFileIdentity(type, rebuilt);
    id = rebuilt;
}

// f0..f4 from the header, bounded by the memory the file holds.
void LayoutFromHeader(const unsigned char header[kMemoryImageHeaderBytes], int64_t fileBytes, uint32_t layout[5]) {
    // The values are 64-bit, so differences can go negative and large unsigned header values stay
    // positive. A file of 1,150 bytes holds 1,000 bytes of memory; a header that claims 2,000 is
    // cut to 1,000.
    int64_t present = fileBytes - kMemoryImageHeaderBytes;
    int64_t memory = Little32(header + kSizeOffset);
    if (memory > present) memory = present;
    int64_t sessionStart = Little32(header + kSessionStartOffset);
    int64_t sessionEnd = Little32(header + kSessionEndOffset);
    int64_t photoStart = Little32(header + kPhotoStartOffset);
    int64_t photoEnd = Little32(header + kPhotoEndOffset);
    // With 1,000 bytes of memory, an area from 400 to 1,600 ends at 1,000 and is 600 long. One
    // that starts at 1,200 becomes empty at 1,000, and an end before the start also gives length
    // 0.
    if (sessionStart > memory) sessionStart = sessionEnd = memory;
    if (sessionEnd > memory) sessionEnd = memory;
    if (sessionEnd < sessionStart) sessionEnd = sessionStart;
    // An empty area or one that starts past the memory becomes 0 and 0, which AddPseudoEntries
    // takes as no photogrammetry area.
    if (photoStart > memory || photoEnd <= photoStart) photoStart = photoEnd = 0;
    if (photoEnd > memory) photoEnd = memory;
    layout[0] = static_cast<uint32_t>(sessionStart);
    layout[1] = static_cast<uint32_t>(sessionEnd - sessionStart);
    layout[2] = static_cast<uint32_t>(photoStart);
    layout[3] = static_cast<uint32_t>(photoEnd - photoStart);
    layout[4] = static_cast<uint32_t>(memory);
}

// Entry `index` made ready for a reopened-dump entry; false when full.
bool PrepareEntry(DownloadEngine& engine, int index) {
    // Reserve is asked for index + 1 elements so that position `index` exists. The entry is
    // cleared only after all three tables have grown.
    if (GrowListTables(engine, index) != 0 || engine.sessionIndex.Reserve(index + 1) != 0 ||
        engine.sessionNames.Reserve(index + 1) != 0)
        return false;
    ClearListEntry(engine, index);
    return true;
}

int Failed(DownloadEngine& engine, int listIndex) {
    engine.engineType = 0;
    // Stepping back by one drops the entry of the list line; for the first line the index becomes
    // -1.
    engine.currentIndex = static_cast<int16_t>(listIndex - 1);
    engine.local.Reset();
    return kAnswerUnusable;
}

// The sessions of the dump from `index` on; returns the next free index.
int AddSessions(DownloadEngine& engine, MemoryImage& dump, int count, int index, const char* name) {
    // Done once before the loop, since the letters of earlier sessions decide those of later ones.
    ResetSessionLetters(engine);
    for (int session = 0; session < count; ++session) {
        unsigned char record[kDirectoryRecordBytes];
        FileEntry entry;
        int32_t bytes = 0;
        // The session letters of the list follow the file-table positions.
        engine.naming.sessionCounter = static_cast<int16_t>(index);
        // An unusable record is skipped without advancing `index`, so the table has no gaps while
        // receiverIndex keeps the number in the dump. If session 1 of three fails and the list
        // starts at 5, entries 5 and 6 hold sessions 0 and 2.
        if (dump.DirectoryRecord(session, record) != 0 ||
            DecodeSessionDirectoryRecord(engine, record, kDirectoryRecordBytes, session, entry, bytes) != 0)
            continue;
        // A table that cannot grow ends the list here; the sessions already added stay.
        if (!PrepareEntry(engine, index)) break;
        std::snprintf(entry.receiverFileName, sizeof entry.receiverFileName, "%s", name);
        SessionIndexEntry* k = IndexEntry(engine, index);
        k->receiverIndex = static_cast<int16_t>(session);
        k->status = '_';
        // Fills engine.outputNames from the decoded entry; the copy into sessionNames below keeps
        // them for this session before the next one overwrites them.
        BuildOutputNames(engine, entry);
        std::memcpy(engine.files.At(index), &entry, sizeof entry);
        std::memcpy(engine.sessionNames.At(index), engine.outputNames, sizeof engine.outputNames);
        // A letter made for the next session follows this session's, as
        // when a live list reads them one after the other.
        std::memcpy(&engine.currentEntry, &entry, sizeof entry);
        engine.listedTotal += bytes;
        ++index;
    }
    return index;
}

// The almanac and photogrammetry entries from `index` on; returns the next
// free index.
int AddPseudoEntries(DownloadEngine& engine, MemoryImage& dump, int index) {
    unsigned char area[kAlmanacAreaBytes];
    // PrepareEntry stands last in the condition, so a table position is made ready only for an
    // area that was read and whose check held.
    if (dump.AlmanacArea(area) == 0 && CheckAlmanacArea(area, kAlmanacAreaBytes) == 0 && PrepareEntry(engine, index)) {
        DecodeMemoryAlmanac(engine, area, kAlmanacDataBytes);
        MakeAlmanacEntry(*TableEntry(engine, index));
        BuildAlmanacName(engine.almanac, *TableEntry(engine, index));  // named by its date when it has one
        engine.almanacEntry = static_cast<int16_t>(index++);
    }
    const MemoryLayout layout = MemoryLayoutOf(engine.identity.memoryLayout);
    unsigned char count[2];
    // Either byte being nonzero means records exist, so the byte order of the count does not
    // matter here.
    if (layout.photoStart != 0 && layout.photoSize != 0 && dump.ReadWords(PhotoWordAddress(layout), 1, count) == 0 &&
        (count[0] | count[1]) != 0 && PrepareEntry(engine, index)) {
        MakePhotoEntry(*TableEntry(engine, index), static_cast<long>(layout.photoSize));
        engine.photoEntry = static_cast<int16_t>(index++);
    }
    return index;
}

}  // namespace

void BuildMemoryDumpHeader(const ReceiverIdentity& id, unsigned char header[kMemoryImageHeaderBytes]) {
    // Bytes that no line below sets, such as the gaps between the fields, stay zero.
    std::memset(header, 0, kMemoryImageHeaderBytes);
    PutText(header, id.header.receiverType, kMemoryDumpTextBytes);
    char options[8];
    if (std::strcmp(id.optionField, "N/A") == 0) std::strcpy(options, "N/A");
    else std::snprintf(options, sizeof options, "%c%s", id.optionLetter, id.optionField);
    char text[64];
    // The remainder keeps the option digit to one character. The whole text is then cut to its
    // 20-byte field, so a long channel text loses its end.
    std::snprintf(text, sizeof text, "%c,%s,%s,%s", '0' + id.optionDigits[0] % 10, id.navigation, options, id.channel);
    PutText(header + kMemoryDumpTextOffset, text, kMemoryDumpTextBytes);
    const MemoryLayout layout = MemoryLayoutOf(id.memoryLayout);
    const uint32_t almanac = AlmanacWordAddress(layout);
    PutLittle32(header + kSizeOffset, layout.memorySize);
    // With a session start of 22,260 the almanac begins at word (22,260 - 2,260) / 2 = 10,000, so
    // the words stored are 9,999 here, then 10,000 and 11,120 below.
    PutLittle32(header + kAlmanacEndOffset, almanac - 1);
    PutLittle32(header + kPhotoStartOffset, layout.photoStart);
    PutLittle32(header + kPhotoEndOffset, layout.photoStart + layout.photoSize);
    PutLittle32(header + kAlmanacOffset, almanac);
    PutLittle32(header + kAlmanacLastOffset, almanac + kAlmanacAreaWords);
    PutLittle32(header + kSessionStartOffset, layout.sessionStart);
    PutLittle32(header + kSessionEndOffset, layout.sessionStart + layout.sessionSize);
    header[kClosingOffset] = 1;
}

int ReopenMemoryDump(DownloadEngine& engine, const char* name) {
    // Kept because the first session takes over the entry of the list line, and a failure has to
    // go back to just before it.
    const int listIndex = engine.currentIndex;
    MemoryImage dump;
    if (dump.Open(name) != 0) return Failed(engine, listIndex);
    unsigned char header[kMemoryImageHeaderBytes];
    // A copy, because the dump hands out its header as const and the model name may have to be
    // replaced before the search for it.
    std::memcpy(header, dump.Header(), sizeof header);
    // Dumps of the older J-XVI firmware name it by its old model name.
    if (Occurs(header, sizeof header, "J-16")) std::memcpy(header, "J-XVI R3", 8);
    const int type = ModelInHeader(header);
    const int count = dump.SessionCount();
    // Tested before the identity, layout and tables are touched, so a refused dump leaves those as
    // they were.
    if (type == 0 || count < 0) return Failed(engine, listIndex);
    engine.engineType = static_cast<int16_t>(type);
    std::memcpy(engine.dump.header, header, sizeof header);
    // Must run before IdentityFromHeader, which copies this layout into the identity it builds.
    LayoutFromHeader(header, dump.FileBytes(), engine.identity.memoryLayout);
    IdentityFromHeader(type, header, engine.identity);
    // The reset comes before the image name is stored, so it cannot clear the new name.
    engine.local.Reset();
    std::snprintf(engine.local.imageName, sizeof engine.local.imageName, "%s", name);
    engine.sessionIndex.Free();
    engine.listedTotal = 0;
    int next = AddSessions(engine, dump, count, listIndex, name);
    // Taken before the pseudo entries are added, so it counts sessions alone.
    engine.sessionsRead = static_cast<int16_t>(next - listIndex);
    next = AddPseudoEntries(engine, dump, next);
    engine.indexComplete = true;
    // The last entry added. If the dump gave none, this is listIndex - 1, as after a failure, and
    // the copy below is skipped because there is no entry to copy.
    engine.currentIndex = static_cast<int16_t>(next - 1);
    if (next > listIndex) std::memcpy(&engine.currentEntry, TableEntry(engine, next - 1), sizeof engine.currentEntry);
    return kAnswerDone;
}
