/*
 * Owns the single engine object and the progress callback, and sets up the identification
 * exchange. An identify query is built first, its answer is received into the engine's buffer, and
 * the analysis then fills in the engine type and the identity. A canned answer can take the place
 * of a received one and goes through the same analysis.
 */
#include "download_engine.h"

#include "memory_read_protocol.h"
#include "receiver_identification.h"

#include <cstring>
#include <new>

namespace {
DownloadEngine* g_engine = nullptr;
EngineProgressCallback g_callback = nullptr;
}  // namespace

DownloadEngineBase::DownloadEngineBase() {
    std::memset(receive, 0, sizeof receive);
    std::memset(block, 0, sizeof block);
    std::memset(&command, 0, sizeof command);
    std::memset(staging, 0, sizeof staging);
    // Set after the block has been zeroed; the clearing would otherwise wipe these values. The
    // same holds for the height divisor below.
    command.length = -1;
    command.answerMode = -2;
    std::memset(&identity, 0, sizeof identity);
    identity.antennaHeightDivisor = kAntennaUnitsPerMetre;
    std::memset(&currentEntry, 0, sizeof currentEntry);
    std::memset(outputNames, 0, sizeof outputNames);
    std::memset(outputDir, 0, sizeof outputDir);
    std::memset(recordingInterval, 0, sizeof recordingInterval);
    std::memset(almanacArea, 0, sizeof almanacArea);
    outputs = SessionOutputs{};
    ResetOutputModes(outputs);
    bFile = BFileAssembly{};
}

DownloadEngineBase::~DownloadEngineBase() { CloseRawFiles(rawFiles); }

// The memory-read receivers answer the identification byte 0x06 with its
// echo and one text line.
void DownloadEngineBase::BuildIdentifyQuery() {
    command.text[0] = static_cast<char>(kMemoryIdentifyByte);
    command.text[1] = '\0';
    command.length = 1;
    command.prefix[0] = static_cast<char>(kMemoryIdentifyByte);
    command.prefix[1] = '\0';
    command.answerMode = -2;
    receive[0] = 0;
}

namespace {
// The bytes of the identification answer kept in the receive buffer.
int KeptLength(int length) {
    // Limits the length to what the buffer can hold with its last byte left over: a negative
    // length gives 0, and kReceiveBufferSize gives one less.
    if (length < 0) return 0;
    return length < kReceiveBufferSize - 1 ? length : kReceiveBufferSize - 1;
}
}  // namespace

int DownloadEngineBase::AnalyzeIdentifyAnswer(int length) {
    int type = engineType;
    int r = AnalyzeBinaryIdentification(receive, KeptLength(length), type, identity);
    // The type passes through an int because the analysis takes it by reference, and it is written
    // back whatever the result code.
    engineType = static_cast<int16_t>(type);
    return r;
}

void DownloadEngine::BuildIdentifyQuery() {
    SetTextCommand(command, "$PBVNQ,RID\r\n", "$PBVNR,RID,", -2);
    receive[0] = 0;
}

int DownloadEngine::AnalyzeIdentifyAnswer(int length) {
    int type = engineType;
    // The first character of the command is part of the input, so the command must not be replaced
    // between query and analysis.
    int r = AnalyzeRidAnswer(receive, KeptLength(length), command.text[0], type, identity);
    engineType = static_cast<int16_t>(type);
    return r;
}

DownloadEngine* TheEngine() { return g_engine; }

bool CreateEngine() {
    // The old engine goes first, so pointers taken from TheEngine earlier become invalid, and
    // after a failed allocation there is no engine at all. The callback is kept apart and
    // survives.
    FreeEngine();
    g_engine = new (std::nothrow) DownloadEngine;
    return g_engine != nullptr;
}

void FreeEngine() {
    // Deleting a null pointer does nothing, so this may be called before an engine exists or twice
    // in a row.
    delete g_engine;  // the tables free themselves
    g_engine = nullptr;
}

void SetProgressCallback(EngineProgressCallback callback) { g_callback = callback; }

EngineProgressCallback ProgressCallback() { return g_callback; }

int RunCannedIdentification(DownloadEngine& engine) {
    char answer[kCannedIdentificationLength + 1];
    // An engine type without a canned answer counts as done and leaves the engine unchanged.
    if (!CannedIdentification(engine.engineType, answer)) return kAnswerDone;
    std::memcpy(engine.receive, answer, sizeof answer);
    engine.receivedLength = kCannedIdentificationLength;
    // Stands in for the command that was never sent, since AnalyzeIdentifyAnswer reads this
    // character.
    engine.command.text[0] = answer[0];
    return engine.AnalyzeIdentifyAnswer(kCannedIdentificationLength);
}
