// Action 5 of the block-protocol receivers (engine types 11, 12) and the
// YMODEM receivers (engine type 19): the session header opens the session,
// then its data arrive in 512-byte parts (checked blocks, or the parts of
// the received or local session file), every fifth part and the last one
// are handed to the record stream's decoder, and the position file's head
// may close the session.
#include "decoding_resets.h"
#include "download_action.h"
#include "dumped_session_letters.h"
#include "output_names.h"
#include "session_decoders.h"
#include "session_file_head.h"
#include "session_store.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int ReceiverIndexOf(DownloadEngine& engine, int index) {
    SessionIndexEntry* entry = IndexEntry(engine, index);
    return entry ? entry->receiverIndex : -1;
}

long EntrySize(const FileEntry& entry) { return std::strtol(entry.sizeText, nullptr, 10); }

int Command(DownloadEngine& engine, int step, int index) {
    StepCommand& c = engine.command;
    if (IsAlmanacEntry(engine, index)) return kStepSkip;
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    if (engine.engineType == kEngineJ22) {
        if (step == 0) {
            StartDownload(engine);
            // Each session file starts its own E-File: ephemerides seen in an
            // earlier download are no repeats here.
            ResetFileDecoding(engine);
            return SendOr(BuildDownloadSentence(c, engine.engineType, engine.fastLink != 0, entry->receiverFileName),
                          kAnswerUnusable);
        }
        SetTextCommand(c, entry->receiverFileName, "", static_cast<int>(EntrySize(*entry)));
        c.length = 100;
        return kStepYmodem;
    }
    const int receiverIndex = ReceiverIndexOf(engine, index);
    if (receiverIndex < 0) return kAnswerBadAction;
    switch (step) {
    case 0:
        StartDownload(engine);
        ResetFileDecoding(engine);
        BuildIndexedSentence(c, "$PBVNS,DWL,", static_cast<unsigned>(receiverIndex));
        return kStepSend;
    case 1:
        SetTextCommand(c, "H", "w", kBlockBytes);
        return kStepSend;
    default:
        switch (engine.download.decodeState) {
        case kDecodeCollecting: {
            const unsigned char next = engine.blocks.NextBlockByte();
            SetBinaryCommand(c, &next, 1, 0, kBlockBytes);
            return kStepSend;
        }
        case kDecodeDone:
            SetTextCommand(c, "E", "", 0);
            return kStepSend;
        default:
            return kStepSkip;
        }
    }
}

// The session named from its 70-byte header: current entry, S text, piece.
int OpenSession(DownloadEngine& engine, const unsigned char* bytes, bool littleEndian, OutputDescriptor* out,
                int index) {
    BlockSessionHeader header;
    int r = DecodeBlockSessionHeader(bytes, kSessionHeaderBytes, littleEndian, header);
    if (r != 0) return r;
    const FileEntry* listed = TableEntry(engine, index);
    if (!listed) return kAnswerBadAction;
    FileEntry entry;
    std::memcpy(&entry, listed, sizeof entry);
    engine.naming.sessionCounter = static_cast<int16_t>(index);
    StartSession(engine, SessionHeaderOf(header), entry);
    MakeCurrentEntry(engine, index, entry);
    FormatSiteInformation(engine);
    ReturnNextPiece(engine, out, index);
    return kAnswerDone;
}

bool AllPartsIn(const DownloadEngine& engine) {
    if (engine.engineType != kEngineJ22 && engine.rawFiles.rawFile == nullptr)
        return engine.blocks.BlocksRead() >= engine.blocks.TotalBlocks();
    return engine.download.fileBlocksRead >= engine.download.fileBlocksTotal;
}

// After the last part: the position file's head, or the end.
void EndOfData(DownloadEngine& engine) {
    engine.download.decodeState = RecordStreamNeedsCHead(engine) ? kDecodeCHead : kDecodeDone;
}

