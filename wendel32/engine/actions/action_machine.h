#pragma once
// The action and step machine: per action, the step count, the command of
// each step and the analysis of each answer. Each action lives in a file of
// its own and registers its three operations in one table.
#include "download_engine.h"
#include "memory_read_protocol.h"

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

// Engine types (host ReceiverType + 1) named where the tables need them.
enum EngineType {
    kEngineNone = 0,
    kEngineKXvi = 3,
    kEngineJXvi = 8,
    kEngineMorvaQt = 9,
    kEngineRnwXvi = 10,
    kEngineQXvi = 11,
    kEngineQXxviii = 12,
    kEngineNanoJ = 13,
    kEngineJTop = 14,
    kEngineRov250 = 15,
    kEngineArvena = 16,
    kEngineEv36 = 17,
    kEngineWristPc = 18,
    kEngineJ22 = 19,
    kEngineQqq = 20,
};

// The file-system receivers (NanoJ, J-TOP).
inline bool IsFileSystemEngine(int type) { return type == kEngineNanoJ || type == kEngineJTop; }
// The memory-read receivers (engine types 1-10).
inline bool IsMemoryReadEngine(int type) { return type >= 1 && type <= kEngineRnwXvi; }
// The block-protocol receivers (engine types 11, 12).
inline bool IsBlockEngine(int type) { return type == kEngineQXvi || type == kEngineQXxviii; }
// The receivers that list files (engine types 13-18).
inline bool IsListingEngine(int type) { return type >= kEngineNanoJ && type <= kEngineWristPc; }
// The receivers whose sessions action 4 reads one by one (1-12 and 19).
inline bool ReadsSessionsOneByOne(int type) { return (type >= 1 && type <= kEngineQXxviii) || type == kEngineJ22; }

// The entry `index` is one of the pseudo entries.
inline bool IsAlmanacEntry(const DownloadEngine& e, int index) { return index >= 0 && index == e.almanacEntry; }
inline bool IsPhotoEntry(const DownloadEngine& e, int index) { return index >= 0 && index == e.photoEntry; }
inline bool IsIonosphereEntry(const DownloadEngine& e, int index) {
    return index >= 0 && index == e.ionosphereEntry;
}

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

// Bytes to send (`count`, 1..8), the echo byte expected first (none: 0) and
// the answer's byte count.
void SetBinaryCommand(StepCommand& command, const unsigned char* bytes, int count, unsigned char echo,
                      int answerBytes);

// The live list stops after this many entries.
constexpr int kListEntriesMax = 5000;

// The session index entry `index`, or nullptr outside the index table.
SessionIndexEntry* IndexEntry(DownloadEngine& engine, int index);
// The index table set to receiver sessions 0..count-1, all present ('_');
// false when it cannot grow.
bool ResetSessionIndex(DownloadEngine& engine, int count);

// File-table entry `index` (nullptr outside the table).
FileEntry* TableEntry(DownloadEngine& engine, int index);
