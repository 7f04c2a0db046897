#pragma once
// The records behind a pane: one line of its file list (PaneEntry, with the
// kind that also picks its icon) and one entry of its drive/source list.
#include <cstdint>

// What a list line stands for; also the icon index in the file list's
// images. Kinds 5 to 8 are the receiver's sessions, treated alike by the
// overwrite prompt and the rename mask.
enum EntryKind : int32_t {
    kEntryUpDirectory = 0,  // ".."
    kEntryDirectory = 1,
    kEntryFile = 2,        // any other file
    kEntryAlmanac = 3,     // also PC raw files beginning with alm
    kEntryIonosphere = 4,  // also PC raw files beginning with ion
    kEntryGeodetic = 5,
    kEntryTolvar1 = 6,
    kEntryTolvar2 = 7,
    kEntryTolvar4 = 8,
    kEntryRawA = 9,  // PC raw files by first letter: A 9, B 10, C 11, D 12, E 13
    kEntryRawB = 10,
    kEntryRawC = 11,
    kEntryRawD = 12,  // also a data collector's D file
    kEntryRawE = 13,
    kEntryRawN = 14,
    kEntryPhoto = 15,  // photogrammetry; PC raw files beginning with M or P
    kEntryRawS = 16,
    kEntryRawO = 17,
    kEntryRawT = 18,
};

constexpr int kEntryKindCount = 19;

inline bool IsSessionKind(int kind) { return kind >= kEntryGeodetic && kind <= kEntryTolvar4; }

// Sizes of the special entries.
constexpr int32_t kDirectorySize = -1;
constexpr int32_t kUpDirectorySize = -2;

// One line of a pane's list. The name comes first, so that a PaneEntry can
// stand where an item's name is read.
struct PaneEntry {
    char name[256];      // shown; an empty first byte marks an entry taken out of the list
    char sizeText[16];   // grouped size, or the up-directory / sub-directory text
    char dateText[20];   // local date and time, or empty
    int32_t kind;        // EntryKind
    char shortName[9];   // up to 8 characters before the first point, upper case
    char shortExt[4];    // up to 3 after the last point, upper case; empty without a point
    int32_t date;        // seconds since 1970 (UTC), 0 unknown
    int32_t size;        // bytes; kDirectorySize, kUpDirectorySize
    // The entry's index in the engine's file table (the receiver pane and the
    // PC-folder source pass it back to the engine); -1 for other panes. The
    // engine may refuse an entry during a listing, so this differs from the
    // list position.
    int32_t sourceIndex;
};

// One entry of a pane's drive/source list: a PC drive, or a receiver's
// memory or card. The pane owns the records; the combo box keeps pointers.
struct DriveRecord {
    int32_t iconIndex = 0;  // image of the drive/source images (0..5)
    char drive[4] = {};     // "C:", or the receiver's pseudo-drive; the first character is the letter
    char label[36] = {};    // the volume label or the source's name
};
