/*
 * Drives the loaded engine directly with a session header and a record stream, and writes what it
 * produces into a folder. The receiver is identified first, then the decoder's state is reset and
 * the session started, and after that each group is appended and decoded until the engine stops
 * reporting buffered data. The engine holds its output as pending pieces, so each producing step
 * is followed by a fetch and write. The clock scopes pass their values to plain hook functions
 * through two file-level variables.
 */
#include "stream_decode_run.h"

#include "block_transfer.h"
#include "download_engine.h"
#include "glonass_dates.h"
#include "loaded_engine.h"
#include "output_names.h"
#include "output_pieces.h"
#include "position_file.h"
#include "receiver_identification.h"
#include "session_decoders.h"
#include "step_runner.h"

#include <algorithm>
#include <cstring>

namespace {

// The length starts at -1, so a descriptor the engine leaves untouched counts as no output, as
// does length 0. A name is noted for each piece, so a file written in several pieces appears
// several times.
void WritePending(DownloadEngine& engine, const std::string& dir, StreamDecodeRun& run) {
    OutputDescriptor out;
    std::memset(&out, 0, sizeof out);
    out.length = -1;
    NextOutputChunk(engine, out, 0);
    if (out.length <= 0) return;
    WriteOutputPiece(dir, out);
    run.names.push_back(out.name);
}

// Names that share a slot differ in their first letter, so B and C names both come from slot 0. An
// empty slot stays empty.
std::string Slot(const DownloadEngine& engine, int slot, char letter) {
    std::string name(engine.outputNames[slot]);
    if (!name.empty()) name[0] = letter;
    return name;
}

int fixedYear = 0;
int FixedYear() { return fixedYear; }

std::time_t fixedHeaderTime = 0;
std::time_t FixedHeaderTime() { return fixedHeaderTime; }

}  // namespace

void IdentifyReceiver(DownloadEngine& engine, const ReceiverTruth& truth) {
    std::string rid = RidAnswer(truth);
    // The answer is padded and shifted in place: room behind it.
    std::vector<unsigned char> answer(rid.begin(), rid.end());
    answer.resize(rid.size() + 64, 0);
    int type = 0;
    // The length passed leaves out the 64 spare bytes.
    AnalyzeRidAnswer(answer.data(), static_cast<int>(rid.size()), '$', type, engine.identity);
}

PcClockYearScope::PcClockYearScope(int year) {
    fixedYear = year;
    SetPcClockYearForTests(FixedYear);
}

// Clears the hook instead of restoring an earlier one, so two of these scopes must not overlap.
PcClockYearScope::~PcClockYearScope() { SetPcClockYearForTests(nullptr); }

PositionHeaderClockScope::PositionHeaderClockScope(std::time_t when) {
    fixedHeaderTime = when;
    SetPositionHeaderClockForTests(FixedHeaderTime);
}

PositionHeaderClockScope::~PositionHeaderClockScope() { SetPositionHeaderClockForTests(nullptr); }

StreamDecodeRun DecodeStreamSession(int hostType, const ReceiverTruth& truth, const Bytes& header,
                                    const Bytes& stream, std::size_t groupSize, const std::string& dir) {
    StreamDecodeRun run;
    LoadedEngine loaded;
    SetReceiverType(hostType);
    DownloadEngine& engine = *TheEngine();
    IdentifyReceiver(engine, truth);

    const bool littleEndian = hostType == 18;
    BlockSessionHeader decoded;
    if (DecodeBlockSessionHeader(header.data(), header.size(), littleEndian, decoded) != 0) {
        run.failures.push_back(kAnswerTransferFault);
        return run;
    }
    ResetFileDecoding(engine);
    ResetOutputModes(engine.outputs);
    ClearPendingOutputs(engine.outputs);
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    StartSession(engine, SessionHeaderOf(decoded), entry);
    // The session as the list left it: entry 0 of one, made current.
    engine.currentEntry = entry;
    engine.fileCount = 1;
    FormatSiteInformation(engine);
    // Must come before the loop, whose first pass clears the pending outputs and would drop the
    // site text.
    WritePending(engine, dir, run);
    run.bName = Slot(engine, 0, 'B');
    run.cName = Slot(engine, 0, 'C');
    run.eName = Slot(engine, 1, 'E');
    run.sName = Slot(engine, 2, 'S');
    run.dName = Slot(engine, 3, 'D');
    run.pName = Slot(engine, 7, 'P');

    for (std::size_t at = 0; at < stream.size(); at += groupSize) {
        // With 1000 bytes and groups of 400 the pieces are 400, 400 and 200, and `last` is set for
        // the third. A group size of 0 would not advance.
        const std::size_t n = std::min(groupSize, stream.size() - at);
        const bool last = at + n >= stream.size();
        if (AppendRecordStreamData(engine, stream.data() + at, static_cast<int>(n)) != 0) {
            run.failures.push_back(kAnswerTransferFault);
            return run;
        }
        // Set by hand to enter the loop; the decoder ends it by changing the state. A result other
        // than kAnswerLoop is noted but does not stop the decoding, and the guard bounds a state
        // that does not change.
        engine.download.decodeState = kDecodeBuffered;
        for (int guard = 0; engine.download.decodeState == kDecodeBuffered && guard < 1000000; ++guard) {
            ClearPendingOutputs(engine.outputs);
            int r = DecodeRecordStream(engine, last);
            if (r != kAnswerLoop) run.failures.push_back(r);
            WritePending(engine, dir, run);
        }
    }
    if (RecordStreamNeedsCHead(engine)) {
        ClearPendingOutputs(engine.outputs);
        PrepareCFileHead(engine);
        WritePending(engine, dir, run);
    }
    return run;
}
