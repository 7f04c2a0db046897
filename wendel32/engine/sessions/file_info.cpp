#include "file_info.h"

#include "download_engine.h"
#include "engine_types.h"
#include "output_names.h"
#include "sub_file_entry.h"

#include <cstring>

namespace {

// The sub-file entry of `index`, or an empty one when the table has none.
SubFileEntry SubFilesOf(const DownloadEngine& engine, int index) {
    SubFileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    if (engine.subFiles.Has(index)) std::memcpy(&entry, engine.subFiles.At(index), sizeof entry);
    return entry;
}


// The session type field holds `name` (8 characters) somewhere inside its
// nine bytes; read within the field, whatever its terminator.
bool TypeHolds(const FileEntry& entry, const char* name) {
    const std::size_t field = sizeof entry.sessionType;
    const std::size_t n = std::strlen(name);
    for (std::size_t at = 0; at + n <= field; ++at)
        if (std::memcmp(entry.sessionType + at, name, n) == 0) return true;
    return false;
}

// An index the caller may name: up to one beyond the file count (the pseudo
// entries) and inside the allocated table.
bool IndexUsable(const DownloadEngine& engine, int index) {
    return index >= 0 && index <= engine.fileCount + 1 && engine.files.Has(index);
}

}  // namespace

void ClearOutputDescriptor(OutputDescriptor& out) {
    std::memset(&out, 0, sizeof out);
    out.length = -1;
}

int FileInfo(const DownloadEngine& engine, int which, int index, FileEntry* out) {
    int type = engine.engineType;
    if (which == 0) {
        if (engine.fileCount <= 0) return kFileInfoSession;
        if (IsFileSystemEngine(type) && (engine.localMode || SubFilesOf(engine, index).measurementName[0] == 'U'))
            return kFileInfoNotApplicable;
        if (type >= kEngineRov250 && type <= kEngineWristPc) return kFileInfoNotApplicable;
        return kFileInfoSession;
    }
    if (!IndexUsable(engine, index)) return kFileInfoBadIndex;
    FileEntry entry;
    std::memcpy(&entry, engine.files.At(index), sizeof entry);
    if (out) std::memcpy(out, &entry, sizeof entry);
    if (index >= engine.fileCount || TypeHolds(entry, WENDEL32_TYPE_ALMANAC) ||
        TypeHolds(entry, WENDEL32_TYPE_UNKNOWN))
        return kFileInfoNoSessionInfo;
    if (!IsFileSystemEngine(type)) return kFileInfoSession;
    SubFileEntry sub = SubFilesOf(engine, index);
    char kind = sub.measurementName[0];
    if (sub.headerName[0] != '\0' && sub.headerSize <= 101) return kFileInfoShortHeader;
    if (kind == 'U') return kFileInfoNotApplicable;
    if (sub.ephemerisName[0] == '\0' && entry.sessionType[kSessionTypeKeyIndex] != '2')
        return kFileInfoNoEphemeris;
    return kFileInfoSession;
}

int StoreFileInfo(DownloadEngine& engine, int index, const FileEntry* in, OutputDescriptor* out) {
    if (!in || !IndexUsable(engine, index)) return kAnswerBadAction;
    std::memcpy(engine.files.At(index), in, sizeof(FileEntry));
    if (!out) return 0;
    ClearOutputDescriptor(*out);
    std::memcpy(&engine.currentEntry, in, sizeof(FileEntry));
    ReturnSiteInformation(engine, *out);
    return 0;
}
