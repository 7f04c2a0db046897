// The session-information sub-file: read, checked and applied when a
// file-system receiver's entry is analysed or its download starts.
#include "session_information_file.h"

#include "block_transfer.h"
#include "decoding_resets.h"
#include "download_engine.h"
#include "engine_types.h"
#include "output_names.h"
#include "sub_file_entry.h"

#include <cstdio>
#include <cstring>

namespace {

// Where the session letter stands in a base name.
constexpr int kBaseNameLetterAt = 4;

// The clearing leaves nothing of a longer, older text behind the new one. A text that does not fit
// is cut to size - 1 characters and still ends in a NUL.
void CopyText(char* to, std::size_t size, const char* from) {
    std::memset(to, 0, size);
    std::snprintf(to, size, "%s", from);
}

}  // namespace

// Takes the letter from the name behind the last folder or drive separator: "in/V0123A.00" gives
// 'A'. A name of five characters or fewer has no position 5 and gives NUL.
char SubFileSessionLetter(const char* name) {
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    return std::strlen(base) > 5 ? base[5] : '\0';
}

void ApplySessionInformation(DownloadEngine& engine, const SessionInformation& info, char letter,
                             FileEntry& entry, bool buildNames) {
    entry.sessionLetter = letter;
    BuildOutputBaseName(engine, info.header, entry);
    // Written after the base name is built so that the record's exact heights stand in the entry;
    // the header passed to the builder holds only whole metres.
    entry.antennaHeightBefore = info.heightBefore;
    entry.antennaHeightAfter = info.heightAfter;
    // With buildNames false the decoding state built up so far is kept; the site and the texts
    // below are replaced either way.
    if (buildNames) {
        BuildOutputNames(engine, entry);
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

// The entry and the engine stay unchanged until the record has passed its checks. The buffer holds
// the record and its check word, 102 bytes, so a longer file is read only that far.
int DecodeHeaderFile(DownloadEngine& engine, int, const char* path, FileEntry& entry) {
    unsigned char bytes[kSessionInformationWithCheck] = {};
    int length = 0;
    if (std::FILE* f = std::fopen(path, "rb")) {
        length = static_cast<int>(std::fread(bytes, 1, sizeof bytes, f));
        std::fclose(f);
    } else {
        return kAnswerUnusable;
    }
    // A received file has served its purpose once read.
    if (!engine.localMode) std::remove(path);
    SessionInformation info;
    int r = ReadSessionInformation(bytes, length, info);
    if (r != kAnswerDone) return r;
    ApplySessionInformation(engine, info, SubFileSessionLetter(path), entry, true);
    return kAnswerDone;
}

void StartSessionWithoutInformation(DownloadEngine& engine, const SubFileEntry& sub, FileEntry& entry) {
    SessionHeader h;
    std::memcpy(h.site, entry.receiverFileName, sizeof h.site);
    h.letter = engine.engineType == kEngineRov250 ? SubFileSessionLetter(sub.measurementName)
                                                  : entry.outputBaseName[kBaseNameLetterAt];
    std::memcpy(h.receiverNumber, "___", 3);
    std::memcpy(h.antennaNumber, "___", 3);
    std::memcpy(h.operatorCode, "___", 3);
    std::memset(h.comment, '_', sizeof h.comment);
    const char first = sub.measurementName[0];
    const bool measurement = first == 'V' || first == 'U' || first == 'R';
    const bool positions = sub.wName[0] == 'W';
    // A 'V' name together with a 'W' name gives 4, a 'W' name alone 2 and an 'R' name alone 0.
    h.dataMode = measurement && positions ? 4 : (positions ? 2 : (measurement ? 0 : kNoDataMode));
    // Must come before ResetSessionDecoding, which copies the site from naming.header into the
    // epoch and starts the record framing with naming.dataMode.
    engine.naming.header = h;
    engine.naming.dataMode = h.dataMode;
    std::memcpy(entry.site, h.site, sizeof h.site);
    entry.site[4] = '\0';
    entry.sessionLetter = h.letter;
    CopyText(entry.receiverNumber, sizeof entry.receiverNumber, "___");
    CopyText(entry.antennaNumber, sizeof entry.antennaNumber, "___");
    CopyText(entry.operatorCode, sizeof entry.operatorCode, "___");
    CopyText(entry.comment, sizeof entry.comment, "_____________");
    // The entry is not cleared as a whole here, so values it already holds are overwritten field
    // by field.
    entry.antennaHeightBefore = entry.antennaHeightAfter = 0;
    entry.pressureBefore = entry.pressureAfter = 0;
    entry.dryTemperatureBefore = entry.dryTemperatureAfter = 0;
    entry.wetTemperatureBefore = entry.wetTemperatureAfter = 0;
    entry.humidityBefore = entry.humidityAfter = 0;
    // Without a data mode there is no session type to derive: the entry keeps the one it has and
    // no output names are built, but the decoding is still reset.
    if (h.dataMode != kNoDataMode) {
        CopyText(entry.sessionType, sizeof entry.sessionType, SessionTypeOfDataMode(h.dataMode));
        BuildOutputNames(engine, entry);
    }
    ResetSessionDecoding(engine);
    // After the reset: the epochs carry the session's site.
    std::memcpy(engine.bFile.epoch.siteName, h.site, sizeof engine.bFile.epoch.siteName);
}
