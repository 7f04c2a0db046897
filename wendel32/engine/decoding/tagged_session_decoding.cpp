// The 'U' raw file of the file-system receivers decoded while (or after) it
// arrives: fed five blocks at a time into the tagged record stream, each
// record turned into at most one output piece; records that fail are
// reported to "error.log" and skipped.
#include "tagged_session_decoding.h"

#include "almanac_pieces.h"
#include "download_engine.h"
#include "event_records.h"
#include "file_table.h"
#include "handheld_session_decoding.h"
#include "local_memory_image.h"
#include "observation_pieces.h"
#include "output_names.h"
#include "receiver_dates.h"
#include "session_decoders.h"
#include "session_information_file.h"
#include "session_store.h"
#include "tagged_error_log.h"
#include "vector_pieces.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kFeedBlocks = 5;          // blocks fed between decoding runs
constexpr int kMarkBytesUsed = 25;      // of a mark record's 28
constexpr int kLengthWordBytes = 2;     // CFHD, CBEN, OBEN
constexpr int kCheckWordBytes = 2;

int DecodeSessionInformation(DownloadEngine& engine, int index, const unsigned char* record, int length) {
    SessionInformation info;
    int r = ReadSessionInformation(record, length, info);
    if (r != kAnswerDone) return r;
    const SubFileEntry* sub = SubFileAt(engine, index);
    const char letter = sub ? SubFileSessionLetter(sub->measurementName) : '\0';
    FileEntry entry;
    std::memcpy(&entry, &engine.currentEntry, sizeof entry);
    ApplySessionInformation(engine, info, letter, entry, false);
    // The names stay those of the listed entry.
    if (const FileEntry* listed = TableEntry(engine, index)) {
        std::memcpy(entry.outputBaseName, listed->outputBaseName, sizeof entry.outputBaseName);
        std::memcpy(entry.receiverFileName, listed->receiverFileName, sizeof entry.receiverFileName);
        std::memcpy(entry.sizeText, listed->sizeText, sizeof entry.sizeText);
    }
    MakeCurrentEntry(engine, index, entry);
    FormatSiteInformation(engine);
    return kAnswerDone;
}

// An EREC body: 128 bytes of E-File record already in host order, then
// PRN - 1.
int DecodeEphemeris(DownloadEngine& engine, const unsigned char* record) {
    TaggedStreamState& s = engine.taggedStream;
    const int prn = record[kEFileBodySize] + 1;
    if (prn < 1 || prn > kGpsEphemerisSlots) return kAnswerDone;
    EFileGpsRecord ephemeris;
    std::memcpy(&ephemeris, record, kEFileBodySize);
    const int slot = prn - 1;
    if (s.gpsStored[slot] && s.gpsIodc[slot] == ephemeris.iodc) return kAnswerDone;  // a repeat
    s.gpsStored[slot] = true;
    s.gpsIodc[slot] = ephemeris.iodc;
    ephemeris.week = static_cast<int16_t>(FullGpsWeek(ephemeris.week));
    s.ephemerisWeek = ephemeris.week;
    engine.observations.ephemerides.slots[slot] = ephemeris;
    SetEphemerisPiece(engine.outputs, prn, &ephemeris);
    return kAnswerDone;
}

int DecodeMark(DownloadEngine& engine, const unsigned char* record) {
    const char* text = reinterpret_cast<const char*>(record);
    const int length = static_cast<int>(strnlen(text, kMarkBytesUsed));
    char line[kMarkBytesUsed + 1] = {};
    std::memcpy(line, text, static_cast<std::size_t>(length));
    SetOutputPiece(engine.outputs, kOutputP, line, length);
    return kAnswerDone;
}

bool StreamOpen(const DownloadEngine& engine) {
    const TaggedStreamState& s = engine.taggedStream;
    return s.feeding && (s.fromImage ? engine.rawFiles.memoryImage : engine.rawFiles.rawFile) != nullptr;
}

