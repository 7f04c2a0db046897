// The 16 exports of the download engine. Each works on the one engine; with
// no engine the int exports answer 12 (19 for the receiver type), the
// others do nothing.
#include "action_machine.h"
#include "download_engine.h"
#include "engine_locale_scope.h"
#include "file_info.h"
#include "raw_files.h"
#include "wendel32.h"

#include <cstring>

namespace {
constexpr int kMaxHostType = kReceiverJ22;
}  // namespace

extern "C" {

int WENDEL32_CALL LoadDWL(void) {
    // The callback survives a reload; FreeDWL forgets it.
    return CreateEngine() ? 1 : 0;
}

void WENDEL32_CALL FreeDWL(void) {
    FreeEngine();
    SetProgressCallback(nullptr);
}

EngineProgressCallback WENDEL32_CALL SetCallbacks(EngineProgressCallback callback) {
    SetProgressCallback(callback);
    return callback;
}

int WENDEL32_CALL SetReceiverType(int hostType) {
    DownloadEngine* engine = TheEngine();
    if (!engine || hostType < 0 || hostType > kMaxHostType) return kAnswerNoType;
    engine->engineType = static_cast<int16_t>(hostType + 1);
    engine->hoseMode = false;
    engine->earlierFilesBytes = 0;
    engine->currentFileConsumed = 0;
    return 0;
}

int WENDEL32_CALL GetReceiverType(void) {
    DownloadEngine* engine = TheEngine();
    if (!engine || engine->engineType < 1 || engine->engineType > kMaxHostType + 1) return kReceiverNone;
    return engine->engineType - 1;
}

int WENDEL32_CALL SetDownloadSpeed(int fast) {
    if (DownloadEngine* engine = TheEngine()) engine->fastLink = fast;
    return 0;
}

int WENDEL32_CALL GetEnabledActions(int* flags) {
    DownloadEngine* engine = TheEngine();
    if (!engine || engine->engineType == 0) return kAnswerNoType;
    for (int i = 0; i < kEnabledActionCount; ++i) flags[i] = 0;
    int type = engine->engineType;
    if (type >= 1 && type <= kEngineRnwXvi) flags[kEnabledMemoryRead] = 1;
    if (type == kEngineNanoJ) flags[kEnabledDirectoriesToo] = flags[kEnabledDirectories] = 1;
    return 0;
}

int WENDEL32_CALL GetActionStepsNumber(int action, int* steps, const void* hostEntry, int index,
                                       int localMode) {
    DownloadEngine* engine = TheEngine();
    if (!engine || engine->engineType == 0) return kAnswerNoType;
    const ActionHandlers* handlers = HandlersFor(action);
    if (!handlers) return kAnswerBadAction;
    int count = 0;
    int result = handlers->stepCount(*engine, index, localMode, count);
    *steps = count;
    return result;
}

int WENDEL32_CALL GetCommandForAction(int action, int step, char* cmd, int* cmdLen,
                                      char* answerPrefix, int* answerMode, const void* hostEntry,
                                      int index) {
    EngineLocaleScope locale;
    cmd[0] = '\0';
    answerPrefix[0] = '\0';
    *cmdLen = -1;
    *answerMode = -2;
    DownloadEngine* engine = TheEngine();
    if (!engine || engine->engineType == 0) return kAnswerNoType;
    const ActionHandlers* handlers = HandlersFor(action);
    if (!handlers) return kAnswerBadAction;
    StepCommand& c = engine->command;
    c.text[0] = '\0';
    c.length = -1;
    c.prefix[0] = '\0';
    c.answerMode = -2;
    int code = handlers->command(*engine, step, hostEntry, index);
    if (code != kStepSend && code != kStepSkip && code != kStepBlock && code != kStepXmodem &&
        code != kStepYmodem)
        return code;
    // Bytes to send are copied by count, texts with their NUL; both fit the
    // caller's command buffer of kCommandBufferBytes. For step codes 4-6
    // cmdLen is the progress share and the command a file name (text).
    if (c.length > 0 && code == kStepSend) std::memcpy(cmd, c.text, static_cast<std::size_t>(c.length));
    else std::memcpy(cmd, c.text, std::strlen(c.text) + 1);
    std::memcpy(answerPrefix, c.prefix, std::strlen(c.prefix) + 1);
    *cmdLen = c.length;
    *answerMode = c.answerMode;
    return code;
}

int WENDEL32_CALL AnalyzeResponse(int action, int step, const void* answer, int length, void* out,
                                  const void* hostEntry, int index, int localMode) {
    EngineLocaleScope locale;
    DownloadEngine* engine = TheEngine();
    if (!engine || (engine->engineType == 0 && localMode != 1)) return kAnswerNoType;
    const ActionHandlers* handlers = HandlersFor(action);
    if (!handlers) return kAnswerBadAction;
    // Only the low 16 bits carry the length. A text answer longer than its
    // area is cut to the area; a fixed-size binary answer that does not fit
    // is a transfer fault.
    int count = static_cast<int16_t>(length & 0xFFFF);
    AnswerArea area = AnswerAreaFor(*engine, action, step, index);
    engine->answer = area.start;
    if (count > 0 && answer) {
        if (count > area.capacity) {
            if (area.fixedSize) {
                engine->receivedLength = 0;
                area.start[0] = '\0';
                return kAnswerTransferFault;
            }
            count = area.capacity;
        }
        std::memcpy(area.start, answer, static_cast<std::size_t>(count));
        area.start[count] = '\0';
        engine->receivedLength = count;
    } else {
        engine->receivedLength = 0;
        if (action == kActionFileList) engine->receive[0] = '\0';
    }
    return handlers->analyze(*engine, step, out, index, localMode);
}

int WENDEL32_CALL GetFileInfo(int which, int index, FileEntry* out) {
    EngineLocaleScope locale;
    DownloadEngine* engine = TheEngine();
    if (!engine) return kFileInfoBadIndex;
    return FileInfo(*engine, which, index, out);
}

int WENDEL32_CALL SetFileInfo(int unused, int index, const FileEntry* in, OutputDescriptor* out) {
    EngineLocaleScope locale;
    DownloadEngine* engine = TheEngine();
    if (!engine) return kAnswerBadAction;
    return StoreFileInfo(*engine, index, in, out);
}

void WENDEL32_CALL GetReceiverInfo(char* model, char* nav) {
    EngineLocaleScope locale;
    DownloadEngine* engine = TheEngine();
    if (!engine) return;
    std::memcpy(model, engine->identity.model, std::strlen(engine->identity.model) + 1);
    std::memcpy(nav, engine->identity.navigation, std::strlen(engine->identity.navigation) + 1);
}

void WENDEL32_CALL SetOutputDir(const char* dir) {
    EngineLocaleScope locale;
    DownloadEngine* engine = TheEngine();
    if (!engine || !dir) return;
    // At most kOutputDirMax characters with the closing backslash. A longer
    // path is refused and the previous directory stays: cutting it would
    // name another folder.
    std::size_t n = std::strlen(dir);
    bool closed = n > 0 && dir[n - 1] == '\\';
    if ((closed ? n : n + 1) > static_cast<std::size_t>(kOutputDirMax)) return;
    std::memcpy(engine->outputDir, dir, n);
    if (!closed) engine->outputDir[n++] = '\\';
    engine->outputDir[n] = '\0';
}

double WENDEL32_CALL GetPercentage(void) {
    DownloadEngine* engine = TheEngine();
    return engine ? engine->progress : 0.0;
}

int WENDEL32_CALL RemoveRawFiles(void) {
    DownloadEngine* engine = TheEngine();
    if (!engine) return 0;
    CloseAndRemoveRawFiles(engine->rawFiles, engine->engineType, engine->localMode);
    return 0;
}

}  // extern "C"
