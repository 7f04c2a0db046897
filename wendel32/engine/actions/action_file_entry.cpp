// Action 4, file entry: one session's header, or the almanac, ionosphere or
// photogrammetry pseudo entry, read into a FileEntry written to "out".
#include "action_machine.h"
#include "dumped_session_letters.h"
#include "pseudo_entry_decoders.h"
#include "session_directory.h"
#include "session_file_head.h"
#include "session_information_file.h"
#include "session_store.h"
#include "sub_file_entry.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kHeaderFileMinimum = 102;  // bytes

// The almanac counts follow from how it is fetched: pairs of command byte and parameters on
// memory-read receivers, seven text and block steps on block and J22 receivers. A photogrammetry
// entry on a memory-read receiver takes 2 steps, like a session.
int Steps(DownloadEngine& engine, int index, int, int& steps) {
    const int type = engine.engineType;
    const bool almanac = IsAlmanacEntry(engine, index);
    if (IsMemoryReadEngine(type)) steps = almanac ? 4 : 2;
    else if (IsBlockEngine(type)) steps = almanac ? 7 : 3;
    else if (type == kEngineJ22) steps = almanac ? 7 : 2;
    else if ((type == kEngineRov250 || type == kEngineArvena) && (almanac || IsIonosphereEntry(engine, index)))
        steps = 1;
    else steps = 2;
    return kAnswerDone;
}

SubFileEntry* SubFiles(DownloadEngine& engine, int index) {
    if (!engine.subFiles.Has(index)) return nullptr;
    return reinterpret_cast<SubFileEntry*>(engine.subFiles.At(index));
}

// The header ('Y') file of a listed session, when one worth reading exists.
const SubFileEntry* HeaderFile(DownloadEngine& engine, int index) {
    SubFileEntry* sub = SubFiles(engine, index);
    if (!sub || sub->headerName[0] == '\0') return nullptr;
    // A header file under the minimum counts as absent, and its size is zeroed in the table
    // itself, so later calls see it as empty too. Command then skips the download and
    // AnalyzeListedEntry keeps the listed entry.
    if (sub->headerSize < kHeaderFileMinimum) {
        sub->headerSize = 0;
        return nullptr;
    }
    return sub;
}

// The receiver's session number of entry `index` (its low byte goes on
// the wire); -1 when the entry is deleted or unknown.
int ReceiverIndexOf(DownloadEngine& engine, int index) {
    SessionIndexEntry* entry = IndexEntry(engine, index);
    return entry ? entry->receiverIndex : -1;
}

// The parameter bytes of a memory read (the command byte went in the step
// before).
void SetReadRequest(StepCommand& c, uint32_t wordAddress, int words) {
    unsigned char request[kReadRequestBytes];
    // `request + 1` steps over the command byte at the front. Each 16-bit word comes back as 2
    // bytes, hence words * 2.
    BuildReadRequest(wordAddress, static_cast<uint16_t>(words), request);
    SetBinaryCommand(c, request + 1, kReadParameterBytes, 0, words * 2);
}

// Even steps send the command byte and odd steps its parameters. For the almanac, step 1 asks for
// request 0 and step 3 for the request that AnalyzeMemoryAlmanac has counted up to, so steps 2 and
// 3 can run again for each remaining part.
int MemoryReadCommand(DownloadEngine& engine, int step, int index) {
    StepCommand& c = engine.command;
    if (step % 2 == 0) {
        SetBinaryCommand(c, &kMemoryReadByte, 1, kMemoryReadByte, 1);
        return kStepSend;
    }
    const uint32_t* layout = engine.identity.memoryLayout;
    if (IsPhotoEntry(engine, index)) {
        // The read takes word addresses, so the layout value is halved; a single word is asked
        // for.
        SetReadRequest(c, layout[2] / 2, 1);
        return kStepSend;
    }
    if (layout[0] < kAlmanacAreaBelowSessions) return kAnswerEntryUnreadable;
    uint32_t start = AlmanacWordAddress(MemoryLayoutOf(layout));
    int request = step == 1 ? 0 : engine.almanacRequest;
    // Request 2, for example, begins 2 * kAlmanacRequestWords words after the start. Its length is
    // looked up separately, so the requests need not be equally long.
    SetReadRequest(c, start + static_cast<uint32_t>(request * kAlmanacRequestWords), AlmanacRequestWords(request));
    return kStepSend;
}

