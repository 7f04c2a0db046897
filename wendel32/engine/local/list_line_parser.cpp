/*
 * Turns one line of a file list, from a receiver or a local folder, into file-table entries.
 * AnalyzeListLine parses the line, takes the next table position and fills in what all entries
 * share; the line then goes on as a directory, a session file or a plain file. Session files that
 * belong together are merged into one entry, and some local files open a whole image or memory
 * dump instead. The engine type steers these choices, and in a local list the first recognized
 * files set it. Each path must leave currentIndex at the last entry that counts.
 */
#include "list_line_parser.h"

#include "card_image_entries.h"
#include "download_engine.h"
#include "engine_types.h"
#include "file_table.h"
#include "local_file_names.h"
#include "memory_dump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kCommaSearch = 12;   // characters holding the first two commas
constexpr int kNumberFieldMax = 10;
constexpr long kDirectoryAttribute = 110000;
constexpr long kDirectoryAttributeLow = 10000;
constexpr long kDirectoryAttributeHigh = 10999;

// The fields of one list line.
struct ListLine {
    char name[kLocalNameMax + 1];
    char timeText[9];  // "hh/mm/ss"
    char dateText[9];  // "mm/dd/yy"
    long attribute;
    int32_t size;
};

// `count` characters of `text` (none of them the end of the text).
bool Take(const char*& text, int count, char* to) {
    // `text` moves on only when all characters were there; a null `to` skips them unread.
    for (int k = 0; k < count; ++k) {
        if (text[k] == '\0') return false;
        if (to) to[k] = text[k];
    }
    text += count;
    return true;
}

bool SkipComma(const char*& text) {
    if (*text != ',') return false;
    ++text;
    return true;
}

// A field of at most `most` characters ending at one of `ends`.
bool FieldUpTo(const char*& text, int most, const char* ends, char* to) {
    int n = 0;
    // The end of the text also ends the field. The end character is not consumed, so callers skip
    // the comma themselves.
    while (text[n] != '\0' && !std::strchr(ends, text[n])) {
        // `to` needs room for `most` characters and the terminator; a longer field fails and is
        // not cut short.
        if (n == most) return false;
        to[n] = text[n];
        ++n;
    }
    to[n] = '\0';
    text += n;
    return true;
}

bool ParseLine(const char* line, ListLine& out) {
    const char* p = line;
    int commas = 0;
    // Passes over the first two fields, whatever they hold, and leaves `p` behind the second
    // comma. A '*' or the end of the text before that means the line is no file line.
    for (int k = 0; k < kCommaSearch && commas < 2; ++k, ++p) {
        if (*p == '\0' || *p == '*') return false;
        if (*p == ',') ++commas;
    }
    if (commas < 2) return false;
    if (!FieldUpTo(p, kLocalNameMax, ",", out.name) || out.name[0] == '\0' || !SkipComma(p)) return false;
    char hms[6], day[2], month[2], year[kNumberFieldMax + 1];
    // Six characters of time, four that are not looked at, then day, month and year:
    // "123456.00,05,03,2001," gives time "12/34/56" and date "03/05/01".
    if (!Take(p, 6, hms) || !Take(p, 4, nullptr) || !Take(p, 2, day) || !SkipComma(p) || !Take(p, 2, month) ||
        !SkipComma(p) || !FieldUpTo(p, kNumberFieldMax, ",", year) || !SkipComma(p))
        return false;
    std::size_t y = std::strlen(year);
    // The last two characters of the year are used below, so a shorter year would be read from
    // before its start.
    if (y < 2) return false;
    // The precision of 2 is what ends each part, as these arrays hold no terminator.
    std::snprintf(out.timeText, sizeof out.timeText, "%.2s/%.2s/%.2s", hms, hms + 2, hms + 4);
    std::snprintf(out.dateText, sizeof out.dateText, "%.2s/%.2s/%.2s", month, day, year + y - 2);
    char attribute[kNumberFieldMax + 1], size[kNumberFieldMax + 1];
    if (!FieldUpTo(p, kNumberFieldMax, ",", attribute) || !SkipComma(p) ||
        !FieldUpTo(p, kNumberFieldMax, "*\r\n", size))
        return false;
    out.attribute = std::strtol(attribute, nullptr, 10);
    // Ten digits fit in 64 bits but not always in the 32-bit size, so "2147483648" is parsed whole
    // and then refused.
    long long bytes = std::strtoll(size, nullptr, 10);
    if (bytes < 0 || bytes > INT32_MAX) return false;
    out.size = static_cast<int32_t>(bytes);
    return true;
}

