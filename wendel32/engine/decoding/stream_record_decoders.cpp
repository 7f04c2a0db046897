// The records of the block-protocol and YMODEM receivers' stream decoded
// into output pieces: B-File epochs (types 1, 2), E-File ephemerides (4, 5),
// D-file events (8), photogrammetry lines (9) and position lines (11).
#include "block_record_stream.h"
#include "download_engine.h"
#include "event_lines.h"
#include "observation_pieces.h"
#include "output_pieces.h"
#include "photo_marks.h"
#include "record_checks.h"
#include "stream_records.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kGpsEphemerisBodyBytes = 128;
constexpr int kFirstRolloverWeek = 815;  // receiver weeks below it are after the 1999 roll-over

// Position record (42 bytes and the check byte) from little-endian fields
// into the receiver's big-endian order.
void PositionToBigEndian(const unsigned char* in, unsigned char* out) {
    // Copying everything first carries over the bytes that belong to no listed field (4 to 7 and
    // 38 to 42, the check byte included). The two buffers must not overlap, because the loop below
    // still reads the original order from the input.
    std::memcpy(out, in, 43);
    // Pairs of offset and width. For {32, 2} the loop sets out[32] from in[33] and out[33] from
    // in[32].
    const int fields[][2] = {{0, 4}, {8, 8}, {16, 8}, {24, 8}, {32, 2}, {34, 2}, {36, 2}};
    for (const auto& f : fields)
        for (int i = 0; i < f[1]; ++i) out[f[0] + i] = in[f[0] + f[1] - 1 - i];
    // The check byte covers the same bytes in either order.
}

}  // namespace

int StreamRecordDecoder::DecodeRecord(int type, int count, const unsigned char* body, int length) {
    switch (type) {
    case kStreamEpochOneBlock:
    case kStreamEpochThreeBlocks: return DecodeEpoch(type, count, body, length);
    case kStreamGpsEphemeris: return DecodeGpsEphemeris(body);
    case kStreamGlonassEphemeris: return DecodeGlonassEphemeris(body);
    case kStreamEvent: return DecodeEvent(count, body);
    case kStreamPhotoMark: return DecodePhotoMark(body);
    case kStreamPosition: return DecodePosition(body);
    // Other record types count as handled, so the stream goes on past them.
    default: return kAnswerDone;
    }
}

int StreamRecordDecoder::DecodeEpoch(int type, int count, const unsigned char* body, int length) {
    DownloadEngine& e = *engine;
    StreamDecodingState& state = e.recordStream.state;
    BFileAssembly& b = e.bFile;
    BFileEpoch epoch = b.epoch;  // the site stays the session's
    rawdata satellites[kStreamEpochSlots];
    // Decoded into locals, so a record that fails leaves the B-File epoch and satellites as they
    // were.
    int r = ReadStreamEpoch(type, count, body, length, state.littleEndian, epoch, satellites);
    if (r != 0) return r;

    // The record type fixes the observation set of the file.
    const int kind = type == kStreamEpochOneBlock ? 1 : 3;
    const int blocks = type == kStreamEpochOneBlock ? 1 : 3;
    if (b.header.obsKind != kind || b.header.blockCount != blocks) {
        b.header.obsKind = static_cast<int16_t>(kind);
        b.header.blockCount = static_cast<int8_t>(blocks);
        // The extra zero byte ends the text even when the header field is filled to its last byte,
        // which the string calls below depend on.
        char text[sizeof b.header.receiverType + 1] = {};
        std::memcpy(text, b.header.receiverType, sizeof b.header.receiverType);
        // Cutting at the first blank also removes an earlier " P3", so the suffix does not pile up
        // when the record type changes back and forth.
        if (char* blank = std::strchr(text, ' ')) *blank = '\0';
        if (type == kStreamEpochThreeBlocks) std::strncat(text, " P3", sizeof text - std::strlen(text) - 1);
        std::memset(b.header.receiverType, 0, sizeof b.header.receiverType);
        std::memcpy(b.header.receiverType, text, std::strlen(text) < sizeof b.header.receiverType
                                                      ? std::strlen(text) : sizeof b.header.receiverType);
    }

    state.lastEpochGpsRanges = EpochHasGpsRanges(satellites, count);
    if (!state.lastEpochGpsRanges) {
        // GLONASS time: the day comes from the last ephemeris.
        if (state.ephemerisCount == 0) return kAnswerDone;
        epoch.time = GlonassTimeOntoWeek(epoch.time, state.lastEphemeris);
    }
    b.epoch = epoch;
    // Only the first `count` slots are replaced; later ones keep the satellites of earlier epochs.
    for (int i = 0; i < count; ++i) b.satellites[i] = satellites[i];
    NameFirstOutput(e, 'B');
    EmitBFilePiece(e);
    return kAnswerDone;
}

