/*
 * Turns a session header into the entry's name, dates and readings, and from these into output
 * file names and the site information text. StartSession drives the sequence for a decoded
 * directory record: base name, output names, then the step to the next letter position. The
 * session letters live in engine.naming and are shared by listing and download, so a session met
 * again at the same position keeps its letter. ReturnSiteInformation can also rebuild the header
 * from the current entry when no site text exists yet.
 */
#include "output_names.h"

#include "block_transfer.h"
#include "decoding_resets.h"
#include "download_engine.h"
#include "engine_types.h"
#include "memory_read_protocol.h"
#include "receiver_dates.h"
#include "receiver_identification.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// `width` characters of a fixed field as NUL-terminated text.
template <std::size_t N>
void Terminated(char (&to)[N], const char* from, std::size_t width) {
    // Reads the given width without looking for a NUL, so `from` must have that many bytes; the
    // copy is cut to leave room for the terminator.
    std::size_t n = width < N - 1 ? width : N - 1;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

struct SessionDates {
    long year = 0;  // two digits
    long dayOfYear = 0;
};

// The date and time texts of the entry; the two-digit year and day of year.
SessionDates FormatDates(const SessionHeader& header, FileEntry& entry) {
    SessionDates dates;
    // A negative week marks a session without a date: the texts become placeholders, and year and
    // day stay 0.
    if (header.week < 0) {
        std::strcpy(entry.dateText, "__/__/__");
        std::strcpy(entry.timeText, "__/__/__");
        return dates;
    }
    FormatGpsDates(header.week, header.seconds, entry, dates.year, dates.dayOfYear);
    return dates;
}

// The letter rule for a session that has none kept for it: `previous` is
// the letter of the session before it in this download (0: none),
// `entryLetter` the letter of the entry read before it.
char NewSessionLetter(SessionNaming& n, const SessionHeader& header, long dayOfYear, char previous, char entryLetter) {
    char letter;
    // A letter from the receiver is kept unless it repeats the previous session's: 'C' after 'C'
    // becomes 'D'. Clearing the day memory makes the next session without a letter start at 'A'.
    if (IsLetterOrDigit(header.letter)) {
        letter = header.letter;
        if (previous != '\0' && letter == previous) ++letter;
        n.dayMemory = -1;
    } else {
        // Sessions without a letter count up within one day: three on day 45 get 'A', 'B' and 'C',
        // and the first on day 46 gets 'A' again.
        if (n.dayMemory == -1 || n.dayMemory != dayOfYear) letter = 'A';
        else letter = static_cast<char>(entryLetter + 1);
        n.dayMemory = static_cast<int16_t>(dayOfYear);
    }
    // The sequence runs from 'Z' to '0' and from '9' back to 'A', since the character after '9' is
    // no letter or digit. Lower-case letters also lie above 'Z' and become '0'.
    if (static_cast<unsigned char>(letter) > 'Z') letter = '0';
    if (!IsLetterOrDigit(letter)) letter = 'A';
    return letter;
}

// The letter of the session at the session counter's position.
char SessionLetter(DownloadEngine& engine, const SessionHeader& header, long dayOfYear) {
    SessionNaming& n = engine.naming;
    const int counter = n.sessionCounter;
    // A position outside the table still gets a letter, but it is not stored, so the array is not
    // overrun.
    const bool kept = counter >= 0 && counter < kSessionLettersMax;
    char letter = kept ? n.letters[counter] : '\0';
    // A letter already stored for this position is reused, which gives a session the same file
    // name when it is read again.
    if (!IsLetterOrDigit(letter)) {
        const char previous = counter > 0 && counter - 1 < kSessionLettersMax ? n.letters[counter - 1] : '\0';
        letter = NewSessionLetter(n, header, dayOfYear, previous, engine.currentEntry.sessionLetter);
    }
    if (kept) n.letters[counter] = letter;
    return letter;
}

void CopyPrintable(char* to, const char* from, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) to[i] = FileNameSafe(from[i] == '?' ? '_' : from[i]);
}

}  // namespace

char FileNameSafe(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Tested before strchr, which would also match a NUL against the end of its list. Bytes from
    // 0x80 up pass unchanged.
    if (u < 0x20 || u == 0x7F) return '_';
    return std::strchr("\\/:*?\"<>|", c) ? '_' : c;
}

