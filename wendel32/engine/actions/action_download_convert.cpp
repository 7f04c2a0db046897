// Action 5, download and convert: the step counts of every family, the
// dispatch to the family's commands and analyses, and the helpers they
// share (current entry, pieces, result mapping).
#include "download_action.h"
#include "output_pieces.h"
#include "session_decoders.h"

#include <cstring>

namespace {

// The first matching family wins. A type with none gives nullptr, which Command and Analyze turn
// into kAnswerBadAction.
const DownloadFamily* FamilyOf(int type) {
    if (IsMemoryReadEngine(type)) return &kMemoryReadDownload;
    if (IsBlockEngine(type) || type == kEngineJ22) return &kBlockStreamDownload;
    if (IsListingEngine(type)) return &kSessionFilesDownload;
    return nullptr;
}

bool SameType(const FileEntry& entry, const char* type) { return std::memcmp(entry.sessionType, type, 8) == 0; }

int ListingSteps(DownloadEngine& engine, const FileEntry& entry, int index, bool live, int& steps) {
    const int type = engine.engineType;
    const bool handheldOrArvena = type == kEngineRov250 || type == kEngineArvena;
    if (handheldOrArvena && IsAlmanacEntry(engine, index)) steps = 2;
    else if (type == kEngineArvena && IsIonosphereEntry(engine, index)) steps = 1;
    else if (entry.outputBaseName[0] == '\0') return kAnswerBadAction;  // a directory
    else if (!IsSessionEntry(entry)) steps = live ? 2 : 1;
    else if (SameType(entry, WENDEL32_TYPE_GEODETIC)) steps = live ? (type == kEngineRov250 ? 11 : 10) : 6;
    else steps = live ? 12 : 8;
    return kAnswerDone;
}

// Local mode (1) needs fewer steps for a session: on a memory-read receiver it takes 4 live and 2
// locally. An entry missing from the table is refused with `steps` at 0.
int Steps(DownloadEngine& engine, int index, int localMode, int& steps) {
    steps = 0;
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    const int type = engine.engineType;
    const bool live = localMode != 1;
    const bool almanac = IsAlmanacEntry(engine, index);
    if (IsMemoryReadEngine(type)) steps = almanac ? 1 : (live ? 4 : 2);
    else if (IsBlockEngine(type)) steps = almanac ? 1 : (live ? 3 : 2);
    else if (type == kEngineJ22) steps = almanac ? 1 : 2;
    else if (IsListingEngine(type)) return ListingSteps(engine, *entry, index, live, steps);
    else return kAnswerBadAction;
    return kAnswerDone;
}

int Command(DownloadEngine& engine, int step, const void*, int index) {
    // Indices fileCount and fileCount + 1 pass as well: with 5 listed entries, 0 to 6 are
    // accepted.
    if (index < 0 || index > engine.fileCount + 1) return kAnswerBadAction;
    const DownloadFamily* family = FamilyOf(engine.engineType);
    if (!family || !StepInRange(kDownloadActionHandlers, engine, step, index, 0)) return kAnswerBadAction;
    return family->command(engine, step, index);
}

int Analyze(DownloadEngine& engine, int step, void* out, int index, int localMode) {
    const DownloadFamily* family = FamilyOf(engine.engineType);
    if (!family || !StepInRange(kDownloadActionHandlers, engine, step, index, localMode)) return kAnswerBadAction;
    // Each analysing step hands out at most the piece it decoded.
    ClearPendingOutputs(engine.outputs);
    OutputDescriptor* piece = static_cast<OutputDescriptor*>(out);
    if (piece) piece->length = -1;  // until a piece is handed out
    return localMode == 1 ? family->analyzeLocal(engine, step, piece, index)
                          : family->analyzeLive(engine, step, piece, index);
}

}  // namespace

const ActionHandlers kDownloadActionHandlers = {Steps, Command, Analyze};

void ReturnNextPiece(DownloadEngine& engine, OutputDescriptor* out, int index) {
    if (!out) return;
    NextOutputChunk(engine, *out, index);
    out->bytesConsumed = engine.currentFileConsumed;
}

// Hands out the data by pointer, not as a copy, so the buffer must stay unchanged until the caller
// has used the piece. `length` is narrowed to 16 bits and has to stay within 32,767.
void ReturnWholePiece(OutputDescriptor* out, const char* name, const unsigned char* data, int length) {
    if (!out) return;
    // The name is cut to 10 characters. The zeroed 13-byte buffer supplies the NUL and overwrites
    // what an earlier piece left in the field.
    char bytes[13] = {};
    std::memcpy(bytes, name, strnlen(name, 10));
    std::memcpy(out->name, bytes, sizeof bytes);
    out->data = reinterpret_cast<const char*>(data);
    out->length = static_cast<int16_t>(length);
    out->openMode = kOpenCreate;
}

// Names a local file for the caller to copy instead of handing out data: length -1 says that there
// is no piece, and kAnswerCopyLocal is returned even when `out` is null.
int NameFileToCopy(OutputDescriptor* out, const char* fileName) {
    if (out) {
        std::memset(out->name, 0, sizeof out->name);
        std::memcpy(out->name, fileName, strnlen(fileName, sizeof out->name - 1));
        out->length = -1;
    }
    return kAnswerCopyLocal;
}

// Softens a record error once enough has been read. With graceBytes 1000, an error at 800 consumed
// bytes is returned as it is, while one at 1200 becomes kAnswerSkippedRecord; exactly 1000 still
// counts as early.
int RecordResult(int result, long consumed, long graceBytes) {
    if (result == kAnswerDone || result == kAnswerLoop) return result;
    // Tested ahead of the range below, so that unsupported data is reported however far the
    // reading got.
    if (result == kAnswerUnsupportedData) return result;
    if (result >= kAnswerRepeat && result <= kAnswerNoObservationKind && consumed > graceBytes)
        return kAnswerSkippedRecord;
    return result;
}

// On a failure the code goes back before `out` or the progress is touched. The almanac is one
// whole piece, so the progress jumps straight to 100.
int ReturnAlmanacPiece(DownloadEngine& engine, OutputDescriptor* out, int index) {
    const unsigned char* data = nullptr;
    int length = 0;
    int r = StoredAlmanacPiece(engine, data, length);
    if (r != 0) return r;
    const FileEntry* entry = TableEntry(engine, index);
    ReturnWholePiece(out, entry ? entry->outputBaseName : "", data, length);
    engine.progress = 100.0;
    return kAnswerDone;
}

// The byte counts and the progress lie outside DownloadState, so replacing that alone would leave
// the values of an earlier download.
void StartDownload(DownloadEngine& engine) {
    engine.download = DownloadState();
    engine.currentFileConsumed = 0;
    engine.earlierFilesBytes = 0;
    engine.progress = 0.0;
}

bool IsTolvar2Entry(const FileEntry& entry) { return SameType(entry, WENDEL32_TYPE_TOLVAR2); }
bool IsTolvar4Entry(const FileEntry& entry) { return SameType(entry, WENDEL32_TYPE_TOLVAR4); }
bool IsSessionEntry(const FileEntry& entry) {
    return SameType(entry, WENDEL32_TYPE_GEODETIC) || IsTolvar2Entry(entry) || IsTolvar4Entry(entry);
}

// Adding half the total rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. The 64-bit
// product holds part * 100 where 32 bits would overflow above about 21 million. A total of 0
// returns before the division.
int PercentOf(long long part, long long total) {
    if (total <= 0 || part <= 0) return 0;
    long long percent = (part * 100 + total / 2) / total;
    return percent > 100 ? 100 : static_cast<int>(percent);
}