// Fills the command of one step. The order of the branches matters: the almanac has to be caught
// before the session branches, which look for a receiver number or a file name.
int Command(DownloadEngine& engine, int step, const void*, int index) {
    const int type = engine.engineType;
    int steps = 0;
    Steps(engine, index, 0, steps);
    if (step < 0 || step >= steps) return kAnswerBadAction;
    StepCommand& c = engine.command;
    if (ReadsSessionsOneByOne(type) && !IsAlmanacEntry(engine, index) && !IsPhotoEntry(engine, index) && step == 0)
        BeginSessionReading(engine, index);
    const FileEntry* entry = TableEntry(engine, index);

    if (IsMemoryReadEngine(type)) {
        if (IsAlmanacEntry(engine, index) || IsPhotoEntry(engine, index)) return MemoryReadCommand(engine, step, index);
        int receiverIndex = ReceiverIndexOf(engine, index);
        if (receiverIndex < 0) return kAnswerBadAction;
        if (step == 0) {
            SetBinaryCommand(c, &kMemoryOpenSessionByte, 1, kMemoryOpenSessionByte, 1);
        } else {
            unsigned char session = static_cast<unsigned char>(receiverIndex);
            SetBinaryCommand(c, &session, 1, 0, 80);
        }
        return kStepSend;
    }
    // The almanac is fetched under a changed recording interval: step 0 reads the present one,
    // step 1 sets another, steps 2 to 5 ask for and receive the GPS and then the GLONASS records,
    // and step 6 puts the old interval back. Without step 6 the receiver would stay at the changed
    // interval.
    if ((IsBlockEngine(type) || type == kEngineJ22) && IsAlmanacEntry(engine, index)) {
        switch (step) {
        case 0: SetTextCommand(c, "$PBVNQ,RAW\r\n", "RCI:", -2); return kStepSend;
        case 1:
            BuildRciSetting(c, type == kEngineQXxviii ? "1" : "0.5");
            return kStepSend;
        case 2: SetTextCommand(c, "$PBVNQ,SAL\r\n", "", 0); return kStepSend;
        case 3: c.length = 70; c.answerMode = kAlmanacDataBytes; return kStepBlock;
        case 4: SetTextCommand(c, "$PBVNQ,SAG\r\n", "", 0); return kStepSend;
        case 5: c.length = 100; c.answerMode = 960; return kStepBlock;
        default:
            // The interval read at step 0 comes back; one that would change
            // the sentence is not sent.
            return SendOr(BuildRciSetting(c, engine.recordingInterval), kAnswerUnusable);
        }
    }
    if (IsBlockEngine(type)) {
        int receiverIndex = ReceiverIndexOf(engine, index);
        if (receiverIndex < 0) return kAnswerBadAction;
        // Step 0 names the session and step 1 fetches the block from which Analyze takes the
        // header. Step 2 sends a last command whose answer is not looked at.
        if (step == 0) BuildIndexedSentence(c, "$PBVNS,DWL,", static_cast<unsigned>(receiverIndex));
        else if (step == 1) SetTextCommand(c, "H", "w", kBlockBytes);
        else SetTextCommand(c, "E", "", 0);
        return kStepSend;
    }
    if (type == kEngineJ22) {
        if (!entry) return kAnswerBadAction;
        if (step == 0)
            return SendOr(BuildDownloadSentence(c, type, engine.fastLink != 0, entry->receiverFileName),
                          kAnswerUnusable);
        SetTextCommand(c, entry->receiverFileName, "", -1);
        c.length = 100;
        return kStepYmodem;
    }
    // Engine types 13-18: the pseudo entries have no command; sessions
    // fetch their header file.
    if (step == 0 && (IsAlmanacEntry(engine, index) || IsIonosphereEntry(engine, index))) return kStepSkip;
    const SubFileEntry* header = HeaderFile(engine, index);
    if (!header) return kStepSkip;
    if (step == 0)
        return SendOr(BuildDownloadSentence(c, type, engine.fastLink != 0, header->headerName), kAnswerUnusable);
    SetTextCommand(c, header->headerName, "", header->headerSize);
    c.length = 100;
    return kStepXmodem;
}

