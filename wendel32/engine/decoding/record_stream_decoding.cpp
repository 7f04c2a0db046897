// The record stream plug-in of the download action: block data in, one
// record per call out (what the engine keeps for the stream:
// block_record_stream.h; its resets: decoding_resets.h).
#include "block_record_stream.h"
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
