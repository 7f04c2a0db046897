// The memory-read receivers' session records decoded into output pieces:
// satellite measurements and epochs (types 1, 2) into B-File epochs, GPS
// ephemerides (3) into E-File records, events (6) into D-file lines, N and
// A records (10, 12), attitude lines (20), and the bit-packed and position
// records (4, 5, 7, 8, 9, 21, 22) handed to their decoders.
#include "memory_session_records.h"

#include "download_engine.h"
#include "event_lines.h"
#include "observation_pieces.h"
#include "output_pieces.h"
#include "receiver_float.h"
#include "record_checks.h"
#include "stream_fields.h"
#include "stream_records.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace {

enum MemoryRecordType {
    kTypeSatellite = 1,
    kTypeEpoch = 2,
    kTypeGpsEphemeris = 3,
    kTypeEvent = 6,
    kTypeN = 10,
    kTypeA = 12,
    kTypeAttitude = 20,
    kTypeCompressedTolvar = 21,
    kTypePosition = 22,
};

constexpr int kSatelliteBytes = 42;   // 40 bytes and the check word
constexpr int kEpochBytes = 56;       // 54 bytes and the check word
constexpr int kEphemerisBytes = 132;  // 130 bytes and the check word
constexpr int kNBytes = 124;          // 122 bytes and the check word
constexpr int kNFloats = 30;
constexpr int kARecordBytes = 40;     // ten receiver floats
constexpr int kAttitudeBytes = 48;    // 46 bytes and the check word
constexpr int kEventMinimumCount = 8; // the time's 8 bytes
constexpr int kCompressedMinimumCount = 8;
constexpr int kFirstRolloverWeek = 815;
constexpr double kPhaseFractionUnit = 1e-4;  // cycles