bool IsDirectory(const DownloadEngine& engine, long attribute) {
    // For this engine type the attribute is not consulted, and each line is taken as a file.
    if (engine.engineType == kEngineRov250) return false;
    return attribute == kDirectoryAttribute ||
           (attribute >= kDirectoryAttributeLow && attribute <= kDirectoryAttributeHigh);
}

int Drop(DownloadEngine& engine) {
    // Gives back the position AnalyzeListLine took, so the next line uses it again. The answer is
    // still success: a file that is not wanted is no error.
    --engine.currentIndex;
    return kAnswerDone;
}

int Done(DownloadEngine& engine, int index) {
    // currentEntry is a copy, so it has to be taken after the last change to the table entry.
    std::memcpy(&engine.currentEntry, TableEntry(engine, index), sizeof engine.currentEntry);
    return kAnswerDone;
}

void SetType(FileEntry& entry, const char* type) { std::memcpy(entry.sessionType, type, 8); }

// The ".gxx" dump or numbered YMODEM file of a local folder: one session.
int AddDumpedSession(DownloadEngine& engine, int index, bool numbered) {
    engine.engineType = static_cast<int16_t>(numbered ? kEngineJ22 : kEngineQXxviii);
    SetType(*TableEntry(engine, index), WENDEL32_TYPE_GEODETIC);
    // The session index is a table of its own and must reach this position before IndexEntry is
    // used.
    if (engine.sessionIndex.Reserve(index + 1) != 0) return kAnswerUnusable;
    SessionIndexEntry* k = IndexEntry(engine, index);
    // With no receiver list at hand, the file's table position stands in for the receiver's index.
    k->receiverIndex = static_cast<int16_t>(index);
    k->status = '_';
    engine.indexComplete = true;
    return Done(engine, index);
}

// A file that is not a session file.
int AddPlainFile(DownloadEngine& engine, int index, const ListLine& line, bool local) {
    const int type = engine.engineType;
    const char* name = line.name;
    // This engine type keeps only names that start with 'F' and end in a day of year, or that
    // contain ".PGJ".
    if (type == kEngineRov250 && !(name[0] == 'F' && EndsInDayOfYear(name)) && !std::strstr(name, ".PGJ"))
        return Drop(engine);
    FileEntry& entry = *TableEntry(engine, index);
    SubFileAt(engine, index)->totalSize = static_cast<uint32_t>(line.size);
    std::strcpy(entry.outputBaseName, name);
    const bool almanac = IsAlmanacFileName(name);
    if (almanac) SetType(entry, WENDEL32_TYPE_ALMANAC);
    // In a receiver's list each remaining file keeps its entry, if only with the unknown type; the
    // selection below is for local folders.
    if (!local) {
        if (!almanac)
            SetType(entry, (type == kEngineEv36 || type == kEngineWristPc) && name[0] == 'D' ? WENDEL32_TYPE_DFILE
                                                                                           : WENDEL32_TYPE_UNKNOWN);
        return Done(engine, index);
    }
    // Only while no type is set: a successful scan sets one, so a second ".bin" in the same folder
    // is not scanned.
    if (type == kEngineNone && HasExtension(name, ".bin")) return ScanCardImage(engine, name);
    const bool numbered = IsNumberedFileName(name);
    // The types that AddDumpedSession itself sets are let through, so one folder can list many
    // such files.
    if ((numbered || HasExtension(name, ".gxx")) &&
        (type == kEngineNone || type == kEngineQXxviii || type == kEngineJ22))
        return AddDumpedSession(engine, index, numbered);
    if (type == kEngineNone && IsMemoryDumpName(name)) return ReopenMemoryDump(engine, name);
    // Almanac files are kept; the family reads no other plain local file.
    return almanac ? Done(engine, index) : Drop(engine);
}

