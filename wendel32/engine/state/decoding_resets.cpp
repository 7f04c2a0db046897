/*
 * Puts the decoding state back to its start at two levels, a new session and a new output file,
 * with one reset per receiver family at each level. Both levels run the resets of all families
 * whatever the engine type; only the header identity depends on it. Engine type, identification
 * and naming header must be set before a session reset, which reads them.
 */
#include "decoding_resets.h"

#include "bfile_header_identity.h"
#include "download_engine.h"
#include "engine_types.h"

#include <cstring>

// Overwrites the epoch's site name and, for some engine types, the B-File header texts. Callers
// with their own values for these must write them afterwards, as ApplySessionInformation does.
void ResetSessionDecoding(DownloadEngine& engine) {
    engine.naming.dHeaderWritten = false;
    ResetMemoryRecordSession(engine);
    ResetRecordStreamSession(engine);
    ResetSessionFileDecoding(engine);
    ResetPositionSession(engine);
}

void ResetFileDecoding(DownloadEngine& engine) {
    engine.bFile.headerSent = false;
    ResetMemoryRecordFile(engine);
    ResetRecordStreamFile(engine);
    ResetSessionFileFile(engine);
    ResetPositionFile(engine);
}

void ResetMemoryRecordSession(DownloadEngine& engine) {
    MemoryRecordState& s = engine.memoryRecords;
    ClearMemoryRecordQueue(s);
    s.satelliteCounter = 0;
    s.satellitesDecoded = false;
    std::memset(s.gpsStored, 0, sizeof s.gpsStored);
    std::memset(s.gpsIodc, 0, sizeof s.gpsIodc);
    s.ephemerisWeek = -1;
    s.previousEventTime = 0.0;
    // The session's data carry no B-File header: the identification's.
    if (IsMemoryReadEngine(engine.engineType)) FillBFileHeaderIdentity(engine);
}

// Only the queue is emptied here; the marks of ephemerides already stored and their week last
// until the next session reset.
void ResetMemoryRecordFile(DownloadEngine& engine) { ClearMemoryRecordQueue(engine.memoryRecords); }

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
    // The framing is handed the stream, so the stream is reset first.
    s.framing.Start(s.stream, IsBlockEngine(engine.engineType), engine.naming.dataMode);
    // For other engine types the header is left untouched here; the memory-read ones were served
    // in ResetMemoryRecordSession.
    if (IsBlockEngine(engine.engineType) || engine.engineType == kEngineJ22) FillBFileHeaderIdentity(engine);
}

// The repeat marks of this family are cleared per file, unlike those of the memory-read and tagged
// streams, which are cleared per session.
void ResetRecordStreamFile(DownloadEngine& engine) {
    StreamDecodingState& state = engine.recordStream.state;
    std::memset(state.gpsStored, 0, sizeof state.gpsStored);
    std::memset(state.gpsIodc, 0, sizeof state.gpsIodc);
    std::memset(state.glonassStored, 0, sizeof state.glonassStored);
    std::memset(state.glonassTb, 0, sizeof state.glonassTb);
    // The week goes back to none together with the ephemerides it belongs to.
    state.ephemerisWeek = -1;
    state.lastEpochGpsRanges = false;
}

void ResetSessionFileDecoding(DownloadEngine& engine) {
    TaggedStreamState& s = engine.taggedStream;
    std::memset(s.gpsStored, 0, sizeof s.gpsStored);
    std::memset(s.gpsIodc, 0, sizeof s.gpsIodc);
    s.ephemerisWeek = -1;
    s.previousEventTime = 0.0;
}

void ResetSessionFileFile(DownloadEngine& engine) {
    TaggedStreamState& s = engine.taggedStream;
    s.feeding = false;
    s.fromImage = false;
    s.chain.reset();
    ResetHandheldFile(engine);
}

// Replaces the whole state with a default one, so a field added to it is reset without a change
// here.
void ResetHandheldFile(DownloadEngine& engine) { engine.handheld = HandheldFileState(); }

void ResetPositionSession(DownloadEngine& engine) { ResetSessionObservations(engine.observations); }

void ResetPositionFile(DownloadEngine& engine) {
    PositionFileState& positions = engine.observations.positions;
    positions.headerWritten = false;
    positions.differentialSeen = false;
}
