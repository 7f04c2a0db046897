// Actions 5 (download and convert) and 11 (raw memory dump): the step
// counts that the action table fixes. Their commands and analyses belong
// to the download and dump readers; until those read their data both
// answer 13, so no half-read session is ever converted.
#include "action_machine.h"

namespace {

int DownloadSteps(DownloadEngine& engine, int index, int, int& steps) {
    steps = 0;
    // A directory of the listing receivers (empty base name) has nothing to
    // download.
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    if (IsListingEngine(engine.engineType) && entry->outputBaseName[0] == '\0') return kAnswerBadAction;
    return kAnswerBadAction;
}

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

const ActionHandlers kDownloadActionHandlers = {DownloadSteps, NotReadYet, NothingToAnalyze};
const ActionHandlers kMemoryDumpActionHandlers = {MemoryDumpSteps, NotReadYet, NothingToAnalyze};