// The entry before `index` whose base name is `key`, or -1.
int FindSession(DownloadEngine& engine, int index, const char* key) {
    // Stops before `index`, because the entry there belongs to the line being added.
    for (int i = 0; i < index; ++i)
        if (std::strcmp(TableEntry(engine, i)->outputBaseName, key) == 0) return i;
    return -1;
}

// A session file: a new session entry or merged into the one of its key.
int AddSessionFile(DownloadEngine& engine, int index, const ListLine& line, bool local) {
    const int type = engine.engineType;
    // These types, and a list that already comes from a card image, take no separate session
    // files.
    if ((type >= 1 && type <= kEngineQXxviii) || type == kEngineJ22 || engine.memoryImage) return Drop(engine);
    // Names that differ only in their first character share a key and so become sub-files of one
    // session.
    const char* key = line.name + 1;
    int target = FindSession(engine, index, key);
    if (target < 0) {
        target = index;
        FileEntry& entry = *TableEntry(engine, target);
        std::strcpy(entry.receiverFileName, key);
        std::strcpy(entry.outputBaseName, key);
        SetType(entry, WENDEL32_TYPE_GEODETIC);
    } else {
        // The key is already listed: the fresh entry is cleared and its position given back, while
        // the older entry keeps its own date and time.
        ClearListEntry(engine, index);
        --engine.currentIndex;
    }
    SubFileEntry& sub = *SubFileAt(engine, target);
    if (StoreSubFile(sub, line.name, line.size) != 0) {
        // Only a new entry still holds its position here; the merge above has already given it
        // back.
        if (target == index) --engine.currentIndex;
        return kAnswerUnusable;
    }
    // Summed in 64 bits and capped: 2000000000 and 500000000 bytes give 2147483647.
    int64_t total = int64_t{sub.totalSize} + line.size;
    sub.totalSize = static_cast<uint32_t>(total > INT32_MAX ? INT32_MAX : total);
    FileEntry& entry = *TableEntry(engine, target);
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", static_cast<long>(sub.totalSize));
    // The first session file of a local folder fixes the engine type; later files find it set and
    // leave it alone.
    if (local && type == kEngineNone)
        engine.engineType = static_cast<int16_t>(SubFileKind(sub) == 'R' ? kEngineArvena : kEngineNanoJ);
    return Done(engine, target);
}

}  // namespace

int AnalyzeListLine(DownloadEngine& engine, const char* text, int localMode) {
    ListLine line;
    if (!text || !ParseLine(text, line)) return kAnswerUnusable;
    const bool directory = IsDirectory(engine, line.attribute);
    // Up to here nothing in the engine has changed, so an unusable line leaves the list as it was.
    if (!IsUsableListedName(line.name, directory)) return kAnswerUnusable;
    const int index = engine.currentIndex + 1;
    if (GrowListTables(engine, index) != 0) return kAnswerUnusable;
    ClearListEntry(engine, index);
    engine.currentIndex = static_cast<int16_t>(index);
    FileEntry& entry = *TableEntry(engine, index);
    std::memcpy(entry.timeText, line.timeText, sizeof entry.timeText);
    std::memcpy(entry.dateText, line.dateText, sizeof entry.dateText);
    std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", static_cast<long>(line.size));
    // The full name is the default; AddSessionFile replaces it with the key for a new session.
    std::strcpy(entry.receiverFileName, line.name);
    if (directory) return Done(engine, index);
    const int type = engine.engineType;
    const bool local = localMode == 1;
    // For these two engine types a name that looks like a session file is still handled as a plain
    // file.
    const bool session = IsSessionFileName(line.name) && type != kEngineEv36 && type != kEngineWristPc;
    return session ? AddSessionFile(engine, index, line, local) : AddPlainFile(engine, index, line, local);
}
