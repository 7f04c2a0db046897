#pragma once
// What the engine keeps for the tagged record stream of the file-system
// receivers' 'U' files during one download: the stream buffer, the
// framing and the decoder it feeds (defined with the session decoding,
// tagged_session_decoding.cpp), the file being fed, and what links the
// records of one session.
#include "card_image.h"
#include "record_stream.h"
#include "tagged_record_framing.h"
#include "u_file_blocks.h"

#include <cstdint>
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