void BuildOutputBaseName(DownloadEngine& engine, const SessionHeader& header, FileEntry& entry) {
    // For file-system engines this function leaves the base name, letter, size text and antenna
    // heights of the entry as the caller set them.
    const bool fileSystem = IsFileSystemEngine(engine.engineType);
    // Kept for FormatSiteInformation, which takes the site, size, week and time from it later.
    engine.naming.header = header;
    char* base = entry.outputBaseName;
    if (!fileSystem) {
        std::memset(base, 0, sizeof entry.outputBaseName);
        std::strcpy(base, kEmptyBaseName);
        // A site from the receiver becomes part of a file name: every
        // character a name may not hold is '_'.
        CopyPrintable(base, header.site, 4);
    }
    std::memcpy(entry.site, header.site, 4);
    entry.site[4] = '\0';
    const SessionDates dates = FormatDates(header, entry);
    engine.bFile.header.week = header.week;
    // Without a date no letter is used up, and the base name keeps what the empty name holds after
    // the site.
    if (!fileSystem && header.week >= 0) {
        char letter = SessionLetter(engine, header, dates.dayOfYear);
        entry.sessionLetter = letter;
        base[4] = letter;
        // Site "ABCD", letter 'A', year 97 and day 45 give "ABCDA97.045". The remainders hold the
        // year to two digits and the day to three, so the name stays at 11 characters.
        std::snprintf(base + 5, sizeof entry.outputBaseName - 5, "%2.2ld.%3.3ld", dates.year % 100,
                      dates.dayOfYear % 1000);
    }
    // The header counts 16-bit words and the text shows bytes: 500 words give 1000, right-aligned
    // in seven places.
    if (!fileSystem)
        std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", static_cast<long>(header.sizeWords) * 2);
    Terminated(entry.receiverNumber, header.receiverNumber, 3);
    Terminated(entry.antennaNumber, header.antennaNumber, 3);
    Terminated(entry.operatorCode, header.operatorCode, 3);
    Terminated(entry.comment, header.comment, 13);
    std::memcpy(entry.sessionType, SessionTypeOfDataMode(header.dataMode), 8);
    entry.sessionType[8] = '\0';
    engine.naming.dataMode = header.dataMode;
    if (!fileSystem) {
        // An identity without a divisor falls back to the default, which also avoids a division by
        // zero.
        const double divisor = engine.identity.antennaHeightDivisor > 0 ? engine.identity.antennaHeightDivisor
                                                                         : kAntennaUnitsPerMetre;
        entry.antennaHeightBefore = static_cast<float>(header.heightBefore / divisor);
        entry.antennaHeightAfter = static_cast<float>(header.heightAfter / divisor);
    }
    // The header holds pressure in tenths: 10132 becomes 1013.2.
    entry.pressureBefore = header.pressureBefore / 10.0f;
    entry.pressureAfter = header.pressureAfter / 10.0f;
    entry.dryTemperatureBefore = header.meteo[0];
    entry.dryTemperatureAfter = header.meteo[1];
    entry.wetTemperatureBefore = header.meteo[2];
    entry.wetTemperatureAfter = header.meteo[3];
    entry.humidityBefore = header.meteo[4];
    entry.humidityAfter = header.meteo[5];
}

void BuildOutputNames(DownloadEngine& engine, const FileEntry& entry) {
    // One letter per output slot; the order must match the slot constants, as the loop indexes
    // both with the same number.
    static const char kLetters[kOutputCount] = {'B', 'E', 'S', 'D', 'N', 'A', 'O', 'P', 'T'};
    char base[12] = {};
    // The field may be full without a NUL, so at most 11 characters are taken and the zeroed
    // twelfth closes the text.
    std::memcpy(base, entry.outputBaseName, strnlen(entry.outputBaseName, 11));
    for (int slot = 0; slot < kOutputCount; ++slot) {
        char* name = engine.outputNames[slot];
        std::memset(name, 0, kOutputNameSize);
        char letter = kLetters[slot];
        // Position sessions, data mode 2, get 'C' in place of 'B'. The mode was stored by
        // BuildOutputBaseName, so that has to run first for the same session.
        if (slot == kOutputB && engine.naming.dataMode == 2) letter = 'C';
        std::snprintf(name, kOutputNameSize, "%c%s", letter, base);
    }
    // No E-File for position sessions.
    if (engine.naming.dataMode == 2) std::strcpy(engine.outputNames[kOutputE], "N/A");
}

