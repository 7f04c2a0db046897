#pragma once
// The engine's output directory as the program sets it (_SetOutputDir@4).
// The engine has no call that reads it back, so tests install a recorder
// that sees every folder the program hands over; the engine is told all
// the same.
#include <string>
#include <vector>

// Tells the engine its output directory (and the recorder, when one lives).
void SetEngineOutputDir(const char* dir);

// Records the folders given to SetEngineOutputDir while it lives (one at a
// time; user-interface thread only).
class EngineOutputDirRecorder {
public:
    EngineOutputDirRecorder();
    ~EngineOutputDirRecorder();
    EngineOutputDirRecorder(const EngineOutputDirRecorder&) = delete;
    EngineOutputDirRecorder& operator=(const EngineOutputDirRecorder&) = delete;

    const std::vector<std::string>& Dirs() const { return dirs_; }
    void Clear() { dirs_.clear(); }
    void Add(const char* dir) { dirs_.push_back(dir); }

private:
    std::vector<std::string> dirs_;
};
