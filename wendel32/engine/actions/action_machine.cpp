/*
 * Links an action code to its three handlers and settles where in the engine's buffers an answer
 * is kept. HandlersFor gives null for an unknown action, so its result needs a test before it is
 * passed to StepInRange, which asks the handlers' own stepCount for the limit. AnswerAreaFor has
 * to agree with the analysis code of the action, since that code reads the answer and may hold
 * partly gathered data elsewhere in the same buffers. The two count writers serve callers whose
 * output argument is untyped and may be null.
 */
#include "action_machine.h"

#include "sub_file_entry.h"

#include <cstring>

const ActionHandlers* HandlersFor(int action) {
    switch (action) {
    case kActionConnect: return &kConnectActionHandlers;
    case kActionFileList: return &kFileListActionHandlers;
    case kActionFreeMemory: return &kFreeMemoryActionHandlers;
    case kActionEndSession: return &kEndSessionActionHandlers;
    case kActionFileEntry: return &kFileEntryActionHandlers;
    case kActionDownload: return &kDownloadActionHandlers;
    case kActionNoOperation6:
    case kActionNoOperation10: return &kNoOperationActionHandlers;
    case kActionCurrentDirectory: return &kCurrentDirectoryActionHandlers;
    case kActionChangeDirectory: return &kChangeDirectoryActionHandlers;
    case kActionDelete: return &kDeleteActionHandlers;
    case kActionMemoryDump: return &kMemoryDumpActionHandlers;
    default: return nullptr;
    }
}

namespace {

// The 'U' sessions of the file-system receivers.
bool IsUSession(const DownloadEngine& engine, int index) {
    if (!engine.subFiles.Has(index)) return false;
    return reinterpret_cast<const SubFileEntry*>(engine.subFiles.At(index))->measurementName[0] == 'U';
}

}  // namespace

AnswerArea AnswerAreaFor(DownloadEngine& engine, int action, int step, int index) {
    const int type = engine.engineType;
    const AnswerArea start{engine.receive, kReceiveStartCapacity, false};
    const AnswerArea data{engine.receive + kReceiveDataAreaStart, kReceiveDataCapacity, true};
    const AnswerArea block{engine.block, kBlockBufferSize, true};
    const bool handheldOrArvena = type == kEngineRov250 || type == kEngineArvena;
    switch (action) {
    case kActionFileEntry:
        if ((IsBlockEngine(type) || type == kEngineJ22) && (step == 3 || step == 5)) return data;
        if (IsMemoryReadEngine(type) && (step == 2 || step == 3) && !IsPhotoEntry(engine, index)) return data;
        return start;
    case kActionDownload:
        if (handheldOrArvena && (IsAlmanacEntry(engine, index) || IsIonosphereEntry(engine, index))) return data;
        if (IsMemoryReadEngine(type) && (step == 2 || step == 3) && !IsPhotoEntry(engine, index)) return data;
        if (IsBlockEngine(type) && step == 2) return block;
        if (IsFileSystemEngine(type) && step == 9 && IsUSession(engine, index)) return block;
        return start;
    case kActionMemoryDump:
        // A block dump gathers data parts in the receive buffer's data area between pieces, so the
        // arriving block goes into engine.block and can't overwrite them.
        if (IsBlockEngine(type) && step == 2) return block;
        return start;
    default:
        return start;
    }
}

bool StepInRange(const ActionHandlers& handlers, DownloadEngine& engine, int step, int index, int localMode) {
    int steps = 0;
    // A stepCount that returns a code but still sets a number is accepted; with 4 steps, 0 to 3
    // are in range.
    if (handlers.stepCount(engine, index, localMode, steps) != 0 && steps == 0) return false;
    return step >= 0 && step < steps;
}

void WriteCount16(void* out, int count) {
    if (!out) return;
    int16_t value = static_cast<int16_t>(count);
    // Copied bytewise because "out" need not be aligned for a 16-bit value.
    std::memcpy(out, &value, sizeof value);
}

void WriteCount32(void* out, uint32_t value) {
    if (out) std::memcpy(out, &value, sizeof value);
}
