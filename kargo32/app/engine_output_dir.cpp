/*
 * Passes the output folder to the engine after noting it in the current recorder, if there is one.
 */
#include "engine_output_dir.h"

#include "wendel32.h"

namespace {
EngineOutputDirRecorder* recorder = nullptr;
}  // namespace

void SetEngineOutputDir(const char* dir) {
    if (recorder) recorder->Add(dir);
    SetOutputDir(dir);
}

EngineOutputDirRecorder::EngineOutputDirRecorder() { recorder = this; }

EngineOutputDirRecorder::~EngineOutputDirRecorder() {
    // A newer recorder may have taken over and must stay installed.
    if (recorder == this) recorder = nullptr;
}
