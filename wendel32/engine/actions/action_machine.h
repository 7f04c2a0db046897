#pragma once
// The action and step machine: per action, the step count, the command of
// each step and the analysis of each answer. Each action lives in a file of
// its own and registers its three operations in one table.
#include "download_engine.h"
#include "engine_types.h"
#include "file_table.h"

struct ActionHandlers {
    // Writes the step count; returns 0 or an AnswerCode.
    int (*stepCount)(DownloadEngine& engine, int index, int localMode, int& steps);
    // Fills engine.command; returns an ActionStepCode or an error code.
    int (*command)(DownloadEngine& engine, int step, const void* hostEntry, int index);
    // Analyses the answer kept in the engine; returns an AnswerCode.
    int (*analyze)(DownloadEngine& engine, int step, void* out, int index, int localMode);
};

// The operations of `action`, or nullptr when the engine has none (13).
const ActionHandlers* HandlersFor(int action);

// Where AnalyzeResponse keeps an answer and how many bytes fit there (the
// appended NUL not counted). A longer text answer is cut to the area; the
// binary areas (data area, block buffer) take answers of a fixed size, and
// one that does not fit is refused (21).
struct AnswerArea {
    unsigned char* start;
    int capacity;
    bool fixedSize;
};
constexpr int kReceiveStartCapacity = 6400;
constexpr int kReceiveDataCapacity = 4050;
AnswerArea AnswerAreaFor(DownloadEngine& engine, int action, int step, int index);

// The step `step` is one the action has for this engine and entry.
bool StepInRange(const ActionHandlers& handlers, DownloadEngine& engine, int step, int index, int localMode);

// The step code for a command that was built, else the failure code.
inline int SendOr(bool built, int failure) { return built ? static_cast<int>(kStepSend) : failure; }

// Writes a 16-bit or 32-bit count to the untyped "out" argument.
void WriteCount16(void* out, int count);
void WriteCount32(void* out, uint32_t value);

// Handlers of each action, defined in the action's own file.
extern const ActionHandlers kConnectActionHandlers;
extern const ActionHandlers kFileListActionHandlers;
extern const ActionHandlers kFreeMemoryActionHandlers;
extern const ActionHandlers kEndSessionActionHandlers;
extern const ActionHandlers kFileEntryActionHandlers;
extern const ActionHandlers kDownloadActionHandlers;
extern const ActionHandlers kNoOperationActionHandlers;
extern const ActionHandlers kCurrentDirectoryActionHandlers;
extern const ActionHandlers kChangeDirectoryActionHandlers;
extern const ActionHandlers kDeleteActionHandlers;
extern const ActionHandlers kMemoryDumpActionHandlers;

// The live list stops after this many entries.
constexpr int kListEntriesMax = 5000;
