#pragma once
// A planner host for tests of the global helpers and files: texts by
// number (unknown numbers give the empty text, so the engine's own texts
// apply), recorded message boxes with a chosen answer, files marked hidden
// by name, and the program's path pointed into a folder for its lifetime.
#include "fixed_interval_host.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class PlannerTestHost : public FixedIntervalHost {
public:
    struct Message {
        std::string text;
        std::string caption;
        unsigned boxType;
    };

    // programDirectory: a folder path with its trailing separator; the
    // program's file is "VEZLO.EXE" there. Empty: the program path is left.
    explicit PlannerTestHost(const std::string& programDirectory = "");
    ~PlannerTestHost() override;

    const char* ResourceText(int id) override;
    int ShowMessage(const char* text, const char* caption, unsigned boxType) override;
    int IsHiddenFile(const char* path) override;
    unsigned QuietFileErrorMode() override;
    void RestoreFileErrorMode(unsigned previousMode) override;

    std::map<int, std::string> texts;
    std::vector<Message> messages;
    int answer = 6;
    std::set<std::string> hiddenNames;  // file names without directory
    int quietDepth = 0;                 // error-mode scopes open now
    int quietCalls = 0;                 // error-mode scopes opened so far
};
