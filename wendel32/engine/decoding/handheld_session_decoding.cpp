// The handheld receivers' raw files read one record per call. The file may
// still be arriving: a record that runs past what has arrived is waited for
// (nothing consumed), one that runs past the file's listed size ends the
// file with 22.
#include "handheld_session_decoding.h"

#include "byte_order.h"
#include "card_image.h"
#include "download_engine.h"
#include "event_records.h"
#include "file_table.h"
#include "handheld_raw_records.h"
#include "observation_pieces.h"
#include "output_pieces.h"
#include "tagged_record_framing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCodeBytes = 2;
constexpr int kEventStartBytes = 4;       // "DRC "
constexpr int kEphemerisSkipBytes = 1;    // before the PRN byte
constexpr int kEphemerisBytes = kEphemerisSkipBytes + 1 + static_cast<int>(kEFileBodySize);
constexpr int kCheckWordBytes = 2;
constexpr long kScanChunk = 4096;
// A record start cut by the end of a scanned chunk is looked at again with
// the next chunk.
constexpr long kScanOverlap = kHandheldFileTagBytes - 1;
// What a file start that goes on to the first record answers.
constexpr int kReadRecords = -1;

// Reads `count` bytes at `offset` of the open file: the bytes read.
long ReadAt(std::FILE* file, long offset, unsigned char* to, long count) {
    if (!file || count <= 0 || std::fseek(file, offset, SEEK_SET) != 0) return 0;
    return static_cast<long>(std::fread(to, 1, static_cast<std::size_t>(count), file));
}

// What a call can read: the file's listed size (its real size when the
// table gives none) and the bytes that have arrived.
struct Extent {
    long limit = 0;
    long real = 0;
    long Available() const { return std::min(limit, real); }
};

// A record needs the file's bytes up to `end`: 0 when they are there; 22
// when they lie beyond the listed size, beyond a local file or beyond a live
// file that has not grown since it last ended inside a record; otherwise 1,
// nothing consumed, for the rest to arrive.
int Reach(DownloadEngine& engine, const Extent& extent, long end) {
    HandheldFileState& h = engine.handheld;
    if (end <= extent.Available()) return kAnswerDone;
    if (end > extent.limit || engine.localMode || h.stalledSize == extent.real) return kAnswerUnsupportedData;
    h.stalledSize = extent.real;
    return kAnswerLoop;
}

// The `count` bytes at `at` into `to` once Reach allows: 0, or what Reach
// says (22 too when the file cannot give them).
int ReadRecordBytes(DownloadEngine& engine, const Extent& extent, long at, unsigned char* to, long count) {
    const int r = Reach(engine, extent, at + count);
    if (r != kAnswerDone) return r;
    return ReadAt(engine.handheld.file, at, to, count) == count ? kAnswerDone : kAnswerUnsupportedData;
}

int TableSize(DownloadEngine& engine, char kind, int index) {
    const SubFileEntry* sub = SubFileAt(engine, index);
    if (!sub) return 0;
    return kind == 'W' ? sub->wSize : sub->measurementSize;
}

// Opens `path` as the raw file; a fresh start unless `resume`.
int OpenFile(DownloadEngine& engine, char kind, int index, const char* path, bool resume) {
    HandheldFileState& h = engine.handheld;
    RawFileState& files = engine.rawFiles;
    CloseRawFiles(files);
    h.file = nullptr;
    if (!path || !path[0]) return kAnswerUnusable;
    files.rawFile = std::fopen(path, "rb");
    if (!files.rawFile) return kAnswerUnusable;
    std::snprintf(files.rawPath, sizeof files.rawPath, "%s", path);
    if (!resume) {
        h = HandheldFileState();
        h.kind = kind;
        h.index = index;
        h.path = path;
    }
    h.file = files.rawFile;
    return kAnswerDone;
}

