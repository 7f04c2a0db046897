// Action 5 (download and convert): the step counts that the action table
// fixes. Its commands and analyses belong to the download readers; until
// those read their data it answers 13, so no half-read session is ever
// converted.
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

int NotReadYet(DownloadEngine&, int, const void*, int) { return kAnswerBadAction; }
int NothingToAnalyze(DownloadEngine&, int, void*, int, int) { return kAnswerBadAction; }

}  // namespace

const ActionHandlers kDownloadActionHandlers = {DownloadSteps, NotReadYet, NothingToAnalyze};
