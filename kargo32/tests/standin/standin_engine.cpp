// The stand-in engine: the 16 exports play the test's script.
#include "standin_engine.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "wendel32.h"

namespace {
// One scripted reply of GetCommandForAction. The code also decides whether AnalyzeResponse treats
// the step as a file transfer.
struct Command {
    int code = kAnswerBadAction;
    int mode = 0;
    int length = 0;
    std::string prefix;
    std::string text;
};
// One scripted result of AnalyzeResponse. An empty name means that the result comes without an
// output piece.
struct Analysis {
    int result = 0;
    std::string name;
    int openMode = 0;
    std::string data;
};
// Everything the exports share, the journal and play counters included, so that assigning a fresh
// Script resets it all at once. Access goes through guard.
struct Script {
    int steps = 0;
    int stepsResult = 0;
    std::map<int, Command> commands;
    std::map<int, std::vector<Analysis>> analyses;
    // Counts the scripted analyses given out per step. It keeps growing past the end of the queue,
    // and the reader clamps it.
    std::map<int, size_t> played;
    double percent = 0;
    // A negative value switches the completion test off, since AnalyzeResponse asks for 0 or more.
    long complete = -1;
    std::string journal;
    std::string pieceData;  // the last piece's bytes, valid until the next call
};

std::mutex guard;  // the worker thread calls in too
Script script;

// The caller must hold guard already. Locking here as well would deadlock, because std::mutex is
// not recursive.
void Note(const std::string& line) { script.journal += line + "\n"; }

// A file that does not exist yet counts as 0 bytes, so a transfer step can be analysed before
// anything has arrived.
long FileSize(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return 0;
    return static_cast<long>(data.nFileSizeLow);
}
}  // namespace

extern "C" void StandInSetEngineScript(const char* text) {
    std::lock_guard<std::mutex> hold(guard);
    // This also frees pieceData, so a data pointer handed out under the previous script must not
    // be used after this call.
    script = Script();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        // With "steps 3" the second read finds nothing and the result stays 0. Lines whose first
        // word matches no branch are skipped.
        if (word == "steps") {
            in >> script.steps;
            in >> script.stepsResult;
        } else if (word == "command") {
            int q;
            Command c;
            in >> q >> c.code >> c.mode >> c.length >> c.prefix;
            // Reading with >> cannot yield an empty word, so "-" holds the prefix's place in the
            // line.
            if (c.prefix == "-") c.prefix.clear();
            // Dropping the blanks first and then taking the whole line keeps blanks inside the
            // text: "command 1 5 0 10 - GET A B" gives code 5, mode 0, length 10, no prefix and
            // the text "GET A B".
            std::getline(in >> std::ws, c.text);
            // A second command line for the same step replaces the first, whereas analyze lines
            // add up.
            script.commands[q] = c;
        } else if (word == "analyze") {
            int q;
            Analysis a;
            in >> q >> a.result >> a.name >> a.openMode;
            std::getline(in >> std::ws, a.data);
            script.analyses[q].push_back(a);
        } else if (word == "complete") {
            in >> script.complete;
        } else if (word == "percent") {
            in >> script.percent;
        }
    }
}

extern "C" int StandInGetEngineJournal(char* buffer, int n) {
    std::lock_guard<std::mutex> hold(guard);
    // The full length is returned even when the copy is cut, so a caller can ask with a null
    // buffer first and then allocate. For the journal "remove\n" and n = 4, the buffer gets "rem"
    // and the result is 7.
    int length = static_cast<int>(script.journal.size());
    if (buffer && n > 0) {
        int copied = std::min(length, n - 1);
        std::memcpy(buffer, script.journal.data(), copied);
        buffer[copied] = '\0';
    }
    return length;
}

// This export and the five after it give fixed answers. They touch no script state, so they need
// no lock and leave no journal line.
int WENDEL32_CALL LoadDWL(void) { return 1; }
void WENDEL32_CALL FreeDWL(void) {}
EngineProgressCallback WENDEL32_CALL SetCallbacks(EngineProgressCallback callback) { return callback; }
int WENDEL32_CALL SetReceiverType(int) { return 0; }
int WENDEL32_CALL GetReceiverType(void) { return kReceiverNone; }
int WENDEL32_CALL SetDownloadSpeed(int) { return 0; }
int WENDEL32_CALL GetEnabledActions(int* flags) {
    // The caller's array must have room for kEnabledActionCount values.
    std::fill(flags, flags + kEnabledActionCount, 0);
    return 0;
}

