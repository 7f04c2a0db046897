#pragma once
// The kinds of file a receiver lists or a PC folder holds, told apart by
// their names, and the check that a name may become a file the engine later
// opens, transfers or deletes.
//
// Session files: first letter 'D', 'E', 'M', 'R', 'U', 'V', 'W' or 'Y', at
// least 9 characters, ending in a day of year (three digits, 1..366); the
// rest after the first letter is the session key. Almanac files contain
// "ALM" and end like a session file. Numbered files (YMODEM receivers) are
// one or two digits. ".gxx" files are block-protocol dumps, ".bin" files
// storage-card images, names beginning "ramdump" memory dumps.

// Whether a name that a receiver's list, a local folder or a storage-card
// image hands the engine may become an entry, which later actions open,
// transfer, decode or delete under the output directory or the source
// folder: not empty, no path separator, no ':', no "..", no control
// character. A directory line may also carry the folder's own "." and "..".
bool IsUsableListedName(const char* name, bool directory = false);

// The name ends in three digits giving a day of year 1..366.
bool EndsInDayOfYear(const char* name);
bool IsSessionFileName(const char* name);
bool IsAlmanacFileName(const char* name);
bool IsNumberedFileName(const char* name);
// The extension compared without regard to case (".gxx", ".bin").
bool HasExtension(const char* name, const char* extension);
bool IsMemoryDumpName(const char* name);
// The receiver's number of the session that a ".gxx" dump holds, as the
// dump's name gives it ("%u.gxx", any case); -1 for any other name.
long DumpedSessionNumber(const char* name);
// Whether the name contains `part`, without regard to case.
bool ContainsNoCase(const char* name, const char* part);
