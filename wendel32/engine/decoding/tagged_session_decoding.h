#pragma once
// The sessions of the file-system receivers (engine types 13 and 14): the
// 'U' raw file fed block by block into the tagged record stream and each
// record decoded into output pieces, the ephemeris sub-file read into the
// ephemeris table, and the event text that the handheld files share.
#include "card_image.h"
#include "record_stream.h"
#include "tagged_record_framing.h"
#include "u_file_blocks.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class DownloadEngine;

// Decodes whole tagged records into pieces; reports failures to "error.log".
class TaggedSessionDecoder : public TaggedRecordSink {
public:
    int DecodeTaggedRecord(int tag, const unsigned char* record, int length) override;
    void TaggedRecordFailed(int tag, int code) override;
    DownloadEngine* engine = nullptr;  // set before each take
    int index = -1;                    // file-table entry being decoded
};

struct TaggedStreamState {
    RecordStream stream;
    TaggedSessionDecoder decoder;
    TaggedRecordFraming framing{decoder};
    UBlockHeaderFilter filter;
    // The raw file being fed: live or local plain file (engine.rawFiles.rawFile)
    // or a chain inside the memory image (engine.rawFiles.memoryImage).
    bool feeding = false;      // the file was opened
    bool fromImage = false;
    std::unique_ptr<CardImageChain> chain;
    int64_t fileBytes = 0;     // plain file: its size; image: the chain's data bytes
    int64_t consumed = 0;      // file bytes fed into the stream
    long blocksRead = 0;       // 512-byte blocks (image: chain blocks) read
    long blocksTotal = 0;
    bool lastBlockRead = false;
    // The session's GPS ephemerides written so far (a repeat of the same
    // IODC gives no E-File record), the week of the last one (-1 none) and
    // the time of the last event (s of week).
    bool gpsStored[32] = {};
    int32_t gpsIodc[32] = {};
    int ephemerisWeek = -1;
    double previousEventTime = 0.0;
};

// A "DRC " record (also a handheld 'D' record): the count byte a (2..200),
// the 2 x a text bytes and the check word, `length` bytes in all. The text
// becomes the D piece. 0; 19 a failed check word; 21 a refused count.
int DecodeTaggedEvent(DownloadEngine& engine, const unsigned char* record, int length);

// Feeds the next 512-byte block of the 'U' file being read (a plain file,
// or the next block of its chain inside the memory image) into the stream,
// its block headers dropped. 1; 2 when a received file has not grown to
// the block's end yet (nothing fed: the block is read again at the next
// call); 21 when the stream cannot take it.
int ReadRawFileChunk(DownloadEngine& engine);

// Whether the position file's header is re-sent at the end of the 'U'
// file: not after attitude or vector records (CFHD, CBEN, OBEN), whose
// pieces share its buffer.
bool TaggedStreamNeedsCHead(DownloadEngine& engine);