// Decode states 1 and 2: one record of the buffered data, or the C-File
// head. Returns 1 to go on, 8 for a skipped record, or a failure.
int DecodeBuffered(DownloadEngine& engine, OutputDescriptor* out, int index) {
    DownloadState& d = engine.download;
    if (d.decodeState == kDecodeCHead) {
        PrepareCFileHead(engine);
        d.decodeState = kDecodeDone;
        ReturnNextPiece(engine, out, index);
        return kAnswerLoop;
    }
    const bool last = AllPartsIn(engine);
    int r = DecodeRecordStream(engine, last);
    ReturnNextPiece(engine, out, index);
    if (r == kAnswerLoop) {
        if (d.decodeState == kDecodeCollecting && last) EndOfData(engine);
        return kAnswerLoop;
    }
    if (last) EndOfData(engine);
    return RecordResult(r);
}

// Live step 2 in decode state 0: the block just received.
int TakeBlock(DownloadEngine& engine) {
    unsigned char data[kBlockDataBytes];
    int used = 0;
    int r = engine.blocks.AnalyzeBlock(engine.answer, engine.receivedLength, data, sizeof data, used);
    if (r == kAnswerRepeat) return kAnswerLoop;  // NAK follows
    if (r != 0) return r;
    r = AppendRecordStreamData(engine, data, used);
    if (r != 0) return r;
    engine.progress = engine.blocks.Progress();
    if (engine.blocks.decodeState == 1) {
        engine.blocks.decodeState = 0;
        engine.download.decodeState = kDecodeBuffered;
    }
    return kAnswerRepeat;
}

int AnalyzeLive(DownloadEngine& engine, int step, OutputDescriptor* out, int index);

// ---- Session files read in 512-byte parts (YMODEM, local) ------------------

int OpenSessionFile(DownloadEngine& engine, const char* path, OutputDescriptor* out, int index) {
    CloseRawFiles(engine.rawFiles);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return kAnswerTransferFault;
    engine.rawFiles.rawFile = file;
    std::snprintf(engine.rawFiles.rawPath, sizeof engine.rawFiles.rawPath, "%s", path);
    SessionFileHead head;
    BlockSessionHeader header;
    int r = ReadSessionFileHead(engine, file, head);
    if (r == 0) r = DecodeBlockSessionHeader(head.bytes, sizeof head.bytes, head.littleEndian, header);
    if (r != 0) return r;
    if (header.week < 0) return kAnswerAbnormalTime;
    r = OpenSession(engine, head.bytes, head.littleEndian, out, index);
    if (r != 0) return r;
    const int32_t dataBytes = header.length - kSessionHeaderBytes;
    engine.download.fileBlocksRead = 0;
    engine.download.fileBlocksTotal = static_cast<int>((int64_t{dataBytes} + kBlockDataBytes - 1) / kBlockDataBytes);
    engine.download.fileDataLeft = dataBytes;
    engine.currentFileConsumed = kSessionHeaderBytes;
    return kAnswerDone;
}

// One call on an open session file: the next part read, or one record.
// Returns 1 to go on, 0 at the end, 8 or a failure. A `local` file that
// ends before the data its header announced holds no whole session: 21.
int FileStreamStep(DownloadEngine& engine, OutputDescriptor* out, int index, bool local) {
    DownloadState& d = engine.download;
    if (d.decodeState == kDecodeDone) return kAnswerDone;
    if (d.decodeState != kDecodeCollecting) return DecodeBuffered(engine, out, index);
    unsigned char data[kBlockDataBytes];
    std::size_t n = std::fread(data, 1, sizeof data, engine.rawFiles.rawFile);
    const int32_t wanted = d.fileDataLeft < kBlockDataBytes ? d.fileDataLeft : kBlockDataBytes;
    if (local && static_cast<int32_t>(n) < wanted) return kAnswerTransferFault;
    d.fileDataLeft -= static_cast<int32_t>(n) < d.fileDataLeft ? static_cast<int32_t>(n) : d.fileDataLeft;
    if (n == 0) {
        // A received file that ends before the header's length: what is
        // buffered is all.
        d.fileBlocksTotal = d.fileBlocksRead;
        d.decodeState = kDecodeBuffered;
        return kAnswerLoop;
    }
    ++d.fileBlocksRead;
    engine.currentFileConsumed += static_cast<int32_t>(n);
    int r = AppendRecordStreamData(engine, data, static_cast<int>(n));
    if (r != 0) return r;
    if (d.fileBlocksTotal > 0) engine.progress = PercentOf(d.fileBlocksRead, d.fileBlocksTotal);
    if (d.fileBlocksRead % kBlocksPerDecode == 0 || AllPartsIn(engine)) d.decodeState = kDecodeBuffered;
    return kAnswerLoop;
}

