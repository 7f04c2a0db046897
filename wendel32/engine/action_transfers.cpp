// Action 11 (raw memory dump): the step counts that the action table
// fixes. Its commands and analyses belong to the dump readers; until those
// read their data it answers 13.
#include "action_machine.h"

namespace {

int MemoryDumpSteps(DownloadEngine& engine, int, int, int& steps) {
    const int type = engine.engineType;
    if (type <= kEngineQXxviii) steps = 3;
    else if (type == kEngineNanoJ) steps = 0;
    else steps = 2;
    return kAnswerDone;
}

int NotReadYet(DownloadEngine&, int, const void*, int) { return kAnswerBadAction; }
int NothingToAnalyze(DownloadEngine&, int, void*, int, int) { return kAnswerBadAction; }

}  // namespace

const ActionHandlers kMemoryDumpActionHandlers = {MemoryDumpSteps, NotReadYet, NothingToAnalyze};