void FormatSiteInformation(DownloadEngine& engine) {
    // Tells ReturnSiteInformation that engine.naming.header is already filled and need not be
    // rebuilt from the entry.
    engine.naming.siteTextBuilt = true;
    SessionOutputs& o = engine.outputs;
    // The text mixes two sources: the kept header and the current entry. Both must describe the
    // same session when this is called.
    const SessionHeader& h = engine.naming.header;
    const FileEntry& e = engine.currentEntry;
    const BFileIdentity& id = engine.identity.header;
    BeginOutputPiece(o, kOutputS);
    char site[5], month[3], day[3], receiverType[9];
    Terminated(site, h.site, 4);
    Terminated(month, h.month, 2);
    Terminated(day, h.day, 2);
    Terminated(receiverType, id.receiverType, 8);
    // A NUL letter would put a NUL byte into the text file.
    const char letter = h.letter == '\0' ? ' ' : h.letter;
    AppendOutputText(o, kOutputS, "************ SITE INFORMATION *********************************\r\n");
    AppendOutputText(o, kOutputS, "NAME  WORDS   WEEK   TIME    SES RCR ANT MMDD OPR CODE             TYPE\r\n");
    AppendOutputText(o, kOutputS, "%4.4s %7lu %4d %8lu    %c  %3.3s %3.3s %2.2s%2.2s %3.3s %13.13s  %8.8s\r\n\r\n", site,
                     static_cast<unsigned long>(h.sizeWords) * 2, static_cast<int>(h.week),
                     static_cast<unsigned long>(h.seconds), letter, e.receiverNumber, e.antennaNumber, month, day,
                     e.operatorCode, e.comment, e.sessionType);
    AppendOutputText(o, kOutputS, "          HI   T-DRY T-WET  HUMIDITY  PRESSURE \r\n");
    AppendOutputText(o, kOutputS, "BEFORE %7.4f  %3d   %3d    %3d      %5.1f \r\n", e.antennaHeightBefore,
                     e.dryTemperatureBefore, e.wetTemperatureBefore, e.humidityBefore, e.pressureBefore);
    AppendOutputText(o, kOutputS, "AFTER  %7.4f  %3d   %3d    %3d      %5.1f \r\n\r\n", e.antennaHeightAfter,
                     e.dryTemperatureAfter, e.wetTemperatureAfter, e.humidityAfter, e.pressureAfter);
    char options[16];
    const ReceiverIdentity& r = engine.identity;
    if (IsFileSystemEngine(engine.engineType)) {
        Terminated(options, engine.naming.optionsText, 9);
    } else {
        char field[4];
        Terminated(field, r.optionField, 3);
        // "N/A" in either case is printed alone. Otherwise the option letter goes in front, with a
        // blank for a NUL letter, which would end the option text at once.
        bool notApplicable = std::strlen(field) == 3 && std::toupper(static_cast<unsigned char>(field[0])) == 'N' &&
                             field[1] == '/' && std::toupper(static_cast<unsigned char>(field[2])) == 'A';
        if (notApplicable) std::snprintf(options, sizeof options, "%s", field);
        else std::snprintf(options, sizeof options, "%c%s", r.optionLetter ? r.optionLetter : ' ', field);
    }
    AppendOutputText(o, kOutputS, "RECEIVER Type: %8.8s Nav: %.10s  Channel: %.10s  Options: %s\r\n", receiverType,
                     id.navVersion, id.channelText, options);
    AppendOutputText(o, kOutputS, "***************************************************************\r\n");
    // This engine type gets one more line, the column headings for the rows of heading, pitch and
    // roll.
    if (engine.engineType == 6)
        AppendOutputText(o, kOutputS,
                         "SECOFWEEK   HEADING    PITCH     ROLL      MRMS      BRMS     RESET\r\n");
}

