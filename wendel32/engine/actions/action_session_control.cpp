// Action 2 (free memory, a 32-bit byte count to "out") and action 3 (end of
// session: leave hose or file-system mode, restore the recording state,
// switch the handheld off).
#include "action_machine.h"
#include "text_answers.h"

namespace {

// For these types FreeMemorySteps reports no step, and both the command and the analysis refuse a
// call with kAnswerBadAction, so all three must go on sharing this one test.
bool NoFreeMemoryStep(int type) { return type == kEngineRov250 || type == kEngineEv36 || type == kEngineWristPc; }

int FreeMemorySteps(DownloadEngine& engine, int, int, int& steps) {
    steps = NoFreeMemoryStep(engine.engineType) ? 0 : 1;
    return kAnswerDone;
}

int FreeMemoryCommand(DownloadEngine& engine, int step, const void*, int) {
    const int type = engine.engineType;
    if (step != 0 || NoFreeMemoryStep(type)) return kAnswerBadAction;
    StepCommand& c = engine.command;
    // Nothing is sent to a memory-read receiver: FreeMemoryAnalyze works the figure out from the
    // memory layout and the listed total, so the session list has to be loaded before this action
    // runs.
    if (IsMemoryReadEngine(type)) return kStepSkip;
    if (IsBlockEngine(type) || type == kEngineJ22) SetTextCommand(c, "$PBVNQ,FSI\r\n", "$PBVNR,FSI,", -2);
    else if (IsFileSystemEngine(type)) SetTextCommand(c, "$PBVNQ,FLS,0\r\n", "$PBVNR,FLS,", -2);
    else SetTextCommand(c, "$PBVNQ,HST\r\n", "$PBVNR,HST,", -2);
    return kStepSend;
}

int FreeMemoryAnalyze(DownloadEngine& engine, int step, void* out, int, int) {
    const int type = engine.engineType;
    if (step != 0 || NoFreeMemoryStep(type)) return kAnswerBadAction;
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    const std::size_t length = static_cast<std::size_t>(engine.receivedLength);
    uint32_t bytes = 0;
    int r;
    if (IsMemoryReadEngine(type)) {
        // The session area less what the listed sessions take.
        long long area = engine.identity.memoryLayout[1];
        // The subtraction is done in 64 bits, so a total larger than the area gives a negative
        // number instead of wrapping: area 1000 and listed 400 leave 600, listed 1200 gives -200
        // and kAnswerNoFreeMemory.
        long long free = area - engine.listedTotal;
        // A result above the area can come only from a negative total and is refused as well.
        r = free < 0 || free > area ? kAnswerNoFreeMemory : 0;
        bytes = r == 0 ? static_cast<uint32_t>(free) : 0;
    } else if (IsBlockEngine(type) || type == kEngineJ22) {
        r = ParseFsiFreeMemory(answer, length, bytes);
    } else if (IsFileSystemEngine(type)) {
        r = ParseFlsFreeMemory(answer, length, bytes);
    } else {
        r = ParseHstFreeMemory(answer, length, bytes);
    }
    // On a failure `out` is not written, so the caller must look at the result before reading the
    // count.
    if (r == 0) WriteCount32(out, bytes);
    return r;
}

int EndSessionSteps(DownloadEngine& engine, int, int, int& steps) {
    const int type = engine.engineType;
    // The range tests here rest on the numeric order of the engine types, so a new type's value
    // decides how many steps it gets. A second step exists where recording may have to be resumed;
    // types outside the ranges end with no step at all.
    if (type <= kEngineRnwXvi || type == kEngineArvena) steps = 1;
    else if (type <= kEngineJTop || type == kEngineJ22) steps = 2;
    else steps = 0;
    return kAnswerDone;
}

int EndSessionCommand(DownloadEngine& engine, int step, const void*, int) {
    const int type = engine.engineType;
    StepCommand& c = engine.command;
    if (step == 0) {
        if (IsMemoryReadEngine(type)) {
            // Hose mode is cleared as the command is built, before the end byte has gone out; no
            // answer is awaited to confirm it.
            engine.hoseMode = false;
            SetBinaryCommand(c, &kMemoryEndByte, 1, 0, 0);
        } else if (IsBlockEngine(type)) {
            SetTextCommand(c, "E", "", 0);
        } else if (IsFileSystemEngine(type)) {
            SetTextCommand(c, "$PBVNS,FIL,START\r\n", "$PBVNR,", -2);
        } else if (type == kEngineArvena) {
            SetTextCommand(c, "$PBVNS,PWR,OFF\r\n", "", 0);
        } else {
            // A type with no mode to leave, such as kEngineJ22, skips this step and goes on to the
            // recording step.
            return kStepSkip;
        }
        return kStepSend;
    }
    if (step == 1) {
        // Recording is switched back on only if engine.recording is set; otherwise a receiver that
        // was idle would be left recording.
        if (type < kEngineQXvi || !engine.recording) return kStepSkip;
        // The file-system receivers resume recording with "N".
        SetTextCommand(c, IsFileSystemEngine(type) ? "$PBVNS,REC,N\r\n" : "$PBVNS,REC,Y\r\n", "$PBVNR,", -2);
        return kStepSend;
    }
    return kAnswerBadAction;
}

// What the receiver replied is not examined: both steps count as done, and just a step number
// outside 0 and 1 is refused.
int EndSessionAnalyze(DownloadEngine&, int step, void*, int, int) {
    return step == 0 || step == 1 ? kAnswerDone : kAnswerBadAction;
}

}  // namespace

const ActionHandlers kFreeMemoryActionHandlers = {FreeMemorySteps, FreeMemoryCommand, FreeMemoryAnalyze};
const ActionHandlers kEndSessionActionHandlers = {EndSessionSteps, EndSessionCommand, EndSessionAnalyze};
