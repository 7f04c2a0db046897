/*
 * Answers the engine's host calls from plain members that a test fills in beforehand, and records
 * messages and error-mode scopes for it to inspect afterwards.
 */
#include "planner_test_host.h"

#include "path_helpers.h"

PlannerTestHost::PlannerTestHost(const std::string& programDirectory) {
    if (!programDirectory.empty()) vezlo::SetProgramFilePath((programDirectory + "VEZLO.EXE").c_str());
}

PlannerTestHost::~PlannerTestHost() { vezlo::SetProgramFilePath(nullptr); }

const char* PlannerTestHost::ResourceText(int id) {
    auto found = texts.find(id);
    // The pointer refers to the map's own string, so it holds until that entry is changed or
    // removed.
    return found != texts.end() ? found->second.c_str() : "";
}

int PlannerTestHost::ShowMessage(const char* text, const char* caption, unsigned boxType) {
    messages.push_back({text, caption, boxType});
    return answer;
}

int PlannerTestHost::IsHiddenFile(const char* path) {
    return hiddenNames.count(vezlo::FileNameOnly(path)) != 0 ? 1 : 0;
}

unsigned PlannerTestHost::QuietFileErrorMode() {
    ++quietDepth;
    ++quietCalls;
    return 0x8001;
}

// Pairs with QuietFileErrorMode, so balanced calls bring quietDepth back to 0.
void PlannerTestHost::RestoreFileErrorMode(unsigned) { --quietDepth; }