// Opens the 'U' file of entry `index`: inside the memory image when the
// list scanned one and the entry lies in it, else the file `path`.
// 0, or 37 when it cannot be opened or holds no block.
int OpenUFile(DownloadEngine& engine, int index, const char* path) {
    TaggedStreamState& s = engine.taggedStream;
    RawFileState& files = engine.rawFiles;
    CloseRawFiles(files);
    s.feeding = false;
    s.fromImage = false;
    s.chain.reset();
    s.filter.Reset();
    s.consumed = 0;
    s.blocksRead = 0;
    s.blocksTotal = 0;
    s.lastBlockRead = false;
    const int32_t firstBlock = engine.memoryImage ? CardImageFirstBlock(engine, index) : -1;
    if (firstBlock >= 0) {
        files.memoryImage = std::fopen(LocalMemoryImageName(engine), "rb");
        if (!files.memoryImage) return kAnswerUnusable;
        const int64_t imageBytes = OpenFileBytes(files.memoryImage);
        s.fileBytes = CardImageFileBytes(files.memoryImage, imageBytes, firstBlock);
        s.chain.reset(new CardImageChain(files.memoryImage, imageBytes, firstBlock));
        s.fromImage = true;
    } else {
        if (!path || !path[0]) return kAnswerUnusable;
        files.rawFile = std::fopen(path, "rb");
        if (!files.rawFile) return kAnswerUnusable;
        std::snprintf(files.rawPath, sizeof files.rawPath, "%s", path);
        s.fileBytes = OpenFileBytes(files.rawFile);
        // A received file may still be arriving: it is read up to the size
        // its transfer announced.
        if (!engine.localMode && engine.download.currentFileSize > s.fileBytes)
            s.fileBytes = engine.download.currentFileSize;
        s.blocksTotal = static_cast<long>((s.fileBytes + kUBlockBytes - 1) / kUBlockBytes);
    }
    if (s.fileBytes <= 0) {
        CloseRawFiles(files);
        return kAnswerUnusable;
    }
    s.feeding = true;
    s.stream.Reset(kTagBytes);
    s.framing.Start(s.stream, engine.engineType);
    // The almanac files collected from this file are handed out at its end.
    engine.almanacFiles.Free();
    engine.almanac.currentFile = -1;
    return kAnswerDone;
}

int DecodeUFile(DownloadEngine& engine, int index, const char* path) {
    TaggedStreamState& s = engine.taggedStream;
    DownloadState& d = engine.download;
    s.decoder.engine = &engine;
    s.decoder.index = index;
    if (!StreamOpen(engine)) {
        int r = OpenUFile(engine, index, path);
        if (r != kAnswerDone) return r;
        d.decodeState = kDecodeCollecting;
    }
    if (d.decodeState == kDecodeCollecting) {
        int fed = 0;
        for (; fed < kFeedBlocks && !s.lastBlockRead; ++fed) {
            int r = ReadRawFileChunk(engine);
            if (r == kAnswerRepeat) break;  // the rest has not arrived yet
            if (r != kAnswerLoop) return r;
        }
        if (fed == 0 && !s.lastBlockRead) {
            engine.currentFileConsumed = static_cast<int32_t>(s.consumed);
            return kAnswerLoop;
        }
        d.decodeState = kDecodeBuffered;
    }
    // Failures are reported once their record is skipped; the stream goes on.
    int r = s.stream.Next(s.framing, true);
    engine.currentFileConsumed = static_cast<int32_t>(s.consumed);
    if (s.stream.Exhausted()) {
        if (s.lastBlockRead) return kAnswerDone;  // a record cut short by the file's end is dropped
        d.decodeState = kDecodeCollecting;
    }
    return r;
}

// The ephemeris sub-file: PRN byte and 128 bytes of E-File record each,
// kept for the elevation step; the file itself goes to the PC unchanged.
// 0 once read whole, 1 while a received file is still arriving, 37 when it
// cannot be opened.
int ReadEphemerisSubFile(DownloadEngine& engine, const char* path) {
    std::FILE* f = path && path[0] ? std::fopen(path, "rb") : nullptr;
    if (!f) return kAnswerUnusable;
    unsigned char record[kEFileRecordSize];
    long read = 0;
    while (std::fread(record, 1, sizeof record, f) == sizeof record) {
        read += static_cast<long>(sizeof record);
        const int prn = record[0];
        // The table holds the GPS satellites; GLONASS slots (33..56) have no place in it.
        if (prn >= 1 && prn <= kGpsEphemerisSlots)
            std::memcpy(&engine.observations.ephemerides.slots[prn - 1], record + 1, kEFileBodySize);
    }
    std::fclose(f);
    engine.currentFileConsumed = static_cast<int32_t>(read);
    // A received file may still be arriving: it is read again at the next
    // call until it holds the records its transfer announced.
    const long recordBytes = static_cast<long>(kEFileRecordSize);
    const long announced = engine.download.currentFileSize / recordBytes * recordBytes;
    if (!engine.localMode && read < announced) return kAnswerLoop;
    return kAnswerDone;
}

}  // namespace

