// Action 11, raw memory dump: the whole memory of a memory-read receiver
// into "ramdump.hos", one block-protocol session into "%u.gxx" (the
// identification copy, the session header as received, then the blocks'
// data parts), or one receiver file of the file-system and YMODEM receivers
// received unchanged by the transport server. The pieces go to the caller
// through the OutputDescriptor: the first creates the file, later ones
// append.
#include "action_machine.h"
#include "file_info.h"
#include "file_table.h"
#include "memory_dump.h"
#include "text_answers.h"
#include "text_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDumpHeaderPieceBytes = kIdentificationCopyBytes + kSessionHeaderBytes;

// kEngineNanoJ has no dump: with 0 steps, the range checks in Command and Analyze refuse step 0 as
// well.
int Steps(DownloadEngine& engine, int, int, int& steps) {
    const int type = engine.engineType;
    if (type <= kEngineQXxviii) steps = 3;
    else if (type == kEngineNanoJ) steps = 0;
    else steps = 2;
    return kAnswerDone;
}

MemoryLayout Layout(const DownloadEngine& engine) { return MemoryLayoutOf(engine.identity.memoryLayout); }

int ReceiverIndexOf(DownloadEngine& engine, int index) {
    SessionIndexEntry* entry = IndexEntry(engine, index);
    return entry ? entry->receiverIndex : -1;
}

// The receiver file that a file-system dump copies: the entry's measurement
// file, else the entry's own name; `bytes` its size, `share` the progress
// share of it in percent.
const char* DumpedFile(DownloadEngine& engine, int index, int& bytes, int& share) {
    // The caller must have checked that the entry exists, as it is dereferenced without a test
    // when no measurement file is named.
    const FileEntry* entry = TableEntry(engine, index);
    const SubFileEntry* sub = SubFileAt(engine, index);
    share = 100;
    if (sub && sub->measurementName[0] != '\0') {
        bytes = sub->measurementSize;
        // With 300 bytes of measurements in a total of 400 the share is 75. The product is formed
        // in 64 bits because size times 100 passes the 32-bit signed range above about 21 million
        // bytes.
        if (sub->totalSize > 0)
            share = static_cast<int>(int64_t{sub->measurementSize} * 100 / static_cast<int64_t>(sub->totalSize));
        return sub->measurementName;
    }
    bytes = sub && sub->totalSize > 0 ? static_cast<int>(sub->totalSize) : std::atoi(entry->sizeText);
    return entry->receiverFileName;
}

int MemoryReadCommand(DownloadEngine& engine, int step) {
    StepCommand& c = engine.command;
    MemoryDumpState& dump = engine.dump;
    // Nothing is sent at step 0, but its analysis still returns the file header as the first
    // piece.
    if (step == 0) {
        dump.wordAddress = 0;
        dump.requests = 0;
        engine.progress = 0.0;
        return kStepSkip;
    }
    // Command and analysis both derive the request size from wordAddress, which moves on only
    // after a piece has been handed over, so they agree on the length. A size of 0 words ends the
    // dump.
    const int words = DumpRequestWords(dump.wordAddress, Layout(engine));
    if (words == 0) return kStepSkip;
    if (step == 1) {
        SetBinaryCommand(c, &kMemoryReadByte, 1, kMemoryReadByte, 1);
        return kStepSend;
    }
    unsigned char request[kReadRequestBytes];
    BuildReadRequest(dump.wordAddress, static_cast<uint16_t>(words), request);
    // The request's first byte is left out; step 1 has sent kMemoryReadByte by itself. Two bytes
    // are expected per word.
    SetBinaryCommand(c, request + 1, kReadParameterBytes, 0, words * 2);
    return kStepSend;
}

int BlockCommand(DownloadEngine& engine, int step, int index) {
    StepCommand& c = engine.command;
    if (step == 0) {
        int receiverIndex = ReceiverIndexOf(engine, index);
        if (receiverIndex < 0) return kAnswerBadAction;
        BuildIndexedSentence(c, "$PBVNS,DWL,", static_cast<unsigned>(receiverIndex));
        return kStepSend;
    }
    if (step == 1) {
        SetTextCommand(c, "H", "w", kBlockBytes);
        return kStepSend;
    }
    // AnalyzeBlock sets decodeState to -1 once the last blocks have been handed over; the transfer
    // is then closed with "E", for which no answer bytes are expected.
    if (engine.blocks.decodeState < 0) {
        SetTextCommand(c, "E", "", 0);
        return kStepSend;
    }
    unsigned char next = engine.blocks.NextBlockByte();
    SetBinaryCommand(c, &next, 1, 0, kBlockBytes);
    return kStepSend;
}

