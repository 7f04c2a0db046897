#pragma once
// The file table and its companions as the list builds them: entries and
// their sub-file entries grown together, receiver files stored in their
// sub-file slots, the pseudo entries, the session index of the receivers
// that number their sessions, and the card-image blocks of local entries.
#include "download_engine.h"
#include "sub_file_entry.h"

// The session index entry `index`, or nullptr outside the index table.
SessionIndexEntry* IndexEntry(DownloadEngine& engine, int index);
// The index table set to receiver sessions 0..count-1, all present ('_');
// false when it cannot grow.
bool ResetSessionIndex(DownloadEngine& engine, int count);

// File-table entry `index` (nullptr outside the table).
FileEntry* TableEntry(DownloadEngine& engine, int index);

// The entry `index` is one of the pseudo entries.
inline bool IsAlmanacEntry(const DownloadEngine& e, int index) { return index >= 0 && index == e.almanacEntry; }
inline bool IsPhotoEntry(const DownloadEngine& e, int index) { return index >= 0 && index == e.photoEntry; }
inline bool IsIonosphereEntry(const DownloadEngine& e, int index) {
    return index >= 0 && index == e.ionosphereEntry;
}

// Makes room for entry `index` in the file table and the sub-file table
// (grown in steps, new entries zero-filled): 0, or 37.
int GrowListTables(DownloadEngine& engine, int index);
// Clears entry `index` and its sub-file entry (both must exist).
void ClearListEntry(DownloadEngine& engine, int index);
// The sub-file entry of `index`, or nullptr outside the table.
SubFileEntry* SubFileAt(DownloadEngine& engine, int index);

// Stores the receiver file `name` (`size` bytes) in the slot of its first
// letter: 'D', 'E', 'M', 'W', 'Y' in their own, 'R', 'U', 'V' in the
// measurement slot. Returns 0, or 37 when the letter has no slot or the name
// is longer than the slot (15 characters, 13 for the header file). Header
// sizes above 65,535 bytes are kept as 65,535.
int StoreSubFile(SubFileEntry& sub, const char* name, int32_t size);
// The kind of an entry: the first letter of its measurement file, or 0.
inline char SubFileKind(const SubFileEntry& sub) { return sub.measurementName[0]; }

// The almanac pseudo entry: "Almanac", type "ALMANAC ", 2,240 bytes.
void MakeAlmanacEntry(FileEntry& entry);
// The memory-read photogrammetry entry: "PHOTO.DAT", type "PHOTODAT",
// `bytes` as its size.
void MakePhotoEntry(FileEntry& entry, long bytes);

// The first card-image block of entry `index`, or -1 when it has none.
int32_t CardImageFirstBlock(const DownloadEngine& engine, int index);
// Records `block` as the first card-image block of entry `index`: 0, or 37
// when the table cannot grow.
int SetCardImageFirstBlock(DownloadEngine& engine, int index, int32_t block);
