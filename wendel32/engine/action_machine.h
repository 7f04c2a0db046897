#pragma once
// The action and step machine: per action, the step count, the command of
// each step and the analysis of each answer. Each action lives in a file of
// its own and registers its three operations in one table.
#include "download_engine.h"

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
// appended NUL not counted).
struct AnswerArea {
    unsigned char* start;
    int capacity;
};
AnswerArea AnswerAreaFor(DownloadEngine& engine, int action, int step, int index);

// Engine types (host ReceiverType + 1) named where the tables need them.
enum EngineType {
    kEngineNone = 0,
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

// Handlers of each action, defined in the action's own file.
extern const ActionHandlers kConnectActionHandlers;