int TaggedSessionDecoder::DecodeTaggedRecord(int tag, const unsigned char* record, int length) {
    DownloadEngine& e = *engine;
    int r = kAnswerDone;
    switch (tag) {
    case kTagSessionInfo: return DecodeSessionInformation(e, index, record, length);
    case kTagBFileHeader:
        // Taken as the receiver wrote it.
        std::memcpy(&e.bFile.header, record, kTaggedBHeaderBytes);
        return kAnswerDone;
    case kTagEpoch: return DecodeFileEpochPiece(e, record, static_cast<std::size_t>(length));
    case kTagPositionFirst:
    case kTagPositionSecond:
        return DecodeFilePositionPiece(e, tag == kTagPositionSecond, record, static_cast<std::size_t>(length));
    case kTagGpsEphemeris: return DecodeEphemeris(e, record);
    case kTagAlmanac: r = CollectAlmanacRecord(e, record, length); break;
    case kTagMark: return DecodeMark(e, record);
    case kTagEvent: return DecodeTaggedEvent(e, record, length);
    case kTagTHead:
    case kTagTRecord:
    case kTagVector: {
        const unsigned char* body = record + kLengthWordBytes;
        const int n = length - kLengthWordBytes - kCheckWordBytes;
        r = tag == kTagTHead ? DecodeCfhdRecord(e, body, n)
                             : (tag == kTagTRecord ? DecodeCbenRecord(e, body, n) : DecodeObenRecord(e, body, n));
        break;
    }
    case kTagIonosphere: r = DecodeTaggedIonosphereRecord(e, record, length - kCheckWordBytes); break;
    default: return kAnswerDone;
    }
    // A body too short for its record is a bad length, not a reason to end
    // the download.
    return r == kAnswerUnsupportedData ? kAnswerTransferFault : r;
}

void TaggedSessionDecoder::TaggedRecordFailed(int tag, int) {
    DownloadEngine& e = *engine;
    if (e.memoryImage) return;
    TaggedStreamState& s = e.taggedStream;
    const FileEntry* entry = TableEntry(e, index);
    AppendTaggedErrorLog(e.outputDir, entry ? entry->receiverFileName : "", tag,
                         TaggedRawOffset(s.blocksRead, s.stream.End(), s.stream.ReadIndex()));
}

int ReadRawFileChunk(DownloadEngine& engine) {
    TaggedStreamState& s = engine.taggedStream;
    unsigned char block[kUBlockBytes];
    const unsigned char* data = block;
    int got = 0;
    if (s.fromImage) {
        int start = 0;
        if (s.chain && s.chain->Next(block, start, got)) data = block + start;
        else got = 0;
    } else if (std::FILE* f = engine.rawFiles.rawFile) {
        const int64_t at = static_cast<int64_t>(s.blocksRead) * kUBlockBytes;
        const int64_t left = s.fileBytes - at;
        const int want = left < kUBlockBytes ? static_cast<int>(left) : kUBlockBytes;
        got = want > 0 ? static_cast<int>(std::fread(block, 1, static_cast<std::size_t>(want), f)) : 0;
        if (want > 0 && got < want) {
            // Not all of the block is there yet: read it again once it is.
            std::clearerr(f);
            std::fseek(f, static_cast<long>(at), SEEK_SET);
            return kAnswerRepeat;
        }
    }
    if (got <= 0) {
        s.lastBlockRead = true;
        return kAnswerLoop;
    }
    ++s.blocksRead;
    s.consumed += got;
    unsigned char kept[kUBlockBytes];
    const int n = s.filter.Filter(data, got, kept);
    if (!s.stream.Append(kept, n)) return kAnswerTransferFault;
    if (s.fromImage ? s.consumed >= s.fileBytes : s.blocksRead >= s.blocksTotal) s.lastBlockRead = true;
    return kAnswerLoop;
}

bool TaggedStreamNeedsCHead(DownloadEngine& engine) {
    return !engine.taggedStream.framing.AttitudeOrVectorSeen();
}

int DecodeSessionSubFile(DownloadEngine& engine, int index, char kind, const char* path) {
    switch (kind) {
    case 'U': return DecodeUFile(engine, index, path);
    case 'E': return ReadEphemerisSubFile(engine, path);
    default: return DecodeHandheldRecord(engine, kind, index, path);
    }
}
