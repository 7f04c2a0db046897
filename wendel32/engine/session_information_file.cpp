// The session-information sub-file: read, checked and applied when a
// file-system receiver's entry is analysed or its download starts.
#include "session_information_file.h"

#include "decoders_pending.h"
#include "download_engine.h"
#include "output_names.h"

#include <cstdio>
#include <cstring>

namespace {

// Clears the whole field first so no tail of a longer earlier text remains; a text that does not
// fit is cut to size - 1 characters.
void CopyText(char* to, std::size_t size, const char* from) {
    std::memset(to, 0, size);
    std::snprintf(to, size, "%s", from);
}

}  // namespace

char SubFileSessionLetter(const char* name) {
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    // For "C:/in/YABCDE07" the base is "YABCDE07" and the letter is 'E'. A base name of five
    // characters or fewer has no position 5 and gives 0.
    return std::strlen(base) > 5 ? base[5] : '\0';
}

void ApplySessionInformation(DownloadEngine& engine, const SessionInformation& info, char letter,
                             FileEntry& entry, bool buildNames) {
    // The letter goes in before BuildOutputBaseName is handed the entry.
    entry.sessionLetter = letter;
    BuildOutputBaseName(engine, info.header, entry);
    entry.antennaHeightBefore = info.heightBefore;
    entry.antennaHeightAfter = info.heightAfter;
    if (buildNames) {
        BuildOutputNames(engine, entry);
        // Must stay ahead of the B-File header texts and site name written below, or the reset
        // could undo them.
        ResetSessionDecoding(engine);
    }
    // After the reset: the texts and the site belong to this session.
    std::memcpy(engine.bFile.epoch.siteName, info.header.site, sizeof engine.bFile.epoch.siteName);
    BFileHeader& h = engine.bFile.header;
    CopyText(h.navVersion, sizeof h.navVersion, info.firmware);
    CopyText(h.channelText, sizeof h.channelText, info.channels);
    CopyText(h.receiverType, sizeof h.receiverType, info.receiverType);
    CopyText(engine.naming.optionsText, sizeof engine.naming.optionsText, info.options);
}

// Reads the file, decodes it and applies it with output names built. The entry is left untouched
// unless decoding succeeds.
int DecodeHeaderFile(DownloadEngine& engine, int, const char* path, FileEntry& entry) {
    unsigned char bytes[kSessionInformationWithCheck] = {};
    int length = 0;
    if (std::FILE* f = std::fopen(path, "rb")) {
        // At most the record and its check are read. A short file leaves zeros behind its data,
        // and `length` tells ReadSessionInformation how much is real.
        length = static_cast<int>(std::fread(bytes, 1, sizeof bytes, f));
        std::fclose(f);
    } else {
        return kAnswerUnusable;
    }
    // A received file has served its purpose once read.
    if (!engine.localMode) std::remove(path);
    // Outside local mode the file is already removed here, so one that fails to decode cannot be
    // read again from disk.
    SessionInformation info;
    int r = ReadSessionInformation(bytes, length, info);
    if (r != kAnswerDone) return r;
    ApplySessionInformation(engine, info, SubFileSessionLetter(path), entry, true);
    return kAnswerDone;
}
