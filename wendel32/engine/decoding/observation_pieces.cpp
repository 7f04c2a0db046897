/*
 * Joins the bit-packed and position decoders to the engine's state and output slots. An epoch
 * takes its observation kind and block count from the B-File header, is decoded into
 * engine.observations, and is copied to engine.bFile before the B piece is emitted. Position lines
 * are formatted directly in the engine's B/C buffer and then announced as the C output. The header
 * values have to be settled before an epoch is decoded, which is why file epochs go through
 * AdjustObservationKind first.
 */
#include "observation_pieces.h"

#include "bit_packed_records.h"
#include "download_engine.h"
#include "output_pieces.h"
#include "receiver_identification.h"
#include "session_decoders.h"

#include <cstring>

namespace {

// Built afresh for each call, so a kind or block count just written by AdjustObservationKind
// reaches the next length check or decode.
BitPackedSession SessionOf(const DownloadEngine& engine) {
    BitPackedSession session;
    session.engineType = engine.engineType;
    session.firmwareClass = engine.identity.firmwareClass;
    session.blockCount = engine.bFile.header.blockCount;
    session.obsKind = engine.bFile.header.obsKind;
    return session;
}

PieceText BcPiece(DownloadEngine& engine) {
    PieceText piece{reinterpret_cast<char*>(engine.outputs.bc), kBcBufferCapacity};
    return piece;
}

// A decoded set of position lines becomes the pending C piece.
int ServePositionLines(DownloadEngine& engine, int result, const PieceText& piece) {
    // A failure is passed on unchanged. Success without text returns 0 but leaves the slot's name
    // and length alone, so no empty piece is announced.
    if (result != 0 || piece.length == 0) return result;
    engine.outputNames[kOutputB][0] = 'C';
    BeginOutputPiece(engine.outputs, kOutputB);
    engine.outputs.length[kOutputB] = int16_t(piece.length);
    return 0;
}

// Tells the first-form position decoder whether the record comes from a memory-read receiver,
// whose records carry delta records.
bool IsMemoryReadEngine(int engineType) { return engineType >= 1 && engineType <= 10; }

}  // namespace

int BitPackedEpochWords(DownloadEngine& engine, int recordType, const unsigned char* record, std::size_t size,
                        int& words) {
    return BitPackedRecordWords(recordType, SessionOf(engine), record, size, words);
}

int AdjustObservationKind(DownloadEngine& engine, int recordState) {
    const int result =
        AdjustSessionObservationKind(engine.engineType, recordState, engine.naming.dataMode, engine.identity);
    // On failure the B-File header keeps its previous kind and block count.
    if (result != 0) return result;
    engine.bFile.header.obsKind = int16_t(engine.identity.observationKind);
    engine.bFile.header.blockCount = int8_t(engine.identity.blockCount);
    return 0;
}

int DecodeBitPackedEpoch(DownloadEngine& engine, int recordType, const unsigned char* record, std::size_t size) {
    ObservationDecoding& decoding = engine.observations;
    // The epoch record carries over from record to record (its site comes
    // from the session header).
    decoding.epoch.record = engine.bFile.epoch;
    const int result = DecodeBitPackedRecord(recordType, SessionOf(engine), decoding, record, size);
    // Until here only the working copy in engine.observations has changed. A failed record
    // therefore leaves the last good epoch in engine.bFile, and the next call starts from that
    // epoch again.
    if (result != 0) return result;
    engine.bFile.epoch = decoding.epoch.record;
    std::memcpy(engine.bFile.satellites, decoding.epoch.satellites, sizeof decoding.epoch.satellites);
    EmitBFilePiece(engine);
    return 0;
}

int DecodeStreamPositionPiece(DownloadEngine& engine, const unsigned char* record) {
    PieceText piece = BcPiece(engine);
    // ServePositionLines takes the piece by reference. It sees the length the decoder writes,
    // although both are arguments of the same call; a copy could be made before the decoder has
    // run.
    return ServePositionLines(engine, DecodeStreamPositionRecord(engine.observations.positions, record, piece), piece);
}

int DecodePositionFirstFormPiece(DownloadEngine& engine, const unsigned char* record, std::size_t size) {
    PieceText piece = BcPiece(engine);
    const int result = DecodePositionFirstForm(engine.observations.positions, engine.engineType,
                                               IsMemoryReadEngine(engine.engineType), record, size, piece);
    return ServePositionLines(engine, result, piece);
}

int DecodePositionSecondFormPiece(DownloadEngine& engine, const unsigned char* record, std::size_t size) {
    PieceText piece = BcPiece(engine);
    return ServePositionLines(engine, DecodePositionSecondForm(engine.observations.positions, record, size, piece),
                              piece);
}

int DecodeFileEpochPiece(DownloadEngine& engine, const unsigned char* record, std::size_t size) {
    constexpr int kFileEpochType = 9;  // the bit-packed layout of their epochs
    NameFirstOutput(engine, 'B');
    int r = AdjustObservationKind(engine, kFileEpochType);
    return r != 0 ? r : DecodeBitPackedEpoch(engine, kFileEpochType, record, size);
}

int DecodeFilePositionPiece(DownloadEngine& engine, bool secondForm, const unsigned char* record, std::size_t size) {
    // The slot is named before decoding, so the name changes even when the record fails or gives
    // no line.
    NameFirstOutput(engine, 'C');
    return secondForm ? DecodePositionSecondFormPiece(engine, record, size)
                      : DecodePositionFirstFormPiece(engine, record, size);
}

bool PositionFileWritten(const DownloadEngine& engine) { return engine.observations.positions.headerWritten; }

// ---- The download action's plug-in points of the position file -----------

void PrepareCFileHead(DownloadEngine& engine) {
    PieceText piece = BcPiece(engine);
    // Without a header to format, neither the output slot nor the resend request is touched.
    if (!FormatPositionHeader(engine.observations.positions, piece)) return;
    engine.outputs.length[kOutputB] = int16_t(piece.length);
    engine.outputNames[kOutputB][0] = 'C';
    RequestHeaderResend(engine.outputs, kResendPositionHeader);
}