int WriteEntry(DownloadEngine& engine, int index, const FileEntry& entry, void* out) {
    // Reserve comes first because `index` may lie past the entries stored so far. The callers pass
    // a local copy, so `entry` stays valid even if the table moves.
    if (engine.files.Reserve(index + 1) != 0) return kAnswerUnusable;
    std::memcpy(engine.files.At(index), &entry, sizeof entry);
    if (out) std::memcpy(out, &entry, sizeof entry);
    return kAnswerDone;
}

// A session header read for entry `index` (bytes from a block or a file).
int StoreHeader(DownloadEngine& engine, int index, const unsigned char* data, std::size_t size,
                bool littleEndian, void* out) {
    // Decodes into locals first, so a bad header never reaches StoreSessionEntry; the index goes
    // to SkipSessionEntry instead. A negative week is turned away in the same manner, with
    // kAnswerAbnormalTime.
    BlockSessionHeader header;
    int r = DecodeBlockSessionHeader(data, size, littleEndian, header);
    if (r != 0) {
        SkipSessionEntry(engine, index);
        return r;
    }
    if (header.week < 0) {
        SkipSessionEntry(engine, index);
        return kAnswerAbnormalTime;
    }
    FileEntry entry;
    FillEntryFromHeader(engine, header, entry);
    // The name from the listing replaces whatever the header gave, because the J22 commands ask
    // for the file by this name.
    if (const FileEntry* listed = TableEntry(engine, index))
        std::memcpy(entry.receiverFileName, listed->receiverFileName, sizeof entry.receiverFileName);
    engine.blocks.SetSessionLength(header.length);
    return StoreSessionEntry(engine, index, entry, header.length, out);
}

int AnalyzeYmodemHeader(DownloadEngine& engine, int index, void* out) {
    const FileEntry* listed = TableEntry(engine, index);
    if (!listed) return kAnswerBadAction;
    // The answer holds the folder of the received file and the table its name: folder D:\IN and
    // file A1 give D:\IN\A1. An empty folder gets no separator, which leaves a path relative to
    // the current directory.
    std::string path(reinterpret_cast<const char*>(engine.answer), static_cast<std::size_t>(engine.receivedLength));
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += listed->receiverFileName;
    SessionFileHead head;
    const int read = ReadSessionFileHeadAt(engine, path.c_str(), head, true);
    // The received copy was needed just for its head. It is removed before the result is tested,
    // so that a failed read does not leave it behind.
    std::remove(path.c_str());
    if (read != 0) {
        SkipSessionEntry(engine, index);
        return kAnswerEntryUnreadable;
    }
    return StoreHeader(engine, index, head.bytes, sizeof head.bytes, true, out);
}

// The almanac pseudo entry once its records were decoded, named by their
// date; `undated` when no date names it.
int StoreAlmanacEntry(DownloadEngine& engine, int index, void* out, int undated) {
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    // Each caller brings its own code for an almanac without a date: kAnswerEntryUnreadable from
    // the memory read, kAnswerNoAlmanac from the text path. Nothing is written in that case.
    if (BuildAlmanacName(engine.almanac, entry) != kAnswerDone) return undated;
    return WriteEntry(engine, index, entry, out);
}

// Gathers the almanac area over several requests: step 0 clears the counters, steps 1 and 3 each
// append one answer, and after the last one the whole area is checked, decoded and stored.
// almanacRequest and almanacAreaLength carry the state between calls, and MemoryReadCommand reads
// the first of them.
int AnalyzeMemoryAlmanac(DownloadEngine& engine, int step, int index, void* out) {
    if (step == 0) {
        engine.almanacRequest = 0;
        engine.almanacAreaLength = 0;
        engine.progress = 0.0;
        return kAnswerDone;
    }
    if (step == 2) return kAnswerLoop;
    int expected = AlmanacRequestWords(engine.almanacRequest) * 2;
    // An answer of another length would shift all that follows it in the area. The second test
    // keeps the copy below within kAlmanacAreaBytes.
    if (engine.receivedLength != expected || engine.almanacAreaLength + expected > kAlmanacAreaBytes)
        return kAnswerEntryUnreadable;
    std::memcpy(engine.almanacArea + engine.almanacAreaLength, engine.answer, static_cast<std::size_t>(expected));
    engine.almanacAreaLength += expected;
    // 25 per block of the four; the check word adds nothing.
    if (engine.almanacRequest < kAlmanacRequests - 1) engine.progress += 25.0;
    if (++engine.almanacRequest < kAlmanacRequests) return step == 1 ? kAnswerDone : kAnswerLoop;
    if (CheckAlmanacArea(engine.almanacArea, engine.almanacAreaLength) != 0) return kAnswerEntryUnreadable;
    // Decodes kAlmanacDataBytes and not the gathered length, as the check word is no almanac data.
    if (DecodeMemoryAlmanac(engine, engine.almanacArea, kAlmanacDataBytes) != 0) return kAnswerEntryUnreadable;
    return StoreAlmanacEntry(engine, index, out, kAnswerEntryUnreadable);
}

