// Action 9, delete entry: the session or file on the receiver (or, in local
// mode, the files in the source folder). The memory-read, block-protocol
// and YMODEM receivers renumber their sessions after a delete; the index
// table follows without a new list.
#include "action_machine.h"
#include "card_image_entries.h"
#include "sub_file_entry.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kSessionSubFileSteps = 6;  // 'Y', 'E', 'M', 'D', 'W', measurement

bool HoldsType(const FileEntry& entry, const char* name) { return std::memcmp(entry.sessionType, name, 8) == 0; }

bool IsSession(const FileEntry& entry) {
    return HoldsType(entry, WENDEL32_TYPE_GEODETIC) || HoldsType(entry, WENDEL32_TYPE_TOLVAR2) ||
           HoldsType(entry, WENDEL32_TYPE_TOLVAR4);
}

bool IsPseudo(const DownloadEngine& engine, int index) {
    return IsAlmanacEntry(engine, index) || IsPhotoEntry(engine, index) || IsIonosphereEntry(engine, index);
}

const SubFileEntry* SubFiles(DownloadEngine& engine, int index) {
    if (!engine.subFiles.Has(index)) return nullptr;
    return reinterpret_cast<const SubFileEntry*>(engine.subFiles.At(index));
}

// Refuses a delete before a command is built and leaves `steps` at 0 when it does. Command and
// Analyze both call it, so the two agree on the valid steps; Command turns a refusal into
// kAnswerBadAction, while Analyze passes the code on.
int Steps(DownloadEngine& engine, int index, int, int& steps) {
    const int type = engine.engineType;
    steps = 0;
    if ((type <= kEngineQXxviii || type == kEngineArvena || type == kEngineJ22) && IsPseudo(engine, index))
        return kAnswerEntryUnreadable;
    if (index < 0 || index >= engine.fileCount) return kAnswerBadAction;
    const FileEntry* entry = TableEntry(engine, index);
    // A session on a file-system receiver is several files, so it takes one step per sub-file, 0
    // to 5. Other entries, and sessions on other receivers, go in a single command.
    steps = IsFileSystemEngine(type) && entry && IsSession(*entry) ? kSessionSubFileSteps : 1;
    return kAnswerDone;
}

// The sub-file that step `step` of a file-system session deletes (empty: none).
const char* SessionSubFile(const SubFileEntry& sub, int step) {
    switch (step) {
    case 0: return sub.headerName;
    case 1: return sub.ephemerisName;
    case 2: return sub.mName;
    case 3: return sub.dName;
    case 4: return sub.wName;
    default: return sub.measurementName;
    }
}

// The one file a handheld or Arvena session delete names: ephemeris, else
// measurement, else 'W'; empty when none.
const char* FirstSessionFile(const SubFileEntry& sub) {
    if (sub.ephemerisName[0] != '\0') return sub.ephemerisName;
    if (sub.measurementName[0] != '\0') return sub.measurementName;
    return sub.wName;
}

int Command(DownloadEngine& engine, int step, const void*, int index) {
    const int type = engine.engineType;
    int steps = 0;
    if (Steps(engine, index, 0, steps) != 0 || step < 0 || step >= steps) return kAnswerBadAction;
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    StepCommand& c = engine.command;
    if (type <= kEngineQXxviii) {
        SessionIndexEntry* session = IndexEntry(engine, index);
        // A session deleted before has no receiver number: sending one
        // would delete another session.
        if (!session || session->receiverIndex < 0) return kAnswerNotDeleted;
        if (IsBlockEngine(type)) {
            BuildIndexedSentence(c, "$PBVNS,FIL,D,", static_cast<unsigned>(session->receiverIndex));
        } else {
            unsigned char bytes[2] = {kMemoryDeleteByte, static_cast<unsigned char>(session->receiverIndex)};
            SetBinaryCommand(c, bytes, 2, kMemoryDeleteByte, 2);
        }
        return kStepSend;
    }
    const char* name = entry->receiverFileName;
    if (type != kEngineJ22 && IsSession(*entry)) {
        const SubFileEntry* sub = SubFiles(engine, index);
        if (!sub) return kStepSkip;
        // File-system receivers walk through the sub-files by step. The others have one step, so
        // one file has to stand for the session.
        name = IsFileSystemEngine(type) ? SessionSubFile(*sub, step) : FirstSessionFile(*sub);
        // An empty name means that the session lacks this sub-file. Skipping lets the later steps
        // go on, and the empty answer then reads as done in AnalyzeLive. The Arvena reports the
        // missing file as a failed delete instead.
        if (name[0] == '\0') return type == kEngineArvena ? static_cast<int>(kAnswerNotDeleted) : kStepSkip;
    }
    return SendOr(BuildDeleteSentence(c, type, name), kAnswerNotDeleted);
}