int FileCommand(DownloadEngine& engine, int step, int index) {
    StepCommand& c = engine.command;
    FileEntry* entry = TableEntry(engine, index);
    if (!entry) return kAnswerBadAction;
    if (engine.engineType == kEngineJ22) {
        if (step == 0) {
            std::memcpy(&engine.currentEntry, entry, sizeof *entry);
            return SendOr(BuildDownloadSentence(c, engine.engineType, engine.fastLink != 0, entry->receiverFileName),
                          kAnswerUnusable);
        }
        SetTextCommand(c, entry->receiverFileName, "", entry->sizeText[0] ? std::atoi(entry->sizeText) : -1);
        // In the two file transfers c.length carries the progress share in percent; a J22 file
        // makes up the whole transfer, hence 100.
        c.length = 100;
        return kStepYmodem;
    }
    int bytes = 0, share = 100;
    const char* name = DumpedFile(engine, index, bytes, share);
    if (step == 0)
        return SendOr(BuildDownloadSentence(c, engine.engineType, engine.fastLink != 0, name), kAnswerUnusable);
    if (!SentenceFieldSafe(name)) return kAnswerUnusable;
    SetTextCommand(c, name, "", bytes);
    c.length = share;
    return kStepXmodem;
}

int Command(DownloadEngine& engine, int step, const void*, int index) {
    const int type = engine.engineType;
    // fileCount leaves out the pseudo entries, of which a list has at most two. With 5 receiver
    // entries, indices 5 and 6 are therefore let through and 7 is refused.
    if (index < 0 || index > engine.fileCount + 1) return kAnswerBadAction;
    int steps = 0;
    Steps(engine, index, 0, steps);
    if (step < 0 || step >= steps) return kAnswerBadAction;
    if (IsMemoryReadEngine(type)) return MemoryReadCommand(engine, step);
    if (IsBlockEngine(type)) return BlockCommand(engine, step, index);
    return FileCommand(engine, step, index);
}

// Hands `length` bytes at `data` to the caller as the dump's next piece.
void ReturnPiece(DownloadEngine& engine, OutputDescriptor* out, const unsigned char* data, int length) {
    MemoryDumpState& dump = engine.dump;
    // firstPiece is cleared only when a descriptor was filled, so a null "out" does not use up the
    // creating piece.
    if (!out) return;
    std::snprintf(out->name, sizeof out->name, "%s", dump.name);
    // Just the pointer is passed on, so the caller has to write the bytes before a later step
    // reuses the engine's buffer.
    out->data = reinterpret_cast<const char*>(data);
    out->length = static_cast<int16_t>(length);
    out->openMode = static_cast<int16_t>(dump.firstPiece ? kOpenCreate : kOpenAppend);
    dump.firstPiece = false;
}

int AnalyzeMemoryRead(DownloadEngine& engine, int step, OutputDescriptor* out) {
    MemoryDumpState& dump = engine.dump;
    const MemoryLayout layout = Layout(engine);
    if (step == 0) {
        BuildMemoryDumpHeader(engine.identity, dump.header);
        std::strcpy(dump.name, kMemoryDumpName);
        dump.firstPiece = true;
        ReturnPiece(engine, out, dump.header, kMemoryImageHeaderBytes);
        return kAnswerDone;
    }
    const int words = DumpRequestWords(dump.wordAddress, layout);
    if (words == 0) return kAnswerDone;
    if (step == 1) return kAnswerLoop;
    // A short or long answer leaves wordAddress unchanged and hands nothing over, so the file gets
    // no partial piece.
    if (engine.receivedLength != words * 2) return kAnswerTransferFault;
    ReturnPiece(engine, out, engine.answer, engine.receivedLength);
    ++dump.requests;
    // Each request counts as a full one, even a shorter last one, which can take the figure past
    // 100; it is capped below. The floating-point factors come first, so the product isn't
    // computed in integers.
    double percent = layout.memorySize > 0
                         ? kDumpRequestWords * 2.0 * 100.0 * dump.requests / static_cast<double>(layout.memorySize)
                         : 100.0;
    engine.progress = percent < 100.0 ? percent : 100.0;
    dump.wordAddress += static_cast<uint32_t>(words);
    // Looks at the address just advanced, so the dump ends with its last piece and needs no empty
    // request.
    return DumpRequestWords(dump.wordAddress, layout) > 0 ? kAnswerLoop : kAnswerDone;
}

