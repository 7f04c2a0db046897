// The record stream plug-in of the download action: block data in, one
// record per call out, and the session and file resets.
#include "block_record_stream.h"

#include "action_machine.h"
#include "bfile_header_identity.h"
#include "download_engine.h"
#include "observation_pieces.h"
#include "session_decoders.h"

#include <cstring>

int AppendRecordStreamData(DownloadEngine& engine, const unsigned char* data, int length) {
    return engine.recordStream.stream.Append(data, length) ? kAnswerDone : kAnswerTransferFault;
}

int DecodeRecordStream(DownloadEngine& engine, bool lastBlockIn) {
    BlockRecordStream& s = engine.recordStream;
    s.decoder.engine = &engine;
    int result = s.stream.Next(s.framing, lastBlockIn);
    if (s.stream.Exhausted()) engine.download.decodeState = kDecodeCollecting;
    return result;
}

bool RecordStreamNeedsCHead(DownloadEngine& engine) {
    const StreamDecodingState& state = engine.recordStream.state;
    return (engine.naming.dataMode == 2 || PositionFileWritten(engine)) && !state.positionResendSuppressed;
}

void ResetRecordStreamSession(DownloadEngine& engine) {
    BlockRecordStream& s = engine.recordStream;
    StreamDecodingState& state = s.state;
    state.ephemerisCount = 0;
    state.gpsEphemerisDecoded = false;
    state.lastEphemeris = DayReference();
    state.ephemerisWeek = -1;
    state.previousEventTime = 0;
    state.littleEndian = engine.engineType == kEngineJ22;
    state.positionResendSuppressed = false;
    // The epochs carry no site: the session's.
    std::memcpy(engine.bFile.epoch.siteName, engine.naming.header.site, sizeof engine.bFile.epoch.siteName);
    // A block-protocol session's first record is preceded by its data mode.
    s.stream.Reset(1);
    s.framing.Start(s.stream, IsBlockEngine(engine.engineType), engine.naming.dataMode);
    if (IsBlockEngine(engine.engineType) || engine.engineType == kEngineJ22) FillBFileHeaderIdentity(engine);
}

void ResetRecordStreamFile(DownloadEngine& engine) {
    StreamDecodingState& state = engine.recordStream.state;
    std::memset(state.gpsStored, 0, sizeof state.gpsStored);
    std::memset(state.gpsIodc, 0, sizeof state.gpsIodc);
    std::memset(state.glonassStored, 0, sizeof state.glonassStored);
    std::memset(state.glonassTb, 0, sizeof state.glonassTb);
    state.ephemerisWeek = -1;
    state.lastEpochGpsRanges = false;
}
