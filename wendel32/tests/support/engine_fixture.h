#pragma once
// A loaded engine of one receiver type with a small file table prepared
// in-process, as a list would have left it: entry 0 a session (receiver
// name "12"; header, ephemeris, M, D, W and measurement sub-files on the
// listing receivers), entry 1 a plain file "NOTES.TXT", the almanac pseudo
// entry at 2 and, where the family has one, the photogrammetry (memory
// read) or ionosphere (engine type 16) entry at 3. Receiver sessions 0 and
// 1 in the index table; memory layout f0..f4 set; recording on.
#include "download_engine.h"
#include "loaded_engine.h"

#include <string>

struct EngineFixture {
    explicit EngineFixture(int hostType);
    DownloadEngine& Engine() { return *TheEngine(); }
    // GetCommandForAction as one comparable line: code, command (its bytes
    // when cmdLen > 0), cmdLen, prefix, answer mode.
    static std::string Command(int action, int step, int index, const void* hostEntry = nullptr);
    // AnalyzeResponse of a text answer.
    static int Analyze(int action, int step, const std::string& answer, void* out = nullptr, int index = 0,
                       int localMode = 0);

    LoadedEngine loaded;
};