uint16_t Word(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Whether a record type is decoded in data mode `mode` (0 GEODETIC,
// 1 TOLVAR 1, 2 TOLVAR 2, ...).
bool BelongsToMode(int type, int mode) {
    switch (type) {
    case kTypeSatellite:
    case kTypeEpoch:
    case 4: case 5: case 7: case 8: case 9: return mode == 0;
    case kTypeGpsEphemeris:
    case kTypeN:
    case kTypeA: return mode == 0 || mode == 1;
    case kTypeEvent:
    case kTypeAttitude: return true;
    case kTypeCompressedTolvar: return mode == 1;
    case kTypePosition: return mode == 2;
    default: return false;  // unknown types, and type 55 that has no body size
    }
}

// The check word at the end of `bytes` bytes: the word sum of those before.
bool CheckWordHolds(const unsigned char* bytes, int size) {
    return WordSum16(bytes, static_cast<std::size_t>(size - 2)) == Word(bytes + size - 2);
}

// Bytes of the record after its type word, from what is at hand (`avail`
// bytes): 0 with `size` set, kMemoryRecordNeedWords when the leading count
// is not at hand, or a failure code (the record is then passed over).
int RecordBytes(DownloadEngine& engine, int type, const unsigned char* rec, int avail, int& size) {
    switch (type) {
    case kTypeSatellite: size = kSatelliteBytes; return 0;
    case kTypeEpoch: size = kEpochBytes; return 0;
    case kTypeGpsEphemeris: size = kEphemerisBytes; return 0;
    case kTypeN: size = kNBytes; return 0;
    case kTypeAttitude: size = kAttitudeBytes; return 0;
    default: break;
    }
    if (avail < 2) return kMemoryRecordNeedWords;
    const int count = static_cast<int16_t>(Word(rec));
    switch (type) {
    case kTypeEvent: {
        const int n = rec[1];
        if (n < kEventMinimumCount) return kAnswerTransferFault;
        size = 2 * (1 + n / 2 + 2);
        return 0;
    }
    case kTypeA:
        if (count < 0 || 2 + count * kARecordBytes > kABufferCapacity) return kAnswerTransferFault;
        size = 2 * (1 + count * (kARecordBytes / 2) + 1);
        return 0;
    case kTypeCompressedTolvar:
        if (count < kCompressedMinimumCount) return kAnswerTolvar1Length;
        size = 2 * (1 + count + 1);
        return 0;
    case kTypePosition:
        if (count < 0) return kAnswerTolvar2Length;
        size = 2 * (2 + count);
        return 0;
    default: {  // bit-packed epochs: length word first
        int words = 0;
        int r = BitPackedEpochWords(engine, type, rec, static_cast<std::size_t>(avail), words);
        if (r != 0) return r;
        size = 2 * words;
        return 0;
    }
    }
}

// ---- Record decoders: `rec` holds `size` bytes after the type word --------

// The last type-1 body of an epoch: the epoch record that follows is written.
void EndSatellites(DownloadEngine& engine) {
    MemoryRecordState& s = engine.memoryRecords;
    engine.bFile.epoch.satCount = static_cast<int8_t>(s.satelliteCounter);
    s.satellitesDecoded = s.satelliteCounter > 0;
}

int DecodeSatellite(DownloadEngine& engine, const unsigned char* rec) {
    MemoryRecordState& s = engine.memoryRecords;
    const bool more = rec[1] != 0;
    s.moreSatellites = more;
    if (!CheckWordHolds(rec, kSatelliteBytes)) return kAnswerChecksum;
    StreamFields f(rec, false);
    const int prn = f.U8(2);
    // A satellite beyond the epoch's slots or the carrier tracks is refused;
    // the epoch keeps the satellites before it.
    if (s.satelliteCounter >= kEpochSatelliteSlots || prn >= kCarrierTracks) {
        if (!more) EndSatellites(engine);
        return kAnswerTransferFault;
    }
    rawdata& sat = engine.bFile.satellites[s.satelliteCounter];
    std::memset(&sat, 0, sizeof sat);
    sat.prn = static_cast<uint8_t>(prn);
    sat.channel = f.U8(3);
    RawObsBlock& b0 = sat.blocks[0];
    RawObsBlock& b1 = sat.blocks[1];
    b0.quality = f.U8(8);
    b0.fixStatus = f.U8(9);
    b0.warning = f.U8(10);
    b0.snr = f.U8(11);
    b1.snr = f.U8(0);
    b0.range = f.F64(12);  // the transmission time until the epoch record comes
    b0.doppler = f.I32(20);
    sat.elevation = static_cast<uint8_t>(f.U16(36) / 100);
    sat.azimuth = static_cast<uint8_t>(f.U16(38) / 2);
    CarrierTrack& track = engine.observations.tracks[prn];
    ReconstructCarrier(track, f.F64(24), f.U16(32) * kPhaseFractionUnit, f.U16(34) * kPhaseFractionUnit, b0, b1);
    CheckLossOfLock(track, f.U32(4), b0);
    ++s.satelliteCounter;
    if (!more) EndSatellites(engine);
    return 0;
}

int DecodeEpoch(DownloadEngine& engine, const unsigned char* rec) {
    MemoryRecordState& s = engine.memoryRecords;
    if (!CheckWordHolds(rec, kEpochBytes)) return kAnswerChecksum;
    BFileEpoch& epoch = engine.bFile.epoch;
    std::memcpy(epoch.siteName, rec + 4, sizeof epoch.siteName);
    ReadEpochRecordFields(rec, false, epoch);
    if (!s.satellitesDecoded) return 0;
    s.satellitesDecoded = false;
    for (int i = 0; i < epoch.satCount && i < kEpochSatelliteSlots; ++i) {
        rawdata& sat = engine.bFile.satellites[i];
        if (sat.prn < 1 || sat.prn > 37) continue;
        double whole;
        sat.blocks[0].range = 1.0 - std::modf(sat.blocks[0].range, &whole);
    }
    EmitBFilePiece(engine);
    return 0;
}

int DecodeGpsEphemeris(DownloadEngine& engine, const unsigned char* rec) {
    MemoryRecordState& s = engine.memoryRecords;
    if (!CheckWordHolds(rec, kEphemerisBytes)) return kAnswerChecksum;
    const int prn = rec[kEFileBodySize] + 1;
    if (prn < 1 || prn > kMemoryGpsSlots) return 0;
    EFileGpsRecord record;
    ReadStreamGpsEphemeris(rec, false, record);
    const int slot = prn - 1;
    if (s.gpsStored[slot] && s.gpsIodc[slot] == record.iodc) return 0;  // a repeat
    s.gpsStored[slot] = true;
    s.gpsIodc[slot] = record.iodc;
    if (record.week < kFirstRolloverWeek) record.week = static_cast<int16_t>(record.week + 1024);
    s.ephemerisWeek = record.week;
    engine.observations.ephemerides.slots[slot] = record;
    SetEphemerisPiece(engine.outputs, prn, &record);
    return 0;
}

int DecodeEvent(DownloadEngine& engine, const unsigned char* rec, int size) {
    MemoryRecordState& s = engine.memoryRecords;
    if (!CheckWordHolds(rec, size)) return kAnswerChecksum;
    const int n = rec[1];
    char character = static_cast<char>(rec[0]);
    if (!std::isalnum(static_cast<unsigned char>(character))) character = 'C';
    const double time = StreamFields(rec, false).F64(2) * 1e-6;
    char text[256] = {};
    std::memcpy(text, rec + 10, static_cast<std::size_t>(n - kEventMinimumCount));
    int headerWeek = engine.bFile.header.week;
    const int week = EventWeek(headerWeek, s.ephemerisWeek, time, s.previousEventTime);
    engine.bFile.header.week = static_cast<int16_t>(headerWeek);
    FormatEventLines(engine, character, time, week, text);
    s.previousEventTime = time;
    return 0;
}

int DecodeN(DownloadEngine& engine, const unsigned char* rec) {
    if (!CheckWordHolds(rec, kNBytes)) return kAnswerChecksum;
    unsigned char n[kNBytes - 2];
    std::memcpy(n, rec, sizeof n);
    const int16_t leading = static_cast<int16_t>(Word(rec));
    std::memcpy(n, &leading, sizeof leading);
    for (int i = 0; i < kNFloats; ++i) RepackReceiverFloat(n + 2, i);
    SetOutputPiece(engine.outputs, kOutputN, n, static_cast<int>(sizeof n));
    return 0;
}

int DecodeA(DownloadEngine& engine, const unsigned char* rec, int size) {
    if (!CheckWordHolds(rec, size)) return kAnswerChecksum;
    const int16_t count = static_cast<int16_t>(Word(rec));
    unsigned char* to = BeginOutputPiece(engine.outputs, kOutputA);
    std::memcpy(to, &count, sizeof count);
    std::memcpy(to + 2, rec + 2, static_cast<std::size_t>(count * kARecordBytes));
    for (int i = 0; i < count * (kARecordBytes / 4); ++i) RepackReceiverFloat(to + 2, i);
    engine.outputs.length[kOutputA] = static_cast<int16_t>(2 + count * kARecordBytes);
    return 0;
}

int DecodeAttitude(DownloadEngine& engine, const unsigned char* rec) {
    if (!CheckWordHolds(rec, kAttitudeBytes)) return kAnswerChecksum;
    StreamFields f(rec, false);
    BeginOutputPiece(engine.outputs, kOutputS);
    AppendOutputText(engine.outputs, kOutputS, "%9.2lf  %9.4lf %9.4lf %9.4lf %9.4lf %9.4lf    %d\r\n",
                     f.I32(40) / 1000.0, f.F64(0), f.F64(8), f.F64(16), f.F64(32), f.F64(24), int(f.U8(44)));
    return 0;
}

int DecodeRecord(DownloadEngine& engine, int type, const unsigned char* rec, int size) {
    switch (type) {
    case kTypeSatellite: return DecodeSatellite(engine, rec);
    case kTypeEpoch: return DecodeEpoch(engine, rec);
    case kTypeGpsEphemeris: return DecodeGpsEphemeris(engine, rec);
    case kTypeEvent: return DecodeEvent(engine, rec, size);
    case kTypeN: return DecodeN(engine, rec);
    case kTypeA: return DecodeA(engine, rec, size);
    case kTypeAttitude: return DecodeAttitude(engine, rec);
    case kTypePosition: return DecodePositionFirstFormPiece(engine, rec, static_cast<std::size_t>(size));
    default: return DecodeBitPackedEpoch(engine, type, rec, static_cast<std::size_t>(size));
    }
}

void Consume(DownloadEngine& engine, int bytes) {
    MemoryRecordState& s = engine.memoryRecords;
    s.at += bytes;
    s.wordsRead += bytes / 2;
    if (s.wordsRead > s.sessionWords) s.wordsRead = s.sessionWords;
    engine.progress = s.sessionWords > 0 ? s.wordsRead * 100.0 / s.sessionWords : 100.0;
}

}  // namespace

bool QueueMemoryWords(MemoryRecordState& s, const unsigned char* data, int length) {
    if (s.at > 0) {
        std::memmove(s.queue, s.queue + s.at, static_cast<std::size_t>(s.have - s.at));
        s.have -= s.at;
        s.at = 0;
    }
    if (length < 0 || length > kMemoryRecordQueueBytes - s.have) return false;
    std::memcpy(s.queue + s.have, data, static_cast<std::size_t>(length));
    s.have += length;
    return true;
}

int DecodeNextMemoryRecord(DownloadEngine& engine, bool moreToCome) {
    MemoryRecordState& s = engine.memoryRecords;
    for (;;) {
        if (s.wordsRead >= s.sessionWords) {
            engine.progress = 100.0;
            return kMemoryRecordsDone;
        }
        const unsigned char* at = s.queue + s.at;
        const int avail = s.have - s.at;
        int type = kTypeSatellite;
        int typeBytes = 0;
        if (!s.moreSatellites) {
            if (avail < 2) break;
            type = static_cast<int16_t>(Word(at));
            // Negative or foreign types, and types leaving no observation
            // kind, cost their one word.
            if (type < 0 || AdjustObservationKind(engine, type) != 0 ||
                !BelongsToMode(type, engine.naming.dataMode)) {
                Consume(engine, 2);
                continue;
            }
            typeBytes = 2;
            if (type == kTypeSatellite) s.satelliteCounter = 0;
        }
        int size = 0;
        int r = RecordBytes(engine, type, at + typeBytes, avail - typeBytes, size);
        if (r == kMemoryRecordNeedWords) break;
        if (r != 0 || size > kMemoryRecordMaxBytes) {
            Consume(engine, 2);  // a record that cannot be framed costs its type word
            return r != 0 ? r : kAnswerTransferFault;
        }
        if (typeBytes + size > avail) break;
        r = DecodeRecord(engine, type, at + typeBytes, size);
        Consume(engine, typeBytes + size);
        if (r != 0) return r;
        return s.wordsRead >= s.sessionWords ? kMemoryRecordsDone : kMemoryRecordMore;
    }
    if (moreToCome) return kMemoryRecordNeedWords;
    // The session ends inside a record: the rest is refused.
    Consume(engine, s.have - s.at);
    s.wordsRead = s.sessionWords;
    engine.progress = 100.0;
    return kAnswerTransferFault;
}
