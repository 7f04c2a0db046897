// Action 1, file list: the receiver's identification, then its sessions or
// files (count answers of the memory-read and block-protocol receivers, list
// lines of the others), the pseudo entries, and the count written to "out"
// (16 bits). In local mode the caller feeds one line per local file.
#include "action_machine.h"
#include "list_line_parser.h"
#include "local_file_names.h"
#include "output_names.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstring>

namespace {

constexpr int kTableGrowth = 64;

// The fourth step exists for kEngineArvena alone: its IHH answer says which pseudo entries there
// are, so the list can't be closed before step 3.
int StepCount(DownloadEngine& engine, int, int, int& steps) {
    steps = engine.engineType == kEngineArvena ? 4 : 3;
    return kAnswerDone;
}

void ClearAlmanacAndIonosphere(DownloadEngine& engine) {
    engine.almanacFiles.Free();
    engine.almanac.Clear();
    engine.ionosphereLength = 0;
}

// Builds the query for a step, which AnalyzeLive then interprets with the same tests on
// engineType. A change to one side's branches needs the same change on the other, or an answer is
// parsed as the wrong kind.
int Command(DownloadEngine& engine, int step, const void*, int) {
    const int type = engine.engineType;
    StepCommand& c = engine.command;
    switch (step) {
    case 0:
        engine.identity.options[0] = '\0';
        engine.fileCount = 0;
        engine.memoryImage = false;
        // J22 sends its list query from step 1 again for further names, and currentIndex < 0 there
        // marks the first query. The reset therefore belongs here; at step 1 it would restart the
        // list with each query.
        if (type == kEngineJ22) engine.currentIndex = -1;
        if (type == kEngineRov250 || type == kEngineEv36 || type == kEngineWristPc) return kStepSkip;
        if (IsFileSystemEngine(type)) ClearAlmanacAndIonosphere(engine);
        if (type >= kEngineQXvi) {
            engine.BuildIdentifyQuery();
            return kStepSend;
        }
        // AnalyzeLive sets hoseMode once the receiver has acknowledged this sentence, so later
        // file lists leave it out while the flag stands.
        if (engine.hoseMode) return kStepSkip;
        SetTextCommand(c, "$PBVNS,HOS\r\n", "$PBVNR,HOS", -2);
        return kStepSend;
    case 1:
        if (IsMemoryReadEngine(type)) {
            // The qualified name calls the base class version even if the engine's own class
            // overrides it; AnalyzeStep1 reads the answer through the same class.
            engine.DownloadEngineBase::BuildIdentifyQuery();
        } else if (IsBlockEngine(type)) {
            SetTextCommand(c, "$PBVNQ,FSS\r\n", "$PBVNR,FSS,", 38);
        } else if (type == kEngineJ22) {
            BuildListQuery(c, type, engine.currentIndex < 0);
        } else {
            engine.currentIndex = -1;
            engine.allocatedCount = -1;
            BuildListQuery(c, type, true);
        }
        return kStepSend;
    case 2:
        if (IsMemoryReadEngine(type)) {
            SetBinaryCommand(c, &kMemoryCountByte, 1, kMemoryCountByte, 2);
        } else if (IsBlockEngine(type)) {
            SetTextCommand(c, "$PBVNQ,FSI\r\n", "$PBVNR,FSI,", -2);
        } else if (type == kEngineJ22 || (engine.currentIndex < 0 && type != kEngineRov250)) {
            // J22 has read its whole list at step 1, and without a first entry there is nothing to
            // follow up. Rov250 is the exception: its next-line query does not depend on
            // currentIndex.
            return kStepSkip;
        } else {
            BuildListQuery(c, type, false);
        }
        return kStepSend;
    case 3:
        if (type != kEngineArvena) return kAnswerBadAction;
        SetTextCommand(c, "$PBVNQ,IHH\r\n", "$PBVNR,IHH,", -2);
        return kStepSend;
    default:
        return kAnswerBadAction;
    }
}

// The pseudo entries of the family after the `count` listed ones: their
// indices; action 4 fills them. Returns the count including them.
int AppendPseudoEntries(DownloadEngine& engine, int count) {
    // Indices are handed out by post-increment, and -1 marks an entry the receiver lacks. With 5
    // sessions on a memory-read receiver whose layout words 2 and 3 are both non-zero, the photo
    // entry gets 5, the almanac entry 6, and 7 is returned.
    const int type = engine.engineType;
    engine.almanacEntry = engine.photoEntry = engine.ionosphereEntry = -1;
    if (IsMemoryReadEngine(type)) {
        const uint32_t* layout = engine.identity.memoryLayout;
        if (layout[2] != 0 && layout[3] != 0) engine.photoEntry = static_cast<int16_t>(count++);
        engine.almanacEntry = static_cast<int16_t>(count++);
    } else if (IsBlockEngine(type) || type == kEngineRov250 || type == kEngineJ22) {
        engine.almanacEntry = static_cast<int16_t>(count++);
    } else if (type == kEngineArvena) {
        if (engine.almanacAvailable) engine.almanacEntry = static_cast<int16_t>(count++);
        if (engine.ionosphereAvailable) engine.ionosphereEntry = static_cast<int16_t>(count++);
    }
    return count;
}

// The table made ready for `total` entries once the count is written, and
// every entry's type terminator cleared (all families but 16).
int PrepareTable(DownloadEngine& engine, int total) {
    const int type = engine.engineType;
    if (type <= kEngineQXxviii) {
        engine.files.Free();
        engine.subFiles.Free();
        engine.sessionNames.Free();
    }
    if (total > 0 && engine.files.Reserve(total) != 0) return kAnswerUnusable;
    engine.allocatedCount = static_cast<int16_t>(engine.files.Allocated() > 0 ? engine.files.Allocated() : -1);
    if (type != kEngineArvena)
        for (int i = 0; i < engine.files.Allocated(); ++i) TableEntry(engine, i)->sessionType[8] = '\0';
    return kAnswerDone;
}

// The list has ended with `count` receiver entries: pseudo entries, count
// written, table prepared.
int EndList(DownloadEngine& engine, int count, void* out) {
    // The count parsers report failure as a negative number; the engine's count and "out" are then
    // left as they were.
    if (count < 0) return kAnswerNoFileCount;
    engine.fileCount = static_cast<int16_t>(count);
    int total = AppendPseudoEntries(engine, count);
    // fileCount holds the receiver's own entries, while "out" gets the total with the pseudo
    // entries. It is written before the table is reserved, so the caller has the count even when
    // PrepareTable returns kAnswerUnusable.
    WriteCount16(out, total);
    return PrepareTable(engine, total);
}

// One listed entry of the YMODEM receiver: a new entry named `name`.
int AddNamedEntry(DownloadEngine& engine, const char* name) {
    int index = engine.currentIndex + 1;
    // Grown in steps of kTableGrowth entries: a long list grows it rarely.
    if (!engine.files.Has(index) && engine.files.Reserve(index + kTableGrowth) != 0 &&
        engine.files.Reserve(index + 1) != 0)
        return kAnswerUnusable;
    FileEntry* entry = TableEntry(engine, index);
    // Zeroing the entry first gives the name its terminator, since strncpy copies at most one byte
    // less than the field and adds none to a longer name. It also leaves the other fields, such as
    // sizeText, empty.
    std::memset(entry, 0, sizeof *entry);
    std::strncpy(entry->receiverFileName, name, sizeof entry->receiverFileName - 1);
    engine.currentIndex = static_cast<int16_t>(index);
    engine.fileCount = static_cast<int16_t>(index + 1);
    return kAnswerDone;
}

int AnalyzeListLineLive(DownloadEngine& engine) {
    // Gives a null line when the answer has no "OK,"; both callers rule that out with ListEnded
    // first.
    const char* line = std::strstr(reinterpret_cast<const char*>(engine.answer), "OK,");
    return AnalyzeListLine(engine, line, 0);
}

// A list line of engine types 13-18 at step 1 (first) or 2 (next): whether
// it ended the list.
bool ListEnded(DownloadEngine& engine) {
    // With currentIndex at 4999 there are 5000 entries, and the list counts as ended even if the
    // answer holds another line.
    return engine.currentIndex + 1 >= kListEntriesMax ||
           std::strstr(reinterpret_cast<const char*>(engine.answer), "OK,") == nullptr;
}

int AnalyzeStep1(DownloadEngine& engine, void* out) {
    const int type = engine.engineType;
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    if (IsMemoryReadEngine(type)) return engine.DownloadEngineBase::AnalyzeIdentifyAnswer(engine.receivedLength);
    if (IsBlockEngine(type)) return ParseFileSystemState(answer, static_cast<std::size_t>(engine.receivedLength));
    if (type == kEngineJ22) {
        char name[kJ22NameMax + 1];
        // After the most entries kept the list is ended as if the receiver
        // had said so.
        int r = engine.currentIndex + 1 >= kListEntriesMax
                    ? kAnswerDone
                    : ParseJ22ListLine(answer, static_cast<std::size_t>(engine.receivedLength), name);
        // For J22 the parser's kAnswerLoop means that the line named a file. It is turned into
        // kAnswerRepeat here, so that step 1 asks for the next name.
        if (r == kAnswerLoop) {
            // The name later names the file received into the output
            // directory, which action 4 and 5 read and delete.
            if (!IsUsableListedName(name)) return kAnswerUnusable;
            int added = AddNamedEntry(engine, name);
            return added != 0 ? added : kAnswerRepeat;
        }
        if (r != kAnswerDone) return r;
        if (!ResetSessionIndex(engine, engine.currentIndex + 1)) return kAnswerUnusable;
        engine.fileCount = static_cast<int16_t>(engine.currentIndex + 1);
        return kAnswerDone;
    }
    if (!ListEnded(engine)) return AnalyzeListLineLive(engine);
    if (type == kEngineArvena) return kAnswerDone;
    // Command has just set currentIndex to -1, so the count is 0 here. Pseudo entries are still
    // appended and the total written before kAnswerEntryUnreadable goes back.
    int r = EndList(engine, engine.currentIndex + 1, out);
    return r != 0 ? r : kAnswerEntryUnreadable;
}

int AnalyzeStep2(DownloadEngine& engine, void* out) {
    const int type = engine.engineType;
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    const int length = engine.receivedLength;
    int count;
    if (IsMemoryReadEngine(type)) {
        count = ParseSessionCountAnswer(engine.answer, length);
        // The index is sized to the sessions just counted. A negative count skips this and falls
        // through to EndList, which turns it into kAnswerNoFileCount.
        if (count >= 0 && !ResetSessionIndex(engine, count)) return kAnswerUnusable;
    } else if (IsBlockEngine(type)) {
        count = ParseFsiSessionCount(answer, static_cast<std::size_t>(length));
        if (count >= 0 && !ResetSessionIndex(engine, count)) return kAnswerUnusable;
    } else if (type == kEngineJ22) {
        count = engine.fileCount;
    } else {
        // When no bytes came in, the text in engine.answer is not looked at and the entries
        // gathered so far make up the list.
        if (length > 0 && !ListEnded(engine)) {
            int r = AnalyzeListLineLive(engine);
            if (r != 0) return r;
            return type == kEngineArvena ? kAnswerRepeat : kAnswerLoop;
        }
        count = engine.currentIndex + 1;
        if (type == kEngineArvena) {
            // Kept for step 3, which passes fileCount to EndList once the pseudo entries are
            // known.
            engine.fileCount = static_cast<int16_t>(count);
            return kAnswerDone;
        }
    }
    return EndList(engine, count, out);
}

int AnalyzeLive(DownloadEngine& engine, int step, void* out) {
    const int type = engine.engineType;
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    switch (step) {
    case 0:
        if (type == kEngineRov250 || type == kEngineEv36 || type == kEngineWristPc) return kAnswerDone;
        if (type >= kEngineQXvi) return engine.AnalyzeIdentifyAnswer(engine.receivedLength);
        if (engine.hoseMode) return kAnswerDone;
        if (std::strstr(answer, "$PBVNR,HOS") == nullptr) return kAnswerNoHoseMode;
        engine.hoseMode = true;
        return kAnswerDone;
    case 1:
        return AnalyzeStep1(engine, out);
    case 2:
        return AnalyzeStep2(engine, out);
    case 3: {
        if (type != kEngineArvena) return kAnswerBadAction;
        IhhAnswer ihh;
        ParseIhh(answer, static_cast<std::size_t>(engine.receivedLength), ihh);
        std::memcpy(engine.recordingInterval, ihh.interval, sizeof ihh.interval);
        // Both flags must be set before EndList, because AppendPseudoEntries reads them to number
        // Arvena's extra entries.
        engine.almanacAvailable = ihh.almanac;
        engine.ionosphereAvailable = ihh.ionosphere;
        return EndList(engine, engine.fileCount, out);
    }
    default:
        return kAnswerBadAction;
    }
}

int AnalyzeLocal(DownloadEngine& engine, int step, void* out) {
    const int type = engine.engineType;
    switch (step) {
    case 0:
        engine.engineType = 0;
        engine.fileCount = 0;
        engine.currentIndex = engine.allocatedCount = -1;
        engine.almanacEntry = engine.photoEntry = engine.ionosphereEntry = -1;
        engine.memoryImage = false;
        engine.local.Reset();
        // The new list's sessions get their own letters.
        ResetSessionLetters(engine);
        return kAnswerDone;
    case 1:
        return AnalyzeListLine(engine, reinterpret_cast<const char*>(engine.answer), 1);
    case 2:
        if (IsFileSystemEngine(type) || type == kEngineJ22) {
            // The canned answer only fills the identity; the list stands
            // whatever it gives.
            RunCannedIdentification(engine);
            ClearAlmanacAndIonosphere(engine);
        }
        engine.fileCount = static_cast<int16_t>(engine.currentIndex + 1);
        // No pseudo entries are appended here, unlike in EndList, so the number written equals
        // fileCount.
        WriteCount16(out, engine.fileCount);
        return kAnswerDone;
    default:
        return kAnswerBadAction;
    }
}

int Analyze(DownloadEngine& engine, int step, void* out, int, int localMode) {
    // Any value other than 1 counts as live. The flag is stored before the step runs, so code
    // called from it sees the current mode.
    if (localMode == 1) {
        engine.localMode = true;
        return AnalyzeLocal(engine, step, out);
    }
    engine.localMode = false;
    return AnalyzeLive(engine, step, out);
}

}  // namespace

// A const at namespace scope is private to its file unless declared extern first; the declaration
// in action_machine.h is what lets HandlersFor take this table's address.
const ActionHandlers kFileListActionHandlers = {StepCount, Command, Analyze};
