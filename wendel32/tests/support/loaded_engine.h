#pragma once
// A download engine loaded for one test and freed after it, through the
// exports (in-process or in the DLL, whichever the test program links).
#include "wendel32.h"

class LoadedEngine {
public:
    LoadedEngine() { loaded_ = LoadDWL() == 1; }
    ~LoadedEngine() { FreeDWL(); }
    LoadedEngine(const LoadedEngine&) = delete;
    LoadedEngine& operator=(const LoadedEngine&) = delete;
    bool Loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};
