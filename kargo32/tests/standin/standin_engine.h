#pragma once
// The two extra exports of the test-only stand-in wendel32.dll: tests
// script the engine's answers and read back what the program asked. The
// product links the real engine, which has neither.
//
// Script lines:
//   steps N [RESULT]              GetActionStepsNumber gives N steps, or
//                                 returns RESULT (default 0)
//   command Q CODE MODE LEN PREFIX TEXT
//                                 step Q: GetCommandForAction returns CODE
//                                 with answer mode MODE, cmdLen LEN, the
//                                 answer prefix PREFIX ("-": none) and the
//                                 command TEXT (the rest of the line)
//   analyze Q R [NAME OPEN DATA]  the next AnalyzeResponse of step Q
//                                 returns R, with an output piece DATA for
//                                 file NAME opened as OPEN; queued per step,
//                                 the last one repeats
//   percent P                     GetPercentage
//   complete N                    a transfer step's analysis returns 0 once
//                                 the arriving file has N bytes
// AnalyzeResponse of a transfer step (code 5 or 6) takes the answer as the
// path of the arriving file and reports its size as consumed.
#ifdef __cplusplus
extern "C" {
#endif

// Sets the script and empties the journal.
void StandInSetEngineScript(const char* script);
// The journal: one line per call: "steps A", "command A Q",
// "analyze A Q LENGTH" (transfer steps add " consumed N"), "remove".
// Copies at most n-1 characters, terminated; returns the whole length.
int StandInGetEngineJournal(char* buffer, int n);

#ifdef __cplusplus
}

#include <string>

inline std::string StandInEngineJournal() {
    std::string text(static_cast<size_t>(StandInGetEngineJournal(nullptr, 0)) + 1, '\0');
    StandInGetEngineJournal(&text[0], static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}
#endif