// Closes the session file when the result ends its reading; a received
// file is deleted, a local one kept.
int SettleFile(DownloadEngine& engine, int result, bool local) {
    if (result == kAnswerLoop || result == kAnswerSkippedRecord) return result;
    if (local) CloseRawFiles(engine.rawFiles);
    else CloseAndRemoveRawFiles(engine.rawFiles, engine.engineType, engine.localMode);
    return result;
}

int AnalyzeYmodem(DownloadEngine& engine, OutputDescriptor* out, int index) {
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    if (!engine.rawFiles.rawFile || engine.currentFileConsumed < kSessionHeaderBytes) {
        ResetOutputModes(engine.outputs);
        // The caller names the folder the server writes into (by YMODEM the
        // receiver names the file); without it the output directory.
        std::string path(reinterpret_cast<const char*>(engine.answer), static_cast<std::size_t>(engine.receivedLength));
        if (path.empty()) path = engine.outputDir;
        if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
        path += entry->receiverFileName;
        int r = OpenSessionFile(engine, path.c_str(), out, index);
        return r == 0 ? kAnswerLoop : SettleFile(engine, r, false);
    }
    int r = FileStreamStep(engine, out, index, false);
    if (r == kAnswerLoop && engine.download.decodeState == kDecodeDone) r = kAnswerDone;
    if (out) out->bytesConsumed = engine.currentFileConsumed;
    return SettleFile(engine, r, false);
}

int AnalyzeLive(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    if (step == 0) {
        if (IsAlmanacEntry(engine, index)) return ReturnAlmanacPiece(engine, out, index);
        if (engine.engineType == kEngineJ22) return kAnswerDone;
        if (!HasAck(reinterpret_cast<const char*>(engine.answer))) return kAnswerTransferFault;
        engine.blocks.Reset();
        return kAnswerDone;
    }
    if (engine.engineType == kEngineJ22) return AnalyzeYmodem(engine, out, index);
    if (step == 1) {
        ResetOutputModes(engine.outputs);
        int r = CheckFirstBlock(engine.answer, engine.receivedLength);
        if (r != 0) return r;
        r = OpenSession(engine, engine.answer + 1, false, out, index);
        if (r != 0) return r;
        engine.blocks.SetSessionLength(engine.naming.header.sizeWords * 2);
        return kAnswerDone;
    }
    switch (engine.download.decodeState) {
    case kDecodeCollecting: return TakeBlock(engine);
    case kDecodeDone: return kAnswerDone;
    default: {
        int r = DecodeBuffered(engine, out, index);
        return r == kAnswerLoop ? kAnswerRepeat : r;
    }
    }
}

int AnalyzeLocal(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    if (IsAlmanacEntry(engine, index)) return ReturnAlmanacPiece(engine, out, index);
    const FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    if (step == 0) {
        StartDownload(engine);
        ResetFileDecoding(engine);
        ResetOutputModes(engine.outputs);
        GiveDumpedSessionLetters(engine);
        int r = OpenSessionFile(engine, entry->receiverFileName, out, index);
        if (r != 0) CloseRawFiles(engine.rawFiles);
        return r;
    }
    if (!engine.rawFiles.rawFile) return kAnswerTransferFault;
    int r = FileStreamStep(engine, out, index, true);
    if (r == kAnswerLoop && engine.download.decodeState == kDecodeDone) r = kAnswerDone;
    return SettleFile(engine, r, true);
}

}  // namespace

const DownloadFamily kBlockStreamDownload = {Command, AnalyzeLive, AnalyzeLocal};