// The data area of the receive buffer, where a block dump gathers its
// blocks' data parts between pieces.
unsigned char* GatherArea(DownloadEngine& engine) { return engine.receive + kReceiveDataAreaStart; }

int AnalyzeBlock(DownloadEngine& engine, int step, int index, OutputDescriptor* out) {
    MemoryDumpState& dump = engine.dump;
    BlockTransfer& blocks = engine.blocks;
    if (step == 0) {
        if (!HasAck(reinterpret_cast<const char*>(engine.answer))) return kAnswerTransferFault;
        blocks.Reset();
        engine.progress = 0.0;
        return kAnswerDone;
    }
    if (step == 1) {
        // A dump reports any bad first block as a transfer fault.
        if (CheckFirstBlock(engine.answer, engine.receivedLength) != 0) return kAnswerTransferFault;
        // The session header stays as received; only its length is read,
        // for the number of blocks.
        const unsigned char* header = engine.answer + 1;
        // Big-endian: bytes 00 01 02 03 give 66051. The top byte is widened to unsigned first,
        // since shifting an int left by 24 could run into the sign bit.
        int32_t length = static_cast<int32_t>(static_cast<uint32_t>(header[0]) << 24 | header[1] << 16 |
                                              header[2] << 8 | header[3]);
        blocks.Reset(length);
        unsigned char* piece = GatherArea(engine);
        std::memcpy(piece, engine.identity.copy, kIdentificationCopyBytes);
        std::memcpy(piece + kIdentificationCopyBytes, header, kSessionHeaderBytes);
        std::snprintf(dump.name, sizeof dump.name, "%u.gxx", static_cast<unsigned>(ReceiverIndexOf(engine, index)));
        dump.firstPiece = true;
        // In a block dump this field counts the bytes gathered in the data area, not requests; it
        // starts at 0 because the header piece is handed over separately.
        dump.requests = 0;
        ReturnPiece(engine, out, piece, kDumpHeaderPieceBytes);
        return kAnswerDone;
    }
    // The header piece has been written; the area gathers data parts now.
    int& used = dump.requests;
    int r = blocks.AnalyzeBlock(engine.answer, engine.receivedLength, GatherArea(engine), kReceiveDataCapacity, used);
    if (r == kAnswerChecksum) r = blocks.KeepFailedBlock(engine.answer, engine.receivedLength, GatherArea(engine),
                                                         kReceiveDataCapacity, used);
    if (r != kAnswerDone) return r;
    engine.progress = blocks.Progress();
    // decodeState 1 means the area is due to be written. Afterwards gathering restarts at 0, and
    // the state becomes -1 when all blocks are read, which makes BlockCommand send "E".
    if (blocks.decodeState == 1) {
        ReturnPiece(engine, out, GatherArea(engine), used);
        used = 0;
        blocks.decodeState = blocks.BlocksRead() >= blocks.TotalBlocks() ? -1 : 0;
    }
    // Also returned after the last piece, since the closing "E" is still to be sent from this
    // step.
    return kAnswerRepeat;
}

int Analyze(DownloadEngine& engine, int step, void* out, int index, int localMode) {
    const int type = engine.engineType;
    int steps = 0;
    Steps(engine, index, localMode, steps);
    if (step < 0 || step >= steps || index < 0 || index > engine.fileCount + 1) return kAnswerBadAction;
    OutputDescriptor* piece = static_cast<OutputDescriptor*>(out);
    // Cleared at the outset so that a step without a piece doesn't show the caller an earlier one.
    if (piece) ClearOutputDescriptor(*piece);
    if (IsMemoryReadEngine(type)) return AnalyzeMemoryRead(engine, step, piece);
    if (IsBlockEngine(type)) return AnalyzeBlock(engine, step, index, piece);
    // At step 1 the transport has already received the file, so there is no answer to examine;
    // J22's answers aren't examined at step 0 either.
    if (type == kEngineJ22 || step == 1) return kAnswerDone;
    const char* answer = reinterpret_cast<const char*>(engine.answer);
    bool ack = type == kEngineRov250 ? HasHandheldAck(answer) : HasAck(answer);
    return ack ? kAnswerDone : kAnswerTransferFault;
}

}  // namespace

const ActionHandlers kMemoryDumpActionHandlers = {Steps, Command, Analyze};
