// Action 5 of the memory-read receivers (engine types 1-10): the session is
// opened and its header decoded, then memory-read requests of its words
// are answered block by block and handed to the session-record decoder;
// the photogrammetry area is read the same way. Locally the header and the
// words come from the memory dump the list reopened.
#include "decoding_resets.h"
#include "download_action.h"
#include "local_memory_image.h"
#include "memory_read_protocol.h"
#include "memory_session_records.h"
#include "output_names.h"
#include "session_decoders.h"
#include "session_store.h"

#include <cstdio>
#include <cstring>

namespace {

// Word addresses become file offsets as 150 + 2 * word, so word 100 lies at byte 350 of the dump.
constexpr long kImageHeaderBytes = 150;      // before memory byte 0
constexpr long kImageDirectoryOffset = 170;  // the directory record of receiver session 0

// Gives -1 for an entry without an index record; Command and OpenLocal refuse that value before it
// can become a session byte or a file offset.
int ReceiverIndexOf(DownloadEngine& engine, int index) {
    SessionIndexEntry* entry = IndexEntry(engine, index);
    return entry ? entry->receiverIndex : -1;
}

MemoryLayout Layout(const DownloadEngine& engine) { return MemoryLayoutOf(engine.identity.memoryLayout); }

// The request is built whole but sent from its second byte on, because the read byte goes out
// alone in the step before. The answer expected is two bytes per word.
void SetReadParameters(StepCommand& c, uint32_t wordAddress, int words) {
    unsigned char request[kReadRequestBytes];
    BuildReadRequest(wordAddress, static_cast<uint16_t>(words), request);
    SetBinaryCommand(c, request + 1, kReadParameterBytes, 0, words * 2);
}

// The words of the next session or photogrammetry request, 0 when the step
// reads nothing (C pass, buffered data, everything requested).
int NextWords(DownloadEngine& engine) {
    const DownloadState& d = engine.download;
    if (d.cPending || d.decodeState != kDecodeCollecting) return 0;
    return NextRequestWords(d.wordsLeft, engine.fastLink != 0);
}

// Steps 0 and 1 open the entry and fetch its header or count word; steps 2 and 3 then form the
// read cycle, first the read byte, then address and count. The photogrammetry entry needs no
// receiver index, as its area is found through the memory layout.
int Command(DownloadEngine& engine, int step, int index) {
    StepCommand& c = engine.command;
    if (IsAlmanacEntry(engine, index)) return kStepSkip;
    const bool photo = IsPhotoEntry(engine, index);
    const int receiverIndex = ReceiverIndexOf(engine, index);
    if (!photo && receiverIndex < 0) return kAnswerBadAction;
    switch (step) {
    case 0:
        StartDownload(engine);
        if (photo) {
            // The photogrammetry area is not opened like a session: its count word is fetched by
            // an ordinary memory read, whose first byte goes out here and whose parameters follow
            // in step 1.
            SetBinaryCommand(c, &kMemoryReadByte, 1, kMemoryReadByte, 1);
        } else {
            ResetFileDecoding(engine);
            unsigned char open[2];
            BuildOpenSessionCommand(engine, receiverIndex, open);
            // Just the first of the two bytes built is sent, and its echo awaited; the session
            // number follows in step 1, answered by the directory record.
            SetBinaryCommand(c, open, 1, kMemoryOpenSessionByte, 1);
        }
        return kStepSend;
    case 1:
        if (photo) {
            SetReadParameters(c, PhotoWordAddress(Layout(engine)), 1);
        } else {
            const unsigned char session = static_cast<unsigned char>(receiverIndex & 0xFF);
            SetBinaryCommand(c, &session, 1, 0, kDirectoryRecordBytes);
        }
        return kStepSend;
    case 2:
        // Steps 2 and 3 both compute the count, and get the same value because nothing moves the
        // read position between them. It is kept in requestWords, against which AnalyzeLive checks
        // the answer's length and by which DecodeWords advances.
        engine.download.requestWords = NextWords(engine);
        if (engine.download.requestWords == 0) return kStepSkip;
        SetBinaryCommand(c, &kMemoryReadByte, 1, kMemoryReadByte, 1);
        return kStepSend;
    default:
        engine.download.requestWords = NextWords(engine);
        if (engine.download.requestWords == 0) return kStepSkip;
        SetReadParameters(c, engine.download.nextWord, engine.download.requestWords);
        return kStepSend;
    }
}

// The session is named and its S text built; `header` holds the 80 bytes.
int OpenSession(DownloadEngine& engine, const unsigned char* header, int length, OutputDescriptor* out, int index) {
    const FileEntry* listed = TableEntry(engine, index);
    if (!listed) return kAnswerBadAction;
    // The header is decoded into a copy, so the listed entry is not handed to the decoder, and the
    // copy becomes the current entry only if decoding succeeds.
    FileEntry entry;
    std::memcpy(&entry, listed, sizeof entry);
    engine.naming.sessionCounter = static_cast<int16_t>(index);
    int r = DecodeSessionHeader(engine, header, length, ReceiverIndexOf(engine, index), entry);
    if (r != 0) return r;
    MakeCurrentEntry(engine, index, entry);
    FormatSiteInformation(engine);
    // These start values come from the header that DecodeSessionHeader has just filled in, so they
    // cannot be set any earlier.
    engine.download.nextWord = static_cast<uint32_t>(engine.naming.header.startWord);
    engine.download.wordsLeft = engine.naming.header.sizeWords;
    ReturnNextPiece(engine, out, index);
    return kAnswerDone;
}

// The photogrammetry entry: the count word read, the marks follow it.
int OpenPhotogrammetry(DownloadEngine& engine, const unsigned char* countWord, int length, int index) {
    int records = 0;
    int r = ParsePhotoRecordCount(countWord, length, records);
    if (r != 0) return r;
    if (const FileEntry* entry = TableEntry(engine, index)) MakeCurrentEntry(engine, index, *entry);
    // The marks begin one word after the count word, and wordsLeft covers the marks alone. With a
    // count of 0 there is nothing to request, and the read steps are skipped.
    engine.download.nextWord = PhotoWordAddress(Layout(engine)) + 1;
    engine.download.wordsLeft = records * kPhotoRecordWords;
    engine.photoMarks.Start(records);
    return kAnswerDone;
}

// The words just read (`length` bytes, none when the step was skipped)
// handed to the decoder of the entry.
int DecodeWords(DownloadEngine& engine, const unsigned char* data, int length, bool photo) {
    DownloadState& d = engine.download;
    // The position moves only when words have really arrived: a request of 100 words at word 1000
    // with 250 left leads to word 1100 with 150 left. A call with no data leaves it alone and lets
    // the decoder work on what it has buffered.
    if (length > 0) {
        d.nextWord += static_cast<uint32_t>(d.requestWords);
        d.wordsLeft -= d.requestWords;
        if (photo) {
            engine.progress += PhotoProgressStep(d.requestWords, Layout(engine).photoSize);
            // The progress is a sum of steps, so it is capped in case they add up to more than
            // 100.
            if (engine.progress > 100.0) engine.progress = 100.0;
        }
    }
    return photo ? DecodePhotogrammetryRecords(engine, data, length) : DecodeMemorySessionData(engine, data, length);
}

// A session decoded to its end: a "TOLVAR 2" session's C pass follows.
int SettleSession(DownloadEngine& engine, int result) {
    // The cPending test lets the C pass be scheduled once. Returning kAnswerLoop brings a further
    // call, in which NextWords requests nothing and CPass ends the download.
    if (result == kAnswerDone && engine.naming.dataMode == 2 && !engine.download.cPending) {
        engine.download.cPending = true;
        return kAnswerLoop;
    }
    return result;
}

// The head must be prepared before the piece is returned, since it is what the pass hands out.
int CPass(DownloadEngine& engine, OutputDescriptor* out, int index) {
    PrepareCFileHead(engine);
    ReturnNextPiece(engine, out, index);
    return kAnswerDone;
}

int AnalyzeLive(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    const bool photo = IsPhotoEntry(engine, index);
    switch (step) {
    case 0:
        return IsAlmanacEntry(engine, index) ? ReturnAlmanacPiece(engine, out, index) : kAnswerDone;
    case 1:
        ResetOutputModes(engine.outputs);
        if (photo) return OpenPhotogrammetry(engine, engine.answer, engine.receivedLength, index);
        return OpenSession(engine, engine.answer, engine.receivedLength, out, index);
    case 2:
        // The answer to the read byte holds no session data; the words themselves arrive in the
        // next step.
        return kAnswerLoop;
    default: {
        if (engine.download.cPending) return CPass(engine, out, index);
        const bool read = engine.download.requestWords > 0;
        // This check comes before DecodeWords, so a short or overlong answer neither advances the
        // position nor reaches the decoder: 100 words requested must bring exactly 200 bytes.
        if (read && engine.receivedLength != engine.download.requestWords * 2) return kAnswerTransferFault;
        int r = RecordResult(DecodeWords(engine, engine.answer, read ? engine.receivedLength : 0, photo));
        // Pending output is handed over whatever the decoder returned, so a skipped record does
        // not hold back pieces that were already made.
        ReturnNextPiece(engine, out, index);
        return photo ? r : SettleSession(engine, r);
    }
    }
}

// ---- Local: the memory dump ------------------------------------------------

bool ReadAt(std::FILE* file, long offset, unsigned char* to, int count) {
    return std::fseek(file, offset, SEEK_SET) == 0 &&
           std::fread(to, 1, static_cast<std::size_t>(count), file) == static_cast<std::size_t>(count);
}

// Does the work of live steps 0 and 1 in one call: reopens the dump, reads the count word or
// directory record from it and passes it to the same open functions. On failure the dump stays
// open here and AnalyzeLocal closes it.
int OpenLocal(DownloadEngine& engine, OutputDescriptor* out, int index) {
    CloseRawFiles(engine.rawFiles);
    const char* name = LocalMemoryImageName(engine);
    std::FILE* image = name[0] ? std::fopen(name, "rb") : nullptr;
    if (!image) return kAnswerUnusable;
    engine.rawFiles.memoryImage = image;
    unsigned char bytes[kDirectoryRecordBytes];
    if (IsPhotoEntry(engine, index)) {
        // photoStart is added as a byte offset, without the doubling that word addresses get.
        long area = kImageHeaderBytes + static_cast<long>(Layout(engine).photoStart);
        if (!ReadAt(image, area, bytes, 2)) return kAnswerNoPhotoData;
        return OpenPhotogrammetry(engine, bytes, 2, index);
    }
    const int receiverIndex = ReceiverIndexOf(engine, index);
    if (receiverIndex < 0) return kAnswerBadAction;
    // Directory records follow one another without gaps: with 80 bytes each, receiver session 3 is
    // read at 170 + 240 = 410.
    if (!ReadAt(image, kImageDirectoryOffset + kDirectoryRecordBytes * static_cast<long>(receiverIndex), bytes,
                kDirectoryRecordBytes))
        return kAnswerTransferFault;
    unsigned char open[2];
    BuildOpenSessionCommand(engine, receiverIndex, open);
    int r = OpenSession(engine, bytes, kDirectoryRecordBytes, out, index);
    if (r != 0) return r;
    // The record reader goes on from the session's first word.
    if (std::fseek(image, kImageHeaderBytes + 2L * engine.naming.header.startWord, SEEK_SET) != 0)
        return kAnswerTransferFault;
    return kAnswerDone;
}

// The next marks of the photogrammetry area from the dump.
int LocalPhotogrammetry(DownloadEngine& engine) {
    DownloadState& d = engine.download;
    // While the decoder still has buffered marks to work through, no words are read, just as
    // NextWords requests none in the live case.
    if (d.decodeState != kDecodeCollecting) return DecodeWords(engine, nullptr, 0, true);
    // The dump is read with the fast-link request size whatever the engine's link setting, since
    // no line is involved.
    d.requestWords = NextRequestWords(d.wordsLeft, true);
    if (d.requestWords == 0) return DecodeWords(engine, nullptr, 0, true);
    unsigned char* area = engine.receive + kReceiveDataAreaStart;
    if (!ReadAt(engine.rawFiles.memoryImage, kImageHeaderBytes + 2L * static_cast<long>(d.nextWord), area,
                d.requestWords * 2))
        return kAnswerTransferFault;
    return DecodeWords(engine, area, d.requestWords * 2, true);
}

// Step 0 opens the entry, and each later call handles one piece of work: the C pass, a portion of
// marks or one session record. The almanac is answered before any file is touched because it needs
// no dump.
int AnalyzeLocal(DownloadEngine& engine, int step, OutputDescriptor* out, int index) {
    if (step == 0) {
        ResetOutputModes(engine.outputs);
        if (IsAlmanacEntry(engine, index)) return ReturnAlmanacPiece(engine, out, index);
        StartDownload(engine);
        ResetFileDecoding(engine);
        int r = OpenLocal(engine, out, index);
        if (r != 0) CloseRawFiles(engine.rawFiles);
        return r;
    }
    if (!engine.rawFiles.memoryImage) return kAnswerUnusable;
    int r;
    if (engine.download.cPending) {
        r = CPass(engine, out, index);
    } else if (IsPhotoEntry(engine, index)) {
        r = RecordResult(LocalPhotogrammetry(engine));
        ReturnNextPiece(engine, out, index);
    } else {
        // This reads on from the file position that OpenLocal and the previous call left, so
        // nothing else may seek in the dump between calls.
        const int decoded = DecodeMemoryImageRecord(engine);
        if (decoded == kMemoryRecordDumpEnded) {
            // A session the dump holds only in part fails: its partial
            // files are no download.
            r = kAnswerTransferFault;
        } else {
            r = SettleSession(engine, RecordResult(decoded));
            ReturnNextPiece(engine, out, index);
        }
    }
    // The dump is closed at the end and on results above kAnswerBadAction. After the others it
    // stays open, because a continued download or a skipped record needs it in the next call.
    if (r == kAnswerDone || r > kAnswerBadAction) CloseRawFiles(engine.rawFiles);
    return r;
}

}  // namespace

const DownloadFamily kMemoryReadDownload = {Command, AnalyzeLive, AnalyzeLocal};
