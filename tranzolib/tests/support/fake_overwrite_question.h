#pragma once
// Stands in for the user answering the writers' overwrite question.
#include "raw_output.h"

#include <string>
#include <vector>

class FakeOverwriteQuestion : public OverwriteQuestion {
public:
    explicit FakeOverwriteQuestion(bool answer) : answer_(answer) {}
    bool ConfirmReplace(const char* path) override {
        asked.push_back(path);
        return answer_;
    }
    std::vector<std::string> asked;  // paths, one per question

private:
    bool answer_;
};
