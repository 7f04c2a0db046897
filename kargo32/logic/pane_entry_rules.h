#pragma once
// The rules that turn the engine's file records into pane entries, order
// the entries, and walk the pane's folders. Free of windows: the program
// hands in the user's number format, its two directory texts and the
// locale's text comparison.
#include <string>

#include "byte_count_format.h"
#include "pane_records.h"
#include "wendel32.h"

// The texts of the two directory sizes (the program's strings 300 and 301).
struct DirectoryTexts {
    std::string upDirectory = "->UP-DIR*";
    std::string subDirectory = "*SUB-DIR*";
};

// The kind of a receiver file by the eighth character of its session type:
// ' ' almanac, 'E' ionosphere, 'C' geodetic, '1' '2' '4' the TOLVAR modes,
// 'P' a data collector's D file, 'T' photogrammetry; anything else (a
// shorter type too) a plain file.
EntryKind KindOfSessionType(const char* sessionType);

// The engine's date "mm/dd/yy" with time "hh/mm/ss" as seconds since 1970,
// the fields being UTC (years below 70 are 20yy); 0 when the date is empty,
// unknown ("__/__/__") or not a date. The seconds are not read.
long long EngineDateToUtc(const char* dateText, const char* timeText);

// `utc` in the C library's local time as "%x %H:%M" (at most 19
// characters); empty for 0 or when it cannot be shown.
std::string LocalDateText(long long utc);

// The entry of folder `name` (cut to the entry's name): ".." is the
// up-directory entry, any other name a directory; their sizes and size
// texts from `texts`. No date; sourceIndex 0.
PaneEntry DirectoryEntry(const char* name, const DirectoryTexts& texts);

// The pane entry of one engine record. Directories (empty output base name)
// take the receiver's name: ".." is the up-directory entry. Files take the
// output base name, turned to lower case in `file` too; their size is the
// decimal sizeText (leading blanks allowed, negative as 0). `sourceIndex`
// is the record's index in the engine's table. The size text is left
// ungrouped: adding the entry to a pane groups it.
PaneEntry EntryFromFileEntry(FileEntry& file, int sourceIndex, const DirectoryTexts& texts);

// Rewrites a positive size as grouped digits (at most 15 characters).
void GroupEntrySize(PaneEntry& entry, const NumberFormat& format);

// Case-blind comparison of two 8-bit texts in the user's collation:
// negative, 0 or positive.
using TextCompare = int (*)(const char* a, const char* b);

// Pane sort orders (the pane's sortBy).
enum PaneSortOrder { kSortByName = 0, kSortByType = 1, kSortBySize = 2, kSortByDate = 3 };

// Negative when `a` goes before `b`: ".." first, then directories, then
// files. Name: short name then extension; type: extension then short name;
// size: directories by name, files larger first; date: newer first; equal
// sizes and dates by short name. Any other order sorts by name.
int CompareEntries(const PaneEntry& a, const PaneEntry& b, int sortBy, TextCompare compare);

// `dir` with one backslash at its end.
std::string DirectoryPath(const std::string& dir);

// One level up from `dir` ("C:\DATA\X"): the parent ("C:\DATA"; a drive
// keeps its backslash: "C:\") and the folder left, to be focused ("X").
// False when `dir` has no backslash.
bool ParentDirectory(const std::string& dir, std::string* parent, std::string* left);
