// Actions 6 and 10 (no operation) and 7 and 8 (current and changed
// directory), all for the file-system receivers only (engine types 13, 14).
#include "action_machine.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstring>

namespace {

// The caller's directory text buffer: at most this many characters and NUL.
constexpr std::size_t kDirectoryTextMax = 255;

int NoSteps(DownloadEngine&, int, int, int& steps) {
    steps = 0;
    return kAnswerDone;
}

int NoOperation(DownloadEngine& engine) {
    return IsFileSystemEngine(engine.engineType) ? kAnswerDone : kAnswerBadAction;
}

int NoOperationCommand(DownloadEngine& engine, int, const void*, int) { return NoOperation(engine); }
int NoOperationAnalyze(DownloadEngine& engine, int, void*, int, int) { return NoOperation(engine); }

int DirectorySteps(DownloadEngine& engine, int, int, int& steps) {
    steps = IsFileSystemEngine(engine.engineType) ? 1 : 0;
    return kAnswerDone;
}

int CurrentDirectoryCommand(DownloadEngine& engine, int step, const void*, int) {
    if (!IsFileSystemEngine(engine.engineType) || step != 0) return kAnswerBadAction;
    SetTextCommand(engine.command, "$PBVNQ,FIL,CHDIR\r\n", "$PBVNR,FIL,CHDIR,\\", -2);
    return kStepSend;
}

int CurrentDirectoryAnalyze(DownloadEngine& engine, int step, void* out, int, int) {
    if (!IsFileSystemEngine(engine.engineType) || step != 0) return kAnswerBadAction;
    if (out) ParseDirectoryText(reinterpret_cast<const char*>(engine.answer), static_cast<char*>(out), kDirectoryTextMax);
    return kAnswerDone;
}

int ChangeDirectoryCommand(DownloadEngine& engine, int step, const void* hostEntry, int) {
    if (!IsFileSystemEngine(engine.engineType) || step != 0) return kAnswerBadAction;
    // The path comes as "::\\DIR"; its first two characters are the
    // receiver's drive marker. A shorter path names no directory.
    const char* path = static_cast<const char*>(hostEntry);
    if (!path || std::strlen(path) < 2) return kAnswerNoDirectoryChange;
    if (!BuildChangeDirectory(engine.command, path + 2)) return kAnswerNoDirectoryChange;
    return kStepSend;
}

int ChangeDirectoryAnalyze(DownloadEngine& engine, int step, void*, int, int) {
    if (!IsFileSystemEngine(engine.engineType) || step != 0) return kAnswerBadAction;
    return HasAck(reinterpret_cast<const char*>(engine.answer)) ? kAnswerDone : kAnswerNoDirectoryChange;
}

}  // namespace

const ActionHandlers kNoOperationActionHandlers = {NoSteps, NoOperationCommand, NoOperationAnalyze};
const ActionHandlers kCurrentDirectoryActionHandlers = {DirectorySteps, CurrentDirectoryCommand,
                                                        CurrentDirectoryAnalyze};
const ActionHandlers kChangeDirectoryActionHandlers = {DirectorySteps, ChangeDirectoryCommand,
                                                       ChangeDirectoryAnalyze};
