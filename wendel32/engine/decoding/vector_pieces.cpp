/*
 * Turns OBEN, CFHD and CBEN record bodies into output pieces for the O and T files. Each file
 * begins with a header that may still change while records arrive, so its working copy stays in
 * engine.vectorFiles. The first piece of a file carries that copy as it stands, later pieces carry
 * records alone, and the two re-send functions finally put the kept copy over the file's
 * beginning. The open-mode cell of the output slot decides which case applies.
 */
#include "vector_pieces.h"

#include "download_engine.h"
#include "session_decoders.h"
#include "t_file.h"

#include <cstring>

namespace {

// A file of the download is written once its first piece has gone out: its
// open-mode cell then leaves "create" (the re-send sets it back).
bool Written(const DownloadEngine& engine, OutputSlot slot) { return engine.outputs.mode[slot] != kOpenCreate; }

// Re-sends `bytes` (the header's first length) over the beginning of the
// open file of `slot`.
void Resend(DownloadEngine& engine, OutputSlot slot, HeaderResend which, const unsigned char* bytes, int length) {
    SessionOutputs& o = engine.outputs;
    std::memcpy(OutputBuffer(o, slot), bytes, static_cast<std::size_t>(length));
    o.length[slot] = static_cast<int16_t>(length);
    RequestHeaderResend(o, which);
}

}  // namespace

int DecodeObenRecord(DownloadEngine& engine, const unsigned char* body, int length) {
    if (!body || length < kObenBodyBytes) return kAnswerUnsupportedData;
    unsigned char converted[kObenBodyBytes];
    // The conversion works in place, so it gets a local copy and the caller's bytes stay as
    // received.
    std::memcpy(converted, body, sizeof converted);
    ConvertObenBody(converted);
    SessionOutputs& o = engine.outputs;
    unsigned char* header = engine.vectorFiles.vectorHeader;
    if (!Written(engine, kOutputO)) {
        const BFileHeader& b = engine.bFile.header;
        // One byte longer than the header field and zeroed, so a field filled to its full width
        // still ends in a terminator.
        char receiverType[sizeof b.receiverType + 1] = {};
        char navigation[sizeof b.navVersion + 1] = {};
        std::memcpy(receiverType, b.receiverType, sizeof b.receiverType);
        std::memcpy(navigation, b.navVersion, sizeof b.navVersion);
        BuildVectorFileHeader(receiverType, navigation, engine.outputNames[kOutputO][5], header);
        SetOutputPiece(o, kOutputO, header, kVectorHeaderBytes);
    }
    // A body without a vector is no failure; if the file was still unwritten, the header alone is
    // the piece.
    if (!ObenCarriesVector(converted)) return kAnswerDone;
    // `header` points at the kept copy, the same bytes that ResendVectorHeader sends at the end.
    CountVectorRecord(converted, header);
    unsigned char record[kVectorRecordBytes];
    BuildVectorRecord(converted, record);
    AppendOutput(o, kOutputO, record, kVectorRecordBytes);
    return kAnswerDone;
}

int DecodeCfhdRecord(DownloadEngine& engine, const unsigned char* body, int length) {
    // The head is rebuilt even when the T file is already written; it then reaches the file only
    // through ResendTHead.
    BuildTFileHead(body, length > 0 ? static_cast<std::size_t>(length) : 0, engine.vectorFiles.tHead);
    if (!Written(engine, kOutputT)) SetOutputPiece(engine.outputs, kOutputT, engine.vectorFiles.tHead, kTHeadBytes);
    return kAnswerDone;
}

int DecodeCbenRecord(DownloadEngine& engine, const unsigned char* body, int length) {
    unsigned char record[kTRecordBytes];
    DecodeTRecord(body, length > 0 ? static_cast<std::size_t>(length) : 0, record);
    SessionOutputs& o = engine.outputs;
    if (!Written(engine, kOutputT)) {
        // The zero head holds the place of the real one, so that records start at their final
        // offset.
        std::memset(engine.vectorFiles.tHead, 0, kTHeadBytes);
        SetOutputPiece(o, kOutputT, engine.vectorFiles.tHead, kTHeadBytes);
    }
    AppendOutput(o, kOutputT, record, kTRecordBytes);
    return kAnswerDone;
}

bool ResendVectorHeader(DownloadEngine& engine) {
    // With no piece written there is no file beginning to replace, and the caller learns that
    // nothing was queued.
    if (!Written(engine, kOutputO)) return false;
    Resend(engine, kOutputO, kResendVectorHeader, engine.vectorFiles.vectorHeader, kVectorHeaderBytes);
    return true;
}

bool ResendTHead(DownloadEngine& engine) {
    if (!Written(engine, kOutputT)) return false;
    Resend(engine, kOutputT, kResendTHead, engine.vectorFiles.tHead, kTHeadBytes);
    return true;
}
