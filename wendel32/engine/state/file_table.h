#pragma once
// The file table as the list builds it: entries and their sub-file entries
// grown together, receiver files stored in their sub-file slots, and the
// pseudo entries' fixed contents.
#include "download_engine.h"
#include "sub_file_entry.h"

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