int StreamRecordDecoder::DecodeGpsEphemeris(const unsigned char* body) {
    DownloadEngine& e = *engine;
    StreamDecodingState& state = e.recordStream.state;
    // The last byte holds the sum of the bytes before it. It is tested ahead of the data mode, so
    // a damaged record is reported in data mode 2 as well.
    if (ByteSum8(body, kStreamGpsEphemerisBytes - 1) != body[kStreamGpsEphemerisBytes - 1]) return kAnswerChecksum;
    if (e.naming.dataMode == 2) return kAnswerDone;
    // The byte after the ephemeris body holds PRN - 1, so 0 means PRN 1.
    const int prn = body[kGpsEphemerisBodyBytes] + 1;
    if (prn < 1 || prn > kStreamGpsSlots) return kAnswerDone;
    EFileGpsRecord record;
    ReadStreamGpsEphemeris(body, state.littleEndian, record);
    const int slot = prn - 1;
    // Only the latest IODC of each satellite is remembered, so a return to an earlier one is
    // written again.
    if (state.gpsStored[slot] && state.gpsIodc[slot] == record.iodc) return kAnswerDone;  // a repeat
    state.gpsStored[slot] = true;
    state.gpsIodc[slot] = record.iodc;
    // Week 100 becomes 1124, while week 815 stays as it is.
    if (record.week < kFirstRolloverWeek) record.week = static_cast<int16_t>(record.week + 1024);
    state.ephemerisWeek = record.week;
    // Gives DecodeEpoch the day for epochs in GLONASS time.
    state.lastEphemeris = DayReferenceOfWeekTime(record.tow);
    state.gpsEphemerisDecoded = true;
    ++state.ephemerisCount;
    SetEphemerisPiece(e.outputs, prn, &record);
    return kAnswerDone;
}

int StreamRecordDecoder::DecodeGlonassEphemeris(const unsigned char* body) {
    DownloadEngine& e = *engine;
    StreamDecodingState& state = e.recordStream.state;
    if (ByteSum8(body, kStreamGlonassEphemerisBytes - 1) != body[kStreamGlonassEphemerisBytes - 1])
        return kAnswerChecksum;
    if (e.naming.dataMode == 2) return kAnswerDone;
    StreamGlonassEphemeris in;
    ReadStreamGlonassEphemeris(body, state.littleEndian, in);
    // Dropped before anything is stored, so a later healthy record for the same slot is still
    // accepted.
    if (in.health != 0 || in.slot < 1 || in.slot > kStreamGlonassSlots) return kAnswerDone;
    const int slot = in.slot - 1;
    if (state.glonassStored[slot] && state.glonassTb[slot] == in.tb) return kAnswerDone;  // a repeat
    EFileGlonassRecord record;
    DayReference reference;
    // The record is built before the slot is marked as stored. One that cannot be built therefore
    // does not make a later record with the same tb look like a repeat.
    if (!BuildGlonassEFileRecord(in, record, reference)) return kAnswerDone;
    state.glonassStored[slot] = true;
    state.glonassTb[slot] = in.tb;
    state.lastEphemeris = reference;
    ++state.ephemerisCount;
    // GLONASS satellites are numbered after the 32 GPS ones: slot 1 becomes 33.
    SetEphemerisPiece(e.outputs, in.slot + 32, &record);
    return kAnswerDone;
}

double StreamRecordDecoder::EventTimeOntoWeek(double moscowSeconds) const {
    const StreamDecodingState& state = engine->recordStream.state;
    DayReference reference = state.lastEphemeris;
    // The last ephemeris gives the day only when ephemerides have come and none of them was GPS.
    // Otherwise the session header's start time does.
    if (state.ephemerisCount == 0 || state.gpsEphemerisDecoded)
        reference = DayReferenceOfWeekTime(engine->naming.header.seconds);
    return GlonassTimeOntoWeek(moscowSeconds, reference);
}

int StreamRecordDecoder::DecodeEvent(int count, const unsigned char* body) {
    DownloadEngine& e = *engine;
    StreamDecodingState& state = e.recordStream.state;
    bool glonass = false;
    double time = StreamEventSeconds(body, state.littleEndian, glonass);
    if (glonass) time = EventTimeOntoWeek(time);
    char text[257];
    std::memcpy(text, body + kStreamEventFixedBytes, static_cast<std::size_t>(count));
    text[count] = '\0';
    int headerWeek = e.bFile.header.week;
    int week = EventWeek(headerWeek, state.ephemerisWeek, time, state.previousEventTime);
    // The week passes through a local int and is stored back, so a change made by EventWeek
    // reaches the header and the events after this one.
    e.bFile.header.week = headerWeek;
    FormatEventLines(e, 'C', time, week, text);
    // Set last, because EventWeek above needs the time of the event before this one.
    state.previousEventTime = time;
    return kAnswerDone;
}

int StreamRecordDecoder::DecodePhotoMark(const unsigned char* body) {
    DownloadEngine& e = *engine;
    bool glonass = false;
    // The time fields start four bytes into the body, whereas FormatPhotoMark gets the body from
    // its start.
    double time = StreamEventSeconds(body + 4, e.recordStream.state.littleEndian, glonass);
    if (glonass) time = EventTimeOntoWeek(time);
    char line[kPhotoLineCapacity];
    // Seconds are scaled to microseconds: 1.5 becomes 1500000.
    int length = FormatPhotoMark(reinterpret_cast<const char*>(body), time * 1e6, line, sizeof line);
    SetOutputPiece(e.outputs, kOutputP, line, length);
    return kAnswerDone;
}

int StreamRecordDecoder::DecodePosition(const unsigned char* body) {
    DownloadEngine& e = *engine;
    unsigned char record[kStreamPositionBytes];
    // The position decoder expects the receiver's big-endian order, so only little-endian streams
    // are converted. Both branches fill a local record and leave the stream's bytes unchanged.
    if (e.recordStream.state.littleEndian) PositionToBigEndian(body, record);
    else std::memcpy(record, body, sizeof record);
    return DecodeStreamPositionPiece(e, record);
}