// After a delete the receiver numbers its later sessions one lower.
void FollowRenumbering(DownloadEngine& engine, int index) {
    // Example: receiver numbers 0, 1, 2, 3 with entry 1 deleted become 0, -1, 1, 2. The -1 makes
    // Command refuse a second delete of the entry, and the countdown below leaves such entries
    // alone. This relies on the table being in receiver order.
    SessionIndexEntry* deleted = IndexEntry(engine, index);
    if (!deleted) return;
    deleted->status = '?';
    deleted->receiverIndex = -1;
    for (int i = index + 1; engine.sessionIndex.Has(i); ++i) {
        SessionIndexEntry* later = IndexEntry(engine, i);
        if (later->receiverIndex > 0) --later->receiverIndex;
    }
}

int AnalyzeLive(DownloadEngine& engine, int index) {
    const int type = engine.engineType;
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    if (engine.receivedLength == 0 && !IsMemoryReadEngine(type)) return kAnswerDone;  // a skipped sub-file
    bool deleted;
    // A memory-read receiver confirms with the command byte followed by 'C'. The length is tested
    // first, so that bytes left from an earlier answer are not taken for a confirmation.
    if (IsMemoryReadEngine(type))
        deleted = engine.receivedLength >= 2 && engine.answer[0] == kMemoryDeleteByte && engine.answer[1] == 'C';
    else if (type == kEngineRov250)
        deleted = HasHandheldAck(answer);
    else
        deleted = HasAck(answer);
    if (!deleted) return kAnswerNotDeleted;
    // Runs after a confirmed delete only; after a refused one the receiver's numbers have not
    // moved.
    if (type <= kEngineQXxviii || type == kEngineJ22) FollowRenumbering(engine, index);
    return kAnswerDone;
}

// Removes a local file that exists; false when it exists and stays.
bool RemoveIfPresent(const char* name) {
    if (name[0] == '\0') return true;
    // Opening the file is the existence test. It has to be closed again before the removal, as
    // Windows does not delete a file that this process still holds open.
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return true;
    std::fclose(file);
    return std::remove(name) == 0;
}

int AnalyzeLocal(DownloadEngine& engine, int index) {
    const int type = engine.engineType;
    // Memory-read entries cannot be deleted locally and say so, while other types without a
    // listing answer done and touch no file.
    if (IsMemoryReadEngine(type)) return kAnswerNotDeleted;
    if (!IsListingEngine(type)) return kAnswerDone;
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    const SubFileEntry* sub = SubFiles(engine, index);
    if (!sub || !IsSession(*entry)) return RemoveIfPresent(entry->receiverFileName) ? kAnswerDone : kAnswerNotDeleted;
    // The chain stops at the first file that stays, with the earlier ones already gone. A repeated
    // delete passes over those, since a missing file counts as removed, and tries the remaining
    // one again.
    bool removed = RemoveIfPresent(sub->headerName) && RemoveIfPresent(sub->ephemerisName) &&
                   RemoveIfPresent(sub->mName) && RemoveIfPresent(sub->dName) && RemoveIfPresent(sub->wName);
    if (!removed) return kAnswerNotDeleted;
    // With a memory image the measurement data is deleted in the image and not as a file of its
    // own.
    if (engine.memoryImage) return DeleteInMemoryImage(engine, index) == 0 ? kAnswerDone : kAnswerNotDeleted;
    return RemoveIfPresent(sub->measurementName) ? kAnswerDone : kAnswerNotDeleted;
}

int Analyze(DownloadEngine& engine, int step, void*, int index, int localMode) {
    int steps = 0;
    int r = Steps(engine, index, localMode, steps);
    if (r != 0) return r;
    if (step < 0 || step >= steps) return kAnswerBadAction;
    // In local mode step 0 removes the whole set of files, so the remaining steps of a six-step
    // session have nothing left to do.
    if (localMode == 1) return step == 0 ? AnalyzeLocal(engine, index) : kAnswerDone;
    return AnalyzeLive(engine, index);
}

}  // namespace

const ActionHandlers kDeleteActionHandlers = {Steps, Command, Analyze};
