/*
 * Turns one bit-packed observation record into an epoch. DecodeBitPackedRecord gets the length
 * from the leading counts through BitPackedRecordWords, compares the word sum, and only then lets
 * the decoder of the layout read the fields. The decoders share one BitCursor and read strictly in
 * record order, so a read added or dropped shifts every later field and must be matched in the bit
 * counts of the length rule. The work is done on a copy of decoding.epoch, stored back only on
 * success. Type 21 has a path of its own, because its length stands in a count word.
 */
#include "bit_packed_records.h"

#include "bit_fields.h"
#include "byte_order.h"
#include "record_checks.h"
#include "satellite_position.h"
#include "wendel32.h"

#include <cmath>
#include <cstring>

namespace {

// Block 2's Doppler from block 0's in the multi-frequency epoch.
constexpr double kThirdFrequencyDopplerFactor = 0.7792207792207793;
// The distance light travels in 1 ns; kClockUnit is the distance for 10 ns. Clock fields are
// thereby turned from time into metres.
constexpr double kType9ClockUnit = 0.299792458;  // m
constexpr double kClockUnit = 2.99792458;        // m
constexpr uint8_t kUnfilledWarning = 7;          // type 8: a block no measurement filled
constexpr uint8_t kCompressedRejectedWarning = 4;
constexpr uint8_t kMeasuredQuality = 5;
constexpr int kCompressedMinimumWords = 8;

int U(BitCursor& c, int count) { return ReadBitField(c, count, kBitsUnsigned); }
int S(BitCursor& c, int count) { return ReadBitField(c, count, kBitsSigned); }

bool IsFileSystemFamily(int engineType) { return engineType >= 13 && engineType <= 16; }
bool HasSingleBlockType9(int engineType) { return engineType == 15 || engineType == 16; }

// Channels of a type-8 or type-9 slot number: three per channel on the
// attitude receiver.
int ChannelCount(int channels, int engineType) { return engineType == 6 ? channels * 3 : channels; }

void ReadSite(BitCursor& c, int count, char (&site)[4]) {
    // The first character comes from the top 8 bits. With a count of 31 the value is still
    // right-aligned, so the first character has only 7 bits. No terminating zero is written: all
    // four places are text.
    const uint32_t value = uint32_t(ReadBitField(c, count, kBitsUnsigned));
    for (int i = 0; i < 4; ++i) site[i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A carrier phase of sign, whole cycles and a fraction in 1/2000 cycle.
double ReadSignedPhase(BitCursor& c) {
    // Sign and magnitude, not two's complement, 40 bits in all: sign 1, whole 100 and fraction 500
    // give -100.25.
    const int sign = U(c, 1);
    const double whole = double(uint32_t(U(c, 28)));
    const double phase = whole + U(c, 11) / 2000.0;
    return sign ? -phase : phase;
}

// The epoch tail of types 4, 5, 7, 8 and 9.
void ReadEpochTail(BitCursor& c, const BitPackedSession& session, bool multiFrequency, BFileEpoch& e) {
    e.time = U(c, 30) / 1000.0;
    // These 11 bits are stepped over without being read; the type-9 length rule adds the same 11
    // for these engine types.
    if (IsFileSystemFamily(session.engineType)) c.position += 11;
    ReadSite(c, 32, e.siteName);
    e.x = S(c, 31) * 0.01;
    e.y = S(c, 31) * 0.01;
    e.z = S(c, 31) * 0.01;
    e.vx = float(S(c, 21) * 0.01);
    e.vy = float(S(c, 21) * 0.01);
    e.vz = float(S(c, 21) * 0.01);
    e.clockOffset = multiFrequency ? S(c, 22) * kType9ClockUnit : S(c, 18) * kClockUnit;
    // Nine bits reach at most 511, so the scaled value stays within 51100 and fits the uint16_t.
    e.pdop = uint16_t(U(c, 9) * 100);
    e.clockDrift = 0;
}

// ---- Type 9: blocks outer, satellites inner ---------------------------------

int DecodeMultiFrequency(const BitPackedSession& session, BitCursor& c, ObservationEpoch& e) {
    const int channels = ChannelCount(U(c, 4), session.engineType);
    const int sets = U(c, 6);
    const bool singleBlock = HasSingleBlockType9(session.engineType);
    const int satellites = singleBlock ? sets : sets / 3;  // the length rule checked the counts
    const int blocks = session.blockCount < 1 ? 1 : (session.blockCount > 3 ? 3 : session.blockCount);
    for (int i = 0; i < blocks; ++i) {
        for (int j = 0; j < satellites; ++j) {
            rawdata& s = e.satellites[j];
            RawObsBlock& b = s.blocks[i];
            s.prn = uint8_t(U(c, 5) + (singleBlock ? 0 : 1));
            // The slot number runs on through the blocks and is folded back to a channel: with 12
            // channels, slot 14 gives 13 % 12 + 1 = 2. The divisor is at least 1 here, since the
            // length rule refuses fewer channels than satellites and without satellites the loop
            // does not run.
            s.channel = uint8_t((U(c, 6) - 1) % channels + 1);
            b.quality = 0;
            b.warning = uint8_t(U(c, 8));
            b.fixStatus = uint8_t((b.warning & 3) + kFixRejected);
            // Bit 3 of a block's own warning byte blanks the values of the second and third
            // frequency. Their fields are still read below, because the cursor has to move past
            // them either way.
            const bool noSecondFrequencies = (b.warning & 8) != 0;
            if (i == 0) {
                // The range is the bit pattern of a double, high half first. U returns int, so
                // each half goes through uint32_t; otherwise a low half with its top bit set would
                // be sign-extended over the high one.
                const uint64_t high = uint32_t(U(c, 32));
                const uint64_t bits = (high << 32) | uint32_t(U(c, 32));
                double range;
                std::memcpy(&range, &bits, sizeof range);
                // Written as a negated test so that a NaN, which fails both comparisons, is
                // refused as well.
                if (!(range >= 0.0 && range <= 1.0)) return kAnswerMeasurementCount;
                b.range = range;
                b.doppler = S(c, 25) * 10;
                // Only block 0 carries a Doppler field, so the other two blocks get theirs here. A
                // value of 1000 gives 1000 for block 1 and, cut towards zero, 779 for block 2.
                s.blocks[1].doppler = noSecondFrequencies ? 0 : b.doppler;
                s.blocks[2].doppler = noSecondFrequencies ? 0 : int32_t(b.doppler * kThirdFrequencyDopplerFactor);
            } else {
                // Later blocks hold only the difference from block 0, which is why the block loop
                // is the outer one and block 0 must be complete first. A field of 5000 adds 5 ns
                // to the range.
                const double offset = S(c, 21) * 1e-12;
                b.range = noSecondFrequencies ? 0.0 : s.blocks[0].range + offset;
            }
            b.snr = uint8_t(U(c, 8));
            if (i == 1) {
                const double offset = S(c, 14) / 1000.0;
                b.phase = noSecondFrequencies ? 0.0 : s.blocks[0].phase + offset;
            } else {
                const double phase = ReadSignedPhase(c);
                b.phase = (i == 2 && noSecondFrequencies) ? 0.0 : phase;
            }
            b.receiverByte = uint8_t(U(c, 7));
            b.rangeCorrection = float(S(c, 14) / 100.0);
            b.statusWord = int16_t(U(c, 8));
        }
    }
    e.record.satCount = int8_t(satellites);
    ReadEpochTail(c, session, true, e.record);
    return 0;
}

// ---- Type 8: a list of single measurements ---------------------------------

int DecodeMeasurementList(const BitPackedSession& session, BitCursor& c, ObservationEpoch& e) {
    const int channels = ChannelCount(U(c, 4), session.engineType);
    const int measurements = U(c, 6);
    // Keeps the slot arithmetic below from dividing by zero; the length rule does not check the
    // channel count of this type.
    if (measurements > 0 && channels == 0) return kAnswerCompressedLength;
    bool filled[kEpochSatelliteSlots][kMaxObsBlocks] = {};
    for (rawdata& s : e.satellites)
        for (RawObsBlock& b : s.blocks) b.warning = kUnfilledWarning;
    int rows = 0;
    for (int k = 0; k < measurements; ++k) {
        const int prn = U(c, 5) + 1;
        const int slot = U(c, 6) - 1;
        // With 12 channels, a slot field of 15 gives slot 14, hence channel 3 and frequency 1.
        const int channel = slot % channels + 1;
        int frequency = slot / channels;
        if (frequency == 2 && session.obsKind != 3) frequency = 1;
        // A negative frequency arises only from a slot field of 0 with a single channel, -1 / 1;
        // with more channels the division gives 0.
        if (frequency < 0 || frequency >= kMaxObsBlocks) return kAnswerMeasurementCount;
        int row = rows;
        // A first-frequency measurement opens a new row even if its satellite is already listed.
        // The others join the row with the same prn and channel, the last one if several match,
        // and open a row of their own if none does.
        if (frequency != 0)
            for (int r = 0; r < rows; ++r)
                if (e.satellites[r].prn == prn && e.satellites[r].channel == channel) row = r;
        if (row == rows) {
            if (rows == kEpochSatelliteSlots) return kAnswerMeasurementCount;
            ++rows;
        }
        rawdata& s = e.satellites[row];
        s.prn = uint8_t(prn);
        s.channel = uint8_t(channel);
        RawObsBlock& b = s.blocks[frequency];
        b.fixStatus = uint8_t(U(c, 2) + kFixRejected);
        b.range = uint32_t(U(c, 31)) * 1e-10;
        b.doppler = S(c, 25) * 10;
        b.snr = uint8_t(U(c, 7) * 2);
        b.phase = ReadSignedPhase(c);
        b.receiverByte = uint8_t(U(c, 7));
        b.warning = uint8_t(U(c, 3));
        b.quality = b.warning > 3 ? 0 : kMeasuredQuality;
        // Added after the quality is set, so a loss of lock alone does not lower the quality to 0.
        if (U(c, 1)) b.warning |= kWarningLossOfLock;
        b.rangeCorrection = float(S(c, 14) / 100.0);
        b.statusWord = int16_t(U(c, 8));
        filled[row][frequency] = true;
    }
    e.record.satCount = int8_t(rows);
    ReadEpochTail(c, session, false, e.record);
    // Blocks no measurement reached keep only their mark.
    for (int r = 0; r < kEpochSatelliteSlots; ++r)
        for (int f = 0; f < kMaxObsBlocks; ++f)
            if (!filled[r][f]) {
                std::memset(&e.satellites[r].blocks[f], 0, sizeof(RawObsBlock));
                e.satellites[r].blocks[f].warning = kUnfilledWarning;
            }
    return 0;
}

// ---- Types 4, 5 and 7 ----------------------------------------------------

// Fields of types 4 and 5 (and 7 of firmware class 0) after the range:
// signal strengths, code range, phase fractions and warning bits, then the
// carrier reconstruction and the loss-of-lock test.
void ReadCarrierFields(BitCursor& c, uint32_t lockCounter, CarrierTrack& track, rawdata& s) {
    RawObsBlock& first = s.blocks[0];
    RawObsBlock& second = s.blocks[1];
    first.snr = uint8_t(U(c, 7) * 2);
    second.snr = uint8_t(U(c, 7));
    const int sign = U(c, 1);
    double codeRange = double(uint32_t(U(c, 28))) + U(c, 7) * 0.01;
    if (sign) codeRange = -codeRange;
    const double fraction1 = U(c, 11) * 0.0005;
    // The value is dropped, but the read has to stay: it moves the cursor to the next fraction.
    U(c, 11);  // not used
    const double fraction2 = U(c, 11) * 0.0005;
    S(c, 21);  // not used
    first.warning = uint8_t(U(c, 3));
    first.quality = first.warning >= 4 ? 0 : kMeasuredQuality;
    ReconstructCarrier(track, codeRange, fraction1, fraction2, first, second);
    CheckLossOfLock(track, lockCounter, first);
}

int DecodeCarrierEpoch(int recordType, const BitPackedSession& session, BitCursor& c,
                       CarrierTrack (&tracks)[kCarrierTracks], ObservationEpoch& e) {
    const bool class0 = session.firmwareClass == 0;
    const bool type4 = recordType == kRecordClass0Epoch4;
    const int satellites = U(c, class0 ? 4 : 5);
    // The fields are kept aside because, for firmware class 0, the base they are counted from is
    // only read after the epoch tail.
    double rangeFields[kEpochSatelliteSlots] = {};
    for (int j = 0; j < satellites; ++j) {
        rawdata& s = e.satellites[j];
        RawObsBlock& b = s.blocks[0];
        const uint32_t lockCounter = type4 ? uint32_t(U(c, 15)) * 500 : 0;
        s.prn = uint8_t(U(c, 5) + 1);
        s.channel = type4 ? uint8_t(U(c, class0 ? 4 : 5)) : 0;
        b.fixStatus = uint8_t(U(c, 2) + kFixRejected);
        rangeFields[j] = class0 ? S(c, 24) * 1e-8 : uint32_t(U(c, 27)) * 1e-9;
        b.doppler = type4 ? S(c, 25) * 10 : 0;
        // The tracks belong to `decoding` and outlast this record, unlike the epoch copy. The
        // index is the prn, 1 to 32, so entry 32 must exist.
        ReadCarrierFields(c, lockCounter, tracks[s.prn], s);
    }
    e.record.satCount = int8_t(satellites);
    ReadEpochTail(c, session, false, e.record);
    if (class0) {
        // Ranges are counted from a transmission-time base after the tail.
        const double base = U(c, 26) * 0.01;
        const double epochTime = RoundToHundredths(e.record.time);
        // Epoch time 100.00, base 99.90 and field 0.02 give a range of 100.00 - 99.92 = 0.08 s.
        for (int j = 0; j < satellites; ++j) e.satellites[j].blocks[0].range = epochTime - (base + rangeFields[j]);
    } else {
        for (int j = 0; j < satellites; ++j) e.satellites[j].blocks[0].range = rangeFields[j];
    }
    return 0;
}

int DecodeEpoch7(const BitPackedSession& session, BitCursor& c, ObservationEpoch& e) {
    const int satellites = U(c, 5);
    for (int j = 0; j < satellites; ++j) {
        rawdata& s = e.satellites[j];
        RawObsBlock& first = s.blocks[0];
        RawObsBlock& second = s.blocks[1];
        s.prn = uint8_t(U(c, 5) + 1);
        s.channel = uint8_t(U(c, 5));
        first.fixStatus = uint8_t(U(c, 2) + kFixRejected);
        first.range = uint32_t(U(c, 31)) * 1e-10;
        first.doppler = S(c, 25) * 10;
        first.snr = uint8_t(U(c, 7) * 2);
        second.snr = uint8_t(U(c, 7));
        first.phase = ReadSignedPhase(c);
        first.receiverByte = uint8_t(U(c, 7));
        // The second block gets only signal strength, phase and receiver byte; its other fields
        // stay at the zeros the caller put there.
        second.phase = ReadSignedPhase(c);
        second.receiverByte = uint8_t(U(c, 7));
        first.warning = uint8_t(U(c, 3));
        first.quality = first.warning > 3 ? 0 : kMeasuredQuality;
        if (U(c, 1)) first.warning |= kWarningLossOfLock;
        const int sign = U(c, 1);
        // Sign and 13-bit magnitude here, whereas types 8 and 9 store this correction as a signed
        // 14-bit field.
        const double correction = U(c, 13) / 100.0;
        first.rangeCorrection = float(sign ? -correction : correction);
        first.statusWord = int16_t(U(c, 8));
    }
    e.record.satCount = int8_t(satellites);
    ReadEpochTail(c, session, false, e.record);
    return 0;
}

// ---- Type 21: the compressed TOLVAR epoch ----------------------------------

int DecodeCompressed(const BitPackedSession& session, ObservationDecoding& decoding,
                     const unsigned char* record, std::size_t size) {
    if (size < 2) return kAnswerTransferFault;
    const int words = BigEndian16(record);
    if (words < kCompressedMinimumWords) return kAnswerTolvar1Length;
    // The count word itself plus n words of body: n = 8 gives 18 bytes, and with the check word
    // the record needs 20.
    const std::size_t checked = std::size_t(words + 1) * 2;
    if (checked + 2 > size) return kAnswerTransferFault;
    if (WordSum16(record, checked) != BigEndian16(record + checked)) return kAnswerChecksum;
    BitCursor c{record + 2, checked - 2};
    const int satellites = U(c, 5);
    if (satellites > kEpochSatelliteSlots) return kAnswerTolvar1Length;

    ObservationEpoch e = decoding.epoch;
    std::memset(e.satellites, 0, sizeof e.satellites);
    for (int j = 0; j < satellites; ++j) {
        rawdata& s = e.satellites[j];
        RawObsBlock& b = s.blocks[0];
        s.prn = uint8_t(U(c, 5) + 1);
        s.channel = 99;
        if (session.firmwareClass == 3) {
            b.range = uint32_t(U(c, 31)) * 1e-10;
            b.phase = 0;
            b.rangeCorrection = float(S(c, 14) / 100.0);
            b.statusWord = int16_t(U(c, 8));
        } else {
            b.range = uint32_t(U(c, 27)) * 1e-9;
            const int sign = U(c, 1);
            // Rounded to whole cycles: 1234 and 56 hundredths give floor(1235.06) = 1235. The sign
            // is applied afterwards, so halves round away from zero.
            const double cycles = std::floor(double(uint32_t(U(c, 28))) + U(c, 7) * 0.01 + 0.5);
            b.phase = sign ? -cycles : cycles;
        }
        const bool rejected = U(c, 1) != 0;
        b.warning = rejected ? kCompressedRejectedWarning : 0;
        b.fixStatus = rejected ? kFixRejected : kFixOffered;
        b.quality = rejected ? 0 : kMeasuredQuality;
    }
    BFileEpoch& r = e.record;
    r.satCount = int8_t(satellites);
    r.time = U(c, 30) / 1000.0;
    r.x = r.y = r.z = 0;
    r.vx = r.vy = r.vz = 0;
    r.clockDrift = 0;
    r.pdop = 0;
    // Satellites, their count and the time must be in `e` before this call. The clock offset is
    // read after it, so the record's own value is the one that stays.
    ComputePointPosition(decoding.fix, decoding.ephemerides, session.obsKind, e);
    r.clockOffset = S(c, 18) * kClockUnit;
    // Without the flag bit no name follows, and the one in `e` is left alone.
    if (U(c, 1)) ReadSite(c, 31, r.siteName);
    decoding.epoch = e;
    return 0;
}

}  // namespace

int BitPackedRecordWords(int recordType, const BitPackedSession& session, const unsigned char* record,
                         std::size_t size, int& words) {
    BitCursor c{record, size};
    const bool class0 = session.firmwareClass == 0;
    int bits = 0;
    switch (recordType) {
    case kRecordMultiFrequency: {
        const int channels = U(c, 4);
        const int sets = U(c, 6);
        const bool singleBlock = HasSingleBlockType9(session.engineType);
        if (!singleBlock && sets % 3 != 0) return kAnswerMeasurementCount;
        const int satellites = singleBlock ? sets : sets / 3;
        if (satellites > kEpochSatelliteSlots) return kAnswerMeasurementCount;
        if (channels < satellites) return kAnswerCompressedLength;
        // 393 is the sum of a satellite's three blocks, 185 + 91 + 117 bits. The 259 are 10 bits
        // of counts and 249 of epoch tail.
        bits = satellites * (singleBlock ? 185 : 393) + 259 + (IsFileSystemFamily(session.engineType) ? 11 : 0);
        break;
    }
    case kRecordMeasurementList: {
        U(c, 4);
        const int measurements = U(c, 6);
        // 255 is made up of the 10 bits of counts and a 245-bit tail, whose clock field is 4 bits
        // shorter than in type 9.
        bits = session.engineType == 8 ? measurements * 182 + 259 : measurements * 149 + 255;
        break;
    }
    case kRecordClass0Epoch4:
    case kRecordClass0Epoch5:
    case kRecordEpoch7: {
        const int satellites = U(c, class0 ? 4 : 5);
        if (satellites > kEpochSatelliteSlots) return kAnswerMeasurementCount;
        if (class0)
            bits = satellites * (recordType == kRecordClass0Epoch5 ? 138 : 182) + 275;
        else if (recordType == kRecordEpoch7)
            bits = satellites * 202 + 250;
        else  // type 5 reads type 4's fields without lock counter, channel and Doppler
            bits = satellites * (recordType == kRecordClass0Epoch4 ? 186 : 141) + 250;
        break;
    }
    default:
        return kAnswerUnsupportedData;
    }
    // Rounds up to whole words and adds the check word: a type-7 record of 8 satellites outside
    // class 0 has 1866 bits, so 117 + 1 = 118 words.
    words = (bits + 15) / 16 + 1;
    return 0;
}

int DecodeBitPackedRecord(int recordType, const BitPackedSession& session, ObservationDecoding& decoding,
                          const unsigned char* record, std::size_t size) {
    if (recordType == kRecordCompressedTolvar) return DecodeCompressed(session, decoding, record, size);
    int words = 0;
    int result = BitPackedRecordWords(recordType, session, record, size, words);
    if (result != 0) return result;
    const std::size_t bytes = std::size_t(words) * 2;
    // Must come before the sum, which reads up to the last of these bytes.
    if (bytes > size) return kAnswerTransferFault;
    if (WordSum16(record, bytes - 2) != BigEndian16(record + bytes - 2)) return kAnswerChecksum;

    BitCursor c{record, bytes - 2};
    // The copy lets a decoder stop halfway with an error while decoding.epoch keeps the previous
    // epoch. The satellites are cleared because the decoders leave unused slots and fields
    // untouched.
    ObservationEpoch e = decoding.epoch;
    std::memset(e.satellites, 0, sizeof e.satellites);
    switch (recordType) {
    case kRecordMultiFrequency:
        result = DecodeMultiFrequency(session, c, e);
        break;
    case kRecordMeasurementList:
        result = DecodeMeasurementList(session, c, e);
        break;
    case kRecordEpoch7:
        if (session.firmwareClass != 0) {
            result = DecodeEpoch7(session, c, e);
            break;
        }
        [[fallthrough]];
    default:
        result = DecodeCarrierEpoch(recordType, session, c, decoding.tracks, e);
        break;
    }
    if (result != 0) return result;
    SatElevAz(decoding.ephemerides, e);
    decoding.epoch = e;
    return 0;
}