int AnalyzeMemoryRead(DownloadEngine& engine, int step, int index, void* out) {
    if (IsAlmanacEntry(engine, index)) return AnalyzeMemoryAlmanac(engine, step, index, out);
    if (IsPhotoEntry(engine, index)) {
        if (step == 0) return kAnswerDone;
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        if (DecodePhotogrammetryDirectory(engine, engine.answer, engine.receivedLength, entry) != 0)
            return kAnswerEntryUnreadable;
        return WriteEntry(engine, index, entry, out);
    }
    if (step == 0) return kAnswerDone;
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    int32_t bytes = 0;
    if (DecodeSessionDirectoryRecord(engine, engine.answer, engine.receivedLength, ReceiverIndexOf(engine, index),
                                     entry, bytes) != 0) {
        SkipSessionEntry(engine, index);
        return kAnswerEntryUnreadable;
    }
    return StoreSessionEntry(engine, index, entry, bytes, out);
}

// The entry is stored at step 5, once the GPS records of step 3 and the GLONASS records of step 5
// have been decoded into the engine. Steps 2, 4 and 6 have nothing to analyse.
int AnalyzeTextAlmanac(DownloadEngine& engine, int step, int index, void* out) {
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    switch (step) {
    case 0:
        // One byte is kept back for the NUL. Command sends this text back to the receiver at step
        // 6.
        ParseRecordingInterval(answer, engine.recordingInterval, sizeof engine.recordingInterval - 1);
        return kAnswerDone;
    case 1:
        return HasAck(answer) ? kAnswerDone : kAnswerNoAlmanac;
    case 3:
        if (engine.receivedLength <= 0) return kAnswerNoAlmanac;
        return DecodeGpsAlmanacRecords(engine, engine.answer, engine.receivedLength);
    case 5: {
        if (engine.receivedLength <= 0) return kAnswerNoAlmanac;
        int r = DecodeGlonassAlmanacRecords(engine, engine.answer, engine.receivedLength);
        return r != 0 ? r : StoreAlmanacEntry(engine, index, out, kAnswerNoAlmanac);
    }
    default:
        return kAnswerDone;
    }
}

int AnalyzeListedEntry(DownloadEngine& engine, int step, int index, void* out) {
    FileEntry* listed = TableEntry(engine, index);
    if (!listed) return kAnswerBadAction;
    if (IsAlmanacEntry(engine, index) || IsIonosphereEntry(engine, index)) {
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        bool almanac = IsAlmanacEntry(engine, index);
        // "Iono Corrections" takes 17 bytes with its NUL, so outputBaseName must not be shorter.
        // The size texts are fixed and padded to 7 characters: 74 becomes five spaces and "74".
        std::strcpy(entry.outputBaseName, almanac ? "Almanac" : "Iono Corrections");
        std::memcpy(entry.sessionType, almanac ? WENDEL32_TYPE_ALMANAC : WENDEL32_TYPE_IONOSPHERE, 8);
        std::snprintf(entry.sizeText, sizeof entry.sizeText, "%7ld", almanac ? 2240L : 74L);
        return WriteEntry(engine, index, entry, out);
    }
    const SubFileEntry* header = HeaderFile(engine, index);
    if (step == 0) {
        if (!header || engine.receivedLength == 0) return kAnswerDone;
        const char* answer = reinterpret_cast<const char*>(engine.answer);
        bool ack = engine.engineType == kEngineRov250 ? HasHandheldAck(answer) : HasAck(answer);
        return ack ? kAnswerDone : kAnswerNoDownloadAck;
    }
    FileEntry entry;
    // Starts from the listed entry, so a session without a header file keeps what the listing
    // gave.
    std::memcpy(&entry, listed, sizeof entry);
    if (header) {
        // Here the answer is the full path of the received header file, whereas
        // AnalyzeYmodemHeader gets a folder and adds the name.
        std::string path(reinterpret_cast<const char*>(engine.answer), static_cast<std::size_t>(engine.receivedLength));
        if (DecodeHeaderFile(engine, index, path.c_str(), entry) != 0) return kAnswerEntryUnreadable;
    }
    return WriteEntry(engine, index, entry, out);
}

