#pragma once
// What the engine keeps for the record stream of the block-protocol and
// YMODEM receivers during one download: the stream buffer, the framing and
// the decoder it feeds (defined with the decoding,
// stream_record_decoders.cpp), and the decoding state that links records
// (ephemeris repeats, the reference day of GLONASS times, events,
// positions). The download action reaches it through the plug-in functions
// of session_decoders.h.
#include "block_record_framing.h"
#include "glonass_time.h"
#include "record_stream.h"

#include <cstdint>

class DownloadEngine;

constexpr int kStreamGpsSlots = 32;
constexpr int kStreamGlonassSlots = 24;

struct StreamDecodingState {
    // The last ephemeris written for each PRN, so that repeats give no
    // E-File record (reset per file: every ephemeris goes into a new E-File).
    bool gpsStored[kStreamGpsSlots];
    int32_t gpsIodc[kStreamGpsSlots];
    bool glonassStored[kStreamGlonassSlots];
    uint32_t glonassTb[kStreamGlonassSlots];
    int ephemerisCount;         // ephemerides decoded this session
    bool gpsEphemerisDecoded;   // a GPS ephemeris came this session
    DayReference lastEphemeris; // day of week and UTC seconds of day of the last ephemeris
    int ephemerisWeek;          // GPS week of the last GPS ephemeris, -1 none
    bool lastEpochGpsRanges;    // the last epoch carried GPS-timed ranges
    double previousEventTime;   // s of week
    bool littleEndian;          // YMODEM session files
    // Attitude or vector records met: the position header is then not
    // re-sent.
    bool positionResendSuppressed;
};

// Decodes whole records of the stream into output pieces.
class StreamRecordDecoder : public StreamRecordSink {
public:
    int DecodeRecord(int type, int count, const unsigned char* body, int length) override;
    DownloadEngine* engine = nullptr;  // set before each take

private:
    int DecodeEpoch(int type, int count, const unsigned char* body, int length);
    int DecodeGpsEphemeris(const unsigned char* body);
    int DecodeGlonassEphemeris(const unsigned char* body);
    int DecodeEvent(int count, const unsigned char* body);
    int DecodePhotoMark(const unsigned char* body);
    int DecodePosition(const unsigned char* body);
    // GLONASS time of an event or mark onto the GPS week.
    double EventTimeOntoWeek(double moscowSeconds) const;
};

struct BlockRecordStream {
    RecordStream stream;
    StreamRecordDecoder decoder;
    BlockRecordFraming framing{decoder};
    StreamDecodingState state;
};