// The 'R' file's tag and the 'R' and 'V' files' B-File header: 1 with the
// header as a piece of its own ('R'), kReadRecords to go on, 0 for a file
// without records, or the failure (19, 22).
int ReadFileStart(DownloadEngine& engine, char kind, const Extent& extent) {
    HandheldFileState& h = engine.handheld;
    if (kind == 'W') {
        h.started = true;
        return kReadRecords;
    }
    unsigned char head[kHandheldFileTagBytes + kHandheldBHeaderBytes];
    const long wanted = std::min<long>(extent.limit, kind == 'R' ? sizeof head : kHandheldBHeaderBytes);
    int r = ReadRecordBytes(engine, extent, 0, head, wanted);
    if (r != kAnswerDone) return r;
    long start = 0;
    r = HandheldDataStart(kind, head, extent.limit, start);
    if (r != kAnswerDone) return r;
    h.started = true;
    h.stalledSize = -1;
    h.offset = start;
    if (start >= extent.limit) return kAnswerDone;  // header only: no data
    BFileAssembly& b = engine.bFile;
    DecodeBFileHeader(head + start - kHandheldBHeaderBytes, b.header);
    b.headerSent = false;  // a new B-File starts with this header
    if (kind != 'R') return kReadRecords;
    NameFirstOutput(engine, 'B');
    EmitBFilePiece(engine);
    return kAnswerLoop;
}

// A record with a big-endian code at `at`: an epoch (9), a position record
// of the first (22) or second (17492) form; any other code is passed over
// (1, no piece). 0 with the record's piece, 1, or the failure; a record
// whose length is refused is passed over behind its code.
int ReadCodeRecord(DownloadEngine& engine, const Extent& extent, long at) {
    HandheldFileState& h = engine.handheld;
    unsigned char record[kHandheldRecordCapacity];
    int r = ReadRecordBytes(engine, extent, at, record, kCodeBytes);
    if (r != kAnswerDone) return r;
    const int code = static_cast<int16_t>(BigEndian16(record));
    const long body = at + kCodeBytes;
    if (code != kHandheldEpochCode && code != kHandheldPositionFirstCode && code != kHandheldPositionSecondCode) {
        h.offset = body;
        return kAnswerLoop;
    }
    // The counts or the length and check words that fix the record's length.
    const long firstPart = code == kHandheldEpochCode ? 2 : 4;
    r = ReadRecordBytes(engine, extent, body, record, firstPart);
    if (r != kAnswerDone) return r;
    int failure = kAnswerDone;
    const long length = HandheldRecordLength(code, engine.engineType, record, firstPart, failure);
    if (failure != kAnswerDone || length <= 0) {
        // Its length cannot be trusted: the reader goes on behind the code.
        h.offset = body;
        return failure != kAnswerDone ? failure : kAnswerTransferFault;
    }
    r = ReadRecordBytes(engine, extent, body, record, length);
    if (r != kAnswerDone) return r;
    h.offset = body + length;
    const std::size_t size = static_cast<std::size_t>(length);
    r = code == kHandheldEpochCode
            ? DecodeFileEpochPiece(engine, record, size)
            : DecodeFilePositionPiece(engine, code == kHandheldPositionSecondCode, record, size);
    // The whole record was at hand: a decoder that finds it short has met a
    // bad length, not the end of the file.
    return r == kAnswerUnsupportedData ? kAnswerTransferFault : r;
}

// An 'E' record's body at `at`: a byte passed over, the PRN byte and 128
// bytes of E-File record in host order. PRNs 1..32 are kept for the
// elevation step, their week for the events' week, and give the E piece.
int ReadEphemeris(DownloadEngine& engine, const Extent& extent, long at) {
    HandheldFileState& h = engine.handheld;
    unsigned char record[kEphemerisBytes];
    int r = ReadRecordBytes(engine, extent, at, record, kEphemerisBytes);
    if (r != kAnswerDone) return r;
    h.offset = at + kEphemerisBytes;
    const unsigned char* piece = record + kEphemerisSkipBytes;  // PRN byte and record
    const int prn = piece[0];
    if (prn < 1 || prn > kGpsEphemerisSlots) return kAnswerDone;
    EFileGpsRecord& stored = engine.observations.ephemerides.slots[prn - 1];
    std::memcpy(&stored, piece + 1, kEFileBodySize);
    engine.taggedStream.ephemerisWeek = stored.week;
    SetOutputPiece(engine.outputs, kOutputE, piece, static_cast<int>(kEFileRecordSize));
    return kAnswerDone;
}

// A 'D' record's body at `at`: the count byte a, 2 x a text bytes and the
// check word, the D piece. A refused count is passed over behind the
// record start.
int ReadEvent(DownloadEngine& engine, const Extent& extent, long at) {
    HandheldFileState& h = engine.handheld;
    unsigned char record[1 + 2 * kTaggedEventMaxCount + kCheckWordBytes];
    int r = ReadRecordBytes(engine, extent, at, record, 1);
    if (r != kAnswerDone) return r;
    const int count = record[0];
    if (count < 2 || count > kTaggedEventMaxCount) {
        h.offset = at;
        return kAnswerTransferFault;
    }
    const long length = 1 + 2L * count + kCheckWordBytes;
    r = ReadRecordBytes(engine, extent, at, record, length);
    if (r != kAnswerDone) return r;
    h.offset = at + length;
    return DecodeTaggedEvent(engine, record, static_cast<int>(length));
}