// Refreshes an entry from files on the PC, with no receiver answer involved. Since Steps ignores
// localMode, each valid step does this same work again. An entry that neither branch handles is
// written back as listed.
int AnalyzeLocal(DownloadEngine& engine, int index, void* out) {
    const int type = engine.engineType;
    FileEntry* listed = TableEntry(engine, index);
    if (!listed) return kAnswerBadAction;
    FileEntry entry;
    std::memcpy(&entry, listed, sizeof entry);
    if ((IsBlockEngine(type) || type == kEngineJ22) &&
        std::memcmp(listed->sessionType, WENDEL32_TYPE_GEODETIC, 8) == 0) {
        // The header follows a dump's identification copy; a file that
        // does not hold it whole refreshes nothing and says so.
        GiveDumpedSessionLetters(engine);
        SessionFileHead head;
        BlockSessionHeader header;
        int r = ReadSessionFileHeadAt(engine, listed->receiverFileName, head, true);
        if (r == 0) r = DecodeBlockSessionHeader(head.bytes, sizeof head.bytes, head.littleEndian, header);
        if (r != 0) return r;
        // The letter given at the entry's own position.
        engine.naming.sessionCounter = static_cast<int16_t>(index);
        FillEntryFromHeader(engine, header, entry);
        // Both names are put back after FillEntryFromHeader: the base name stays the one already
        // listed, and the file name stays the path that this refresh reads.
        std::memcpy(entry.outputBaseName, listed->outputBaseName, sizeof entry.outputBaseName);
        std::memcpy(entry.receiverFileName, listed->receiverFileName, sizeof entry.receiverFileName);
    } else if (IsListingEngine(type)) {
        if (const SubFileEntry* header = HeaderFile(engine, index))
            DecodeHeaderFile(engine, index, header->headerName, entry);
    }
    return WriteEntry(engine, index, entry, out);
}

int Analyze(DownloadEngine& engine, int step, void* out, int index, int localMode) {
    const int type = engine.engineType;
    int steps = 0;
    Steps(engine, index, localMode, steps);
    if (step < 0 || step >= steps) return kAnswerBadAction;
    if (localMode == 1) return AnalyzeLocal(engine, index, out);
    if (IsMemoryReadEngine(type)) return AnalyzeMemoryRead(engine, step, index, out);
    if ((IsBlockEngine(type) || type == kEngineJ22) && IsAlmanacEntry(engine, index))
        return AnalyzeTextAlmanac(engine, step, index, out);
    if (IsBlockEngine(type)) {
        if (step == 0) {
            if (!HasAck(reinterpret_cast<const char*>(engine.answer))) {
                SkipSessionEntry(engine, index);
                return kAnswerEntryUnreadable;
            }
            engine.blocks.Reset();
            engine.progress = 0.0;
            return kAnswerDone;
        }
        if (step == 2) return kAnswerDone;
        int r = CheckFirstBlock(engine.answer, engine.receivedLength);
        if (r != 0) return r;
        // CheckFirstBlock has to pass before this, as the header is read from the bytes behind the
        // block's leading byte. Block headers are decoded as big-endian, those of YMODEM files as
        // little-endian.
        return StoreHeader(engine, index, engine.answer + 1, kBlockDataBytes, false, out);
    }
    if (type == kEngineJ22) return step == 0 ? kAnswerDone : AnalyzeYmodemHeader(engine, index, out);
    return AnalyzeListedEntry(engine, step, index, out);
}

}  // namespace

const ActionHandlers kFileEntryActionHandlers = {Steps, Command, Analyze};