// The step count is written even when the scripted result is not 0.
int WENDEL32_CALL GetActionStepsNumber(int action, int* steps, const void*, int, int) {
    std::lock_guard<std::mutex> hold(guard);
    Note("steps " + std::to_string(action));
    *steps = script.steps;
    return script.stepsResult;
}

int WENDEL32_CALL GetCommandForAction(int action, int step, char* cmd, int* cmdLen, char* answerPrefix,
                                      int* answerMode, const void*, int) {
    std::lock_guard<std::mutex> hold(guard);
    Note("command " + std::to_string(action) + " " + std::to_string(step));
    // The lookup goes by step alone. The action shows up in the journal but does not select a
    // different command.
    auto found = script.commands.find(step);
    // On this path the caller's buffers and numbers stay untouched.
    if (found == script.commands.end()) return kAnswerBadAction;
    const Command& c = found->second;
    // Longer text is cut to fit and terminated, so the caller's buffers must have the full sizes
    // named here.
    std::snprintf(cmd, kCommandBufferBytes, "%s", c.text.c_str());
    std::snprintf(answerPrefix, kAnswerPrefixBytes, "%s", c.prefix.c_str());
    *cmdLen = c.length;
    *answerMode = c.mode;
    return c.code;
}

// Journals the call, then answers from the first rule that applies: a completed transfer, an empty
// queue, or the step's next scripted analysis.
int WENDEL32_CALL AnalyzeResponse(int action, int step, const void* answer, int length, void* out, const void*,
                                  int, int) {
    std::lock_guard<std::mutex> hold(guard);
    // The length is noted as a signed 16-bit value, so 40000 appears in the journal as -25536.
    std::string line = "analyze " + std::to_string(action) + " " + std::to_string(step) + " " +
                       std::to_string(static_cast<int16_t>(length));
    auto command = script.commands.find(step);
    bool transfer = command != script.commands.end() &&
                    (command->second.code == kStepXmodem || command->second.code == kStepYmodem);
    auto* piece = static_cast<OutputDescriptor*>(out);
    if (transfer && piece) {
        piece->bytesConsumed = FileSize(static_cast<const char*>(answer));
        line += " consumed " + std::to_string(piece->bytesConsumed);
    }
    Note(line);
    // This comes before the queue is touched, so finishing a transfer uses up no scripted
    // analysis. With "complete 1000", a file of 600 bytes goes on to the queue and one of 1000
    // ends the step.
    if (transfer && piece && script.complete >= 0 && piece->bytesConsumed >= script.complete) {
        piece->length = 0;
        return kAnswerDone;
    }
    std::vector<Analysis>& queue = script.analyses[step];
    if (queue.empty()) return kAnswerDone;
    size_t& played = script.played[step];
    // The index stops at the last entry: with two analyses queued, calls one to four get entries
    // 0, 1, 1 and 1.
    const Analysis& a = queue[std::min(played, queue.size() - 1)];
    ++played;
    if (piece && (action == kActionDownload || action == kActionMemoryDump || transfer)) {
        // Length 0 is set first, so an analysis without a name reports no output instead of
        // leaving the caller's old length.
        piece->length = 0;
        if (!a.name.empty()) {
            // The descriptor carries a bare pointer, so the bytes are kept in the script, where
            // they outlive this call.
            script.pieceData = a.data;
            std::snprintf(piece->name, sizeof piece->name, "%s", a.name.c_str());
            piece->data = script.pieceData.data();
            piece->length = static_cast<int16_t>(script.pieceData.size());
            piece->openMode = static_cast<int16_t>(a.openMode);
        }
    }
    return a.result;
}

int WENDEL32_CALL GetFileInfo(int, int, FileEntry*) { return kFileInfoBadIndex; }
int WENDEL32_CALL SetFileInfo(int, int, const FileEntry*, OutputDescriptor*) { return 0; }
void WENDEL32_CALL GetReceiverInfo(char* model, char* nav) {
    model[0] = '\0';
    nav[0] = '\0';
}
void WENDEL32_CALL SetOutputDir(const char*) {}
double WENDEL32_CALL GetPercentage(void) {
    std::lock_guard<std::mutex> hold(guard);
    return script.percent;
}
// Deletes nothing. The journal line lets a test see that the program asked for the removal.
int WENDEL32_CALL RemoveRawFiles(void) {
    std::lock_guard<std::mutex> hold(guard);
    Note("remove");
    return 0;
}