void ReturnSiteInformation(DownloadEngine& engine, OutputDescriptor& out) {
    const FileEntry& e = engine.currentEntry;
    if (!engine.naming.siteTextBuilt) {
        SessionHeader h;
        std::memcpy(h.site, e.outputBaseName, 4);
        // The entry's text is in bytes and the header field in words, so 1000 becomes 500;
        // FormatSiteInformation doubles it again.
        h.sizeWords = static_cast<int32_t>(std::strtol(e.sizeText, nullptr, 10) / 2);
        h.letter = e.outputBaseName[4];
        h.week = static_cast<int16_t>(engine.bFile.header.week > 0 ? engine.bFile.header.week : 0);
        h.seconds = engine.bFile.epoch.time;
        // The "MMDD" column from the entry's "mm/dd/yy" date.
        std::memcpy(h.month, e.dateText, 2);
        // In "03/15/97" the month starts at 0 and the day at 3, after the slash.
        std::memcpy(h.day, e.dateText + 3, 2);
        engine.naming.header = h;
    }
    // Names already built are kept; an empty slot means they must be made before the name is
    // copied below.
    if (engine.outputNames[kOutputS][0] == '\0') BuildOutputNames(engine, e);
    FormatSiteInformation(engine);
    char name[13] = {};
    std::memcpy(name, engine.outputNames[kOutputS], strnlen(engine.outputNames[kOutputS], 12));
    std::memcpy(out.name, name, sizeof name);
    // Points into the engine's own buffer and is not a copy, so the text has to be used before the
    // next S piece is written there.
    out.data = reinterpret_cast<const char*>(engine.outputs.s);
    out.length = engine.outputs.length[kOutputS];
    out.openMode = engine.outputs.mode[kOutputS];
}

void ResetSessionLetters(DownloadEngine& engine) {
    SessionNaming& n = engine.naming;
    n.sessionCounter = 0;
    std::memset(n.letters, 0, sizeof n.letters);
    // -1 means no day is remembered, so the first session without a letter gets 'A'.
    n.dayMemory = -1;
    n.lettersGivenAtOnce = false;
}

// Assigns letters for a run of sessions ahead of their names. Construction discards the old
// letters, so the sequence has to be complete before names are built from it; SessionLetter then
// finds the stored letters and makes no new ones.
SessionLetterSequence::SessionLetterSequence(DownloadEngine& engine) : engine_(engine) {
    ResetSessionLetters(engine);
    engine.naming.lettersGivenAtOnce = true;
}

void SessionLetterSequence::Next(const SessionHeader& header, int position) {
    // Sessions without a date or beyond the table are passed over and leave previous_ unchanged,
    // so they do not break the count.
    if (header.week < 0 || position < 0 || position >= kSessionLettersMax) return;
    // A throwaway entry: FormatDates writes its texts there, and only the day of year is needed.
    FileEntry dated;
    std::memset(&dated, 0, sizeof dated);
    const SessionDates dates = FormatDates(header, dated);
    // The session read before this one is both the previous session and
    // the previous entry.
    previous_ = NewSessionLetter(engine_.naming, header, dates.dayOfYear, previous_, previous_);
    engine_.naming.letters[position] = previous_;
}

void BuildOpenSessionCommand(DownloadEngine& engine, int receiverIndex, unsigned char command[2]) {
    command[0] = kMemoryOpenSessionByte;
    // The command has one byte for the index, so its low eight bits are sent.
    command[1] = static_cast<unsigned char>(receiverIndex & 0xFF);
    // Opening session 0 begins a new pass over the sessions, so letters from an earlier pass are
    // dropped.
    if (receiverIndex == 0) ResetSessionLetters(engine);
}

// The letter is looked up at sessionCounter while the base name is built, so the counter moves on
// only afterwards; moved earlier, session 0 would use position 1. The output names come second
// because they copy the base name and read the data mode stored with it.
void StartSession(DownloadEngine& engine, const SessionHeader& header, FileEntry& entry) {
    engine.naming.siteTextBuilt = false;
    BuildOutputBaseName(engine, header, entry);
    BuildOutputNames(engine, entry);
    ++engine.naming.sessionCounter;
    ResetSessionDecoding(engine);
}

int DecodeSessionHeader(DownloadEngine& engine, const unsigned char* answer, int length, int receiverIndex,
                        FileEntry& entry) {
    SessionDirectoryRecord record;
    int r = ParseDirectoryRecord(answer, length, receiverIndex, MemoryLayoutOf(engine.identity.memoryLayout), record);
    // A record that does not parse returns before StartSession, so names, letters and the counter
    // keep their state.
    if (r != 0) return r;
    StartSession(engine, SessionHeaderOf(record), entry);
    return kAnswerDone;
}