// The next record start of an 'R' file from the reader's offset: 0 with its
// offset, kind and letter; otherwise what Reach says of the end (bytes
// scanned without a start are consumed, bar a start the end may still
// complete).
int FindRecordStart(DownloadEngine& engine, const Extent& extent, long& start, int& kind, char& letter) {
    HandheldFileState& h = engine.handheld;
    const long available = extent.Available();
    unsigned char chunk[kScanChunk];
    for (long pos = h.offset;;) {
        const long wanted = std::min(kScanChunk, available - pos);
        const long got = ReadAt(h.file, pos, chunk, wanted);
        const bool toEnd = got < wanted || pos + got >= available;
        const long at = got > 0 ? FindHandheldRecordStart(chunk, got, 0, kind, letter) : -1;
        if (at >= 0 && (toEnd || at < got - kScanOverlap)) {
            start = pos + at;
            h.offset = start;
            return kAnswerDone;
        }
        if (toEnd) {
            h.offset = std::max(h.offset, std::max(pos, pos + got - kScanOverlap));
            return Reach(engine, extent, available + 1);
        }
        pos += got - kScanOverlap;
    }
}

// One record of an 'R' file: found by its record start, then an ephemeris,
// an event or a coded record.
int ReadRRecord(DownloadEngine& engine, const Extent& extent) {
    long start = 0;
    int kind = kHandheldNone;
    char letter = 0;
    int r = FindRecordStart(engine, extent, start, kind, letter);
    if (r != kAnswerDone) return r;
    const long body = start + (kind == kHandheldEventRecord ? kEventStartBytes : kHandheldFileTagBytes);
    switch (letter) {
    case 'E': return ReadEphemeris(engine, extent, body);
    case 'D': return ReadEvent(engine, extent, body);
    default: return ReadCodeRecord(engine, extent, body);
    }
}

// The file's bytes at hand and the answer of a record reader: 1 after a
// record (with its piece or without), 22 at a cut, the failure of a record
// that was skipped.
int Settle(DownloadEngine& engine, int result, long offsetBefore) {
    HandheldFileState& h = engine.handheld;
    if (h.offset != offsetBefore) h.stalledSize = -1;
    engine.currentFileConsumed = static_cast<int32_t>(h.offset);
    if (result == kAnswerDone || result == kAnswerLoop) return kAnswerLoop;
    h.resumable = result != kAnswerUnsupportedData;
    return result;
}

}  // namespace

int DecodeHandheldRecord(DownloadEngine& engine, char kind, int index, const char* path) {
    HandheldFileState& h = engine.handheld;
    if (kind != 'R' && kind != 'V' && kind != 'W') return kAnswerUnsupportedData;
    const bool sameFile = h.kind == kind && h.index == index && path && h.path == path;
    if (!sameFile || !h.file || engine.rawFiles.rawFile != h.file) {
        // New, or closed by the download action: a file left after a skipped
        // record is taken up again where it was, any other starts afresh.
        const bool resume = sameFile && h.resumable && !engine.rawFiles.rawFile;
        int r = OpenFile(engine, kind, index, path, resume);
        if (r != kAnswerDone) return r;
    }
    h.resumable = false;
    Extent extent;
    extent.real = static_cast<long>(std::max<int64_t>(0, OpenFileBytes(h.file)));
    const int listed = TableSize(engine, kind, index);
    extent.limit = listed > 0 ? listed : extent.real;
    const long offsetBefore = h.offset;
    if (!h.started) {
        const int r = ReadFileStart(engine, kind, extent);
        engine.currentFileConsumed = static_cast<int32_t>(h.offset);
        if (r != kReadRecords) return r;
    }
    if (h.offset >= extent.limit) {
        engine.currentFileConsumed = static_cast<int32_t>(h.offset);
        return kAnswerDone;
    }
    const int r = kind == 'R' ? ReadRRecord(engine, extent) : ReadCodeRecord(engine, extent, h.offset);
    return Settle(engine, r, offsetBefore);
}
