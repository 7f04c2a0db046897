/*
 * Fills a loaded engine's tables by hand, so that command and analysis calls can be tested without
 * running a list first. The loaded member is constructed before the constructor body runs, so the
 * engine is requested before the tables are touched. Command and Analyze are static and act on the
 * engine currently loaded, so a fixture has to be alive while they are called.
 */
#include "engine_fixture.h"

#include "step_runner.h"
#include "sub_file_entry.h"

#include <cstdio>
#include <cstring>

namespace {

void SetEntry(DownloadEngine& engine, int index, const char* base, const char* type, const char* name) {
    FileEntry* entry = reinterpret_cast<FileEntry*>(engine.files.At(index));
    std::memset(entry, 0, sizeof *entry);
    std::snprintf(entry->outputBaseName, sizeof entry->outputBaseName, "%s", base);
    // Copies exactly eight bytes and adds no terminator, so `type` must point to at least eight.
    std::memcpy(entry->sessionType, type, 8);
    std::snprintf(entry->receiverFileName, sizeof entry->receiverFileName, "%s", name);
}

}  // namespace

EngineFixture::EngineFixture(int hostType) {
    SetReceiverType(hostType);
    DownloadEngine& engine = Engine();
    // Four places are needed although fileCount is 2: the pseudo entries at 2 and 3 lie behind the
    // counted files.
    engine.files.Reserve(4);
    engine.subFiles.Reserve(2);
    engine.sessionIndex.Reserve(2);
    engine.fileCount = 2;
    engine.currentIndex = 1;
    SetEntry(engine, 0, "0412A06.006", WENDEL32_TYPE_GEODETIC, "12");
    SetEntry(engine, 1, "NOTES.TXT", WENDEL32_TYPE_UNKNOWN, "NOTES.TXT");
    SetEntry(engine, 2, "Almanac", WENDEL32_TYPE_ALMANAC, "");
    SubFileEntry* sub = reinterpret_cast<SubFileEntry*>(engine.subFiles.At(0));
    std::strcpy(sub->headerName, "Y0412A06.006");
    sub->headerSize = 200;
    std::strcpy(sub->ephemerisName, "E0412A06.006");
    std::strcpy(sub->mName, "M0412A06.006");
    std::strcpy(sub->dName, "D0412A06.006");
    std::strcpy(sub->wName, "W0412A06.006");
    std::strcpy(sub->measurementName, "R0412A06.006");
    for (int i = 0; i < 2; ++i) {
        SessionIndexEntry* k = reinterpret_cast<SessionIndexEntry*>(engine.sessionIndex.At(i));
        k->receiverIndex = static_cast<int16_t>(i);
        k->status = '_';
    }
    engine.almanacEntry = 2;
    // Runs after SetReceiverType because the choice reads engineType. Types 11 to 15 and those
    // above 16 get neither entry, and entry 3 itself is not filled in here.
    if (engine.engineType <= 10) engine.photoEntry = 3;
    if (engine.engineType == 16) engine.ionosphereEntry = 3;
    const uint32_t layout[5] = {0x10000, 0x40000, 0x50000, 1200, 0x80000};
    std::memcpy(engine.identity.memoryLayout, layout, sizeof layout);
    engine.recording = true;
    std::strcpy(engine.recordingInterval, "1.0");
}

std::string EngineFixture::Command(int action, int step, int index, const void* hostEntry) {
    // Zeroed buffers keep the text forms below terminated even when the engine writes nothing into
    // them.
    char cmd[kCommandBufferBytes] = {0};
    char prefix[kAnswerPrefixBytes] = {0};
    int cmdLen = 0, mode = 0;
    int code = GetCommandForAction(action, step, cmd, &cmdLen, prefix, &mode, hostEntry, index);
    // Step codes 4-6 give the progress share in cmdLen; only a byte command
    // (code 0) is sent by count.
    std::string bytes = cmdLen > 0 && code == kStepSend ? std::string(cmd, static_cast<std::size_t>(cmdLen))
                                                        : std::string(cmd);
    // A byte command taken by count keeps its zero bytes in the line, while any other text ends at
    // its first zero.
    return std::to_string(code) + " " + Printable(bytes) + " " + std::to_string(cmdLen) + " " +
           Printable(prefix) + " " + std::to_string(mode);
}

int EngineFixture::Analyze(int action, int step, const std::string& answer, void* out, int index, int localMode) {
    return AnalyzeResponse(action, step, answer.data(), static_cast<int>(answer.size()), out, nullptr, index,
                           localMode);
}
