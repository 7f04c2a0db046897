/*
 * Writes observation and position records bit by bit from values already in recorded units. The
 * observation encoders share one path: counts, then the satellite or measurement fields, then
 * PutTail, then FinishBitRecord for padding and sum. The compressed epoch and the position forms
 * frame themselves, with a length word in front. The order and width of the Put calls are the
 * format itself, since no field carries a tag; changing one shifts everything behind it.
 */
#include "bit_packed_encoder.h"

#include <cmath>
#include <cstring>

namespace {

uint32_t SiteBits(const std::string& site) {
    uint32_t value = 0;
    // The first character lands in the highest byte: "SITE" gives 0x53495445. Shorter names are
    // filled with zero bytes and longer ones are cut after four characters.
    for (int i = 0; i < 4; ++i) value = value << 8 | uint8_t(i < int(site.size()) ? site[i] : 0);
    return value;
}

void PutTail(BitWriter& w, const EpochTailFields& t, bool fileSystemFamily, int clockBits) {
    w.Put(t.timeMs, 30);
    // These 11 bits sit between time and site, so a reader that takes the wrong family misreads
    // everything from the site on.
    if (fileSystemFamily) w.Put(0x5A5, 11);
    w.Put(SiteBits(t.site), 32);
    w.Put(t.x, 31);
    w.Put(t.y, 31);
    w.Put(t.z, 31);
    w.Put(t.vx, 21);
    w.Put(t.vy, 21);
    w.Put(t.vz, 21);
    w.Put(t.clock, clockBits);
    w.Put(t.pdop, 9);
}

// Code range in cycles as sign, whole cycles and hundredths.
void PutCodeRange(BitWriter& w, double cycles) {
    const double magnitude = std::fabs(cycles);
    const double whole = std::floor(magnitude);
    w.Put(cycles < 0 ? 1 : 0, 1);
    w.Put(int64_t(whole), 28);
    // Rounding is needed because 12.34 - 12 falls just short of 0.34; -12.34 is written as 1, 12,
    // 34. A fraction of 0.995 or more would become 100 without a carry into the whole cycles,
    // hence the multiples of 0.01.
    w.Put(std::llround((magnitude - whole) * 100), 7);
}

}  // namespace

void PutSignedPhase(BitWriter& w, double cycles) {
    const double magnitude = std::fabs(cycles);
    const double whole = std::floor(magnitude);
    w.Put(cycles < 0 ? 1 : 0, 1);
    w.Put(int64_t(whole), 28);
    // -3.25 cycles is written as 1, 3, 500. As with the code range there is no carry: fractions
    // that round up to a full cycle are written as 2000.
    w.Put(std::llround((magnitude - whole) * 2000), 11);
}

Bytes FinishBitRecord(BitWriter& w, int recordBits) {
    // `recordBits` is a minimum, so a longer record is never cut. With 245 bits written and a
    // smaller minimum, the padded length is 256.
    const int bits = recordBits > w.BitsWritten() ? recordBits : w.BitsWritten();
    const int padded = (bits + 15) / 16 * 16;
    while (w.BitsWritten() < padded) w.Put(0, 1);
    Bytes record = w.Data();
    // The sum is taken after the padding and before its own two bytes are appended, high byte
    // first.
    const uint16_t sum = WordSum(record);
    record.push_back(uint8_t(sum >> 8));
    record.push_back(uint8_t(sum));
    return record;
}

uint64_t RangeBits(double seconds) {
    uint64_t bits;
    std::memcpy(&bits, &seconds, sizeof bits);
    return bits;
}

Bytes EncodeMultiFrequencyRecord(int channels, int sets, const std::vector<MultiFrequencySatellite>& satellites,
                                 int blocks, const EpochTailFields& tail, bool fileSystemFamily, int recordBits) {
    BitWriter w;
    w.Put(channels, 4);
    w.Put(sets, 6);
    // The block loop is the outer one: block 0 of all satellites comes first, then block 1 of all,
    // then block 2. `blocks` may be at most 3, the size of the per-block arrays.
    for (int i = 0; i < blocks; ++i)
        for (const MultiFrequencySatellite& s : satellites) {
            w.Put(s.prnField, 5);
            w.Put(s.slot, 6);
            w.Put(s.warning[i], 8);
            if (i == 0) {
                // Block 0 carries the full range as a 64-bit pattern, high half first; the later
                // blocks carry only a 21-bit offset.
                w.Put(int64_t(s.rangeBits >> 32), 32);
                w.Put(int64_t(s.rangeBits & 0xFFFFFFFFu), 32);
                w.Put(s.doppler, 25);
            } else {
                w.Put(s.rangeOffset[i], 21);
            }
            w.Put(s.snr[i], 8);
            // Block 1 has a 14-bit phase offset where the others have the 40-bit signed phase, so
            // the three blocks differ in length: 185, 91 and 117 bits per satellite.
            if (i == 1)
                w.Put(s.phaseOffset, 14);
            else
                PutSignedPhase(w, s.phase[i]);
            w.Put(s.byte18[i], 7);
            w.Put(s.correction[i], 14);
            w.Put(s.statusWord[i], 8);
        }
    // The clock takes 22 bits in this record and 18 in the other users of PutTail.
    PutTail(w, tail, fileSystemFamily, 22);
    return FinishBitRecord(w, recordBits);
}

Bytes EncodeMeasurementList(int channels, const std::vector<ListMeasurement>& measurements,
                            const EpochTailFields& tail, int recordBits) {
    BitWriter w;
    w.Put(channels, 4);
    // Counts measurements, not satellites: one satellite on two frequencies adds two entries. Six
    // bits allow 63.
    w.Put(int64_t(measurements.size()), 6);
    for (const ListMeasurement& m : measurements) {
        w.Put(m.prnField, 5);
        w.Put(m.slot, 6);
        w.Put(m.status, 2);
        w.Put(m.range, 31);
        w.Put(m.doppler, 25);
        w.Put(m.snr, 7);
        PutSignedPhase(w, m.phase);
        w.Put(m.byte18, 7);
        w.Put(m.warning, 3);
        w.Put(m.lossOfLock, 1);
        w.Put(m.correction, 14);
        w.Put(m.statusWord, 8);
    }
    PutTail(w, tail, false, 18);
    return FinishBitRecord(w, recordBits);
}

Bytes EncodeCarrierEpoch(int recordType, bool class0, const std::vector<CarrierSatellite>& satellites,
                         const EpochTailFields& tail, uint32_t base, int recordBits) {
    // Type 4 adds lock, channel and Doppler to each satellite; other record types share the
    // remaining fields in the same order.
    const bool type4 = recordType == 4;
    BitWriter w;
    w.Put(int64_t(satellites.size()), class0 ? 4 : 5);
    for (const CarrierSatellite& s : satellites) {
        if (type4) w.Put(s.lock, 15);
        w.Put(s.prnField, 5);
        if (type4) w.Put(s.channel, class0 ? 4 : 5);
        w.Put(s.status, 2);
        w.Put(s.range, class0 ? 24 : 27);
        if (type4) w.Put(s.doppler, 25);
        w.Put(s.snr1, 7);
        w.Put(s.snr2, 7);
        PutCodeRange(w, s.codeRange);
        w.Put(s.fraction1, 11);
        // Filler that is not zero, so a reader with a wrong field border picks up altered values
        // instead of harmless zeros.
        w.Put(0x7FF, 11);  // not used by the engine
        w.Put(s.fraction2, 11);
        w.Put(-12345, 21);  // not used by the engine
        w.Put(s.warning, 3);
    }
    PutTail(w, tail, false, 18);
    // The base belongs to the record's contents, so it must be written before the padding.
    if (class0) w.Put(base, 26);
    return FinishBitRecord(w, recordBits);
}

Bytes EncodeEpoch7(const std::vector<Epoch7Satellite>& satellites, const EpochTailFields& tail, int recordBits) {
    BitWriter w;
    w.Put(int64_t(satellites.size()), 5);
    for (const Epoch7Satellite& s : satellites) {
        w.Put(s.prnField, 5);
        w.Put(s.channel, 5);
        w.Put(s.status, 2);
        w.Put(s.range, 31);
        w.Put(s.doppler, 25);
        w.Put(s.snr1, 7);
        w.Put(s.snr2, 7);
        PutSignedPhase(w, s.phase1);
        w.Put(s.byte18First, 7);
        PutSignedPhase(w, s.phase2);
        w.Put(s.byte18Second, 7);
        w.Put(s.warning, 3);
        w.Put(s.lossOfLock, 1);
        // Sign and magnitude instead of the signed 14-bit field of the other records: -250 is
        // written as 1, then 250. The magnitude must stay below 8192.
        w.Put(s.correction < 0 ? 1 : 0, 1);
        w.Put(std::abs(s.correction), 13);
        w.Put(s.statusWord, 8);
    }
    PutTail(w, tail, false, 18);
    return FinishBitRecord(w, recordBits);
}

Bytes EncodeCompressedEpoch(bool class3, const std::vector<CompressedSatellite>& satellites, uint32_t timeMs,
                            int32_t clock, bool newSite, const std::string& site) {
    BitWriter w;
    w.Put(int64_t(satellites.size()), 5);
    for (const CompressedSatellite& s : satellites) {
        w.Put(s.prnField, 5);
        if (class3) {
            w.Put(s.range, 31);
            w.Put(s.correction, 14);
            w.Put(s.statusWord, 8);
        } else {
            w.Put(s.range, 27);
            PutCodeRange(w, s.codeRange);
        }
        w.Put(s.rejected, 1);
    }
    w.Put(timeMs, 30);
    w.Put(clock, 18);
    w.Put(newSite ? 1 : 0, 1);
    // The site is present only when its flag is set. 31 bits are enough for ASCII names, as the
    // top bit of the first character is zero.
    if (newSite) w.Put(SiteBits(site), 31);
    int bits = w.BitsWritten();
    // One satellite outside class 3 gives 5 + 69 + 49 = 123 bits, which is raised to 128. `bits`
    // is fixed before the padding loop, so the target does not move as zeros are added.
    if (bits < 8 * 16) bits = 8 * 16;  // at least eight words
    while (w.BitsWritten() < (bits + 15) / 16 * 16) w.Put(0, 1);
    Bytes body = w.Data();
    // The count is in 16-bit words and leaves out itself and the sum: a 16-byte body gives 8.
    Bytes record = {uint8_t(body.size() / 2 >> 8), uint8_t(body.size() / 2)};
    record.insert(record.end(), body.begin(), body.end());
    // Covers the count word as well as the body, unlike WithLengthAndCheck, which sums the body
    // alone.
    const uint16_t sum = WordSum(record);
    record.push_back(uint8_t(sum >> 8));
    record.push_back(uint8_t(sum));
    return record;
}

Bytes EncodeStreamPosition(int32_t timeMs, const std::string& site, double x, double y, double z,
                           uint16_t weekWord, uint16_t pdop, uint16_t flags) {
    BigEndianWriter w;
    w.I32(timeMs);
    w.Text(site, 4);
    w.F64(x);
    w.F64(y);
    w.F64(z);
    w.U16(weekWord);
    w.U16(pdop);
    w.U16(flags);
    w.U32(0xDEADBEEF);  // not read
    Bytes record = w.Data();
    // The sum is computed over the 42 bytes before push_back extends the record.
    record.push_back(EightBitSum(record));
    return record;
}

void PutPositionDelta(BitWriter& w, const PositionDelta& d) {
    // Indexed by kind. The prefix is `kind` ones and a zero, and the skip bits fill up the word,
    // so kinds 0 to 4 take 96, 80, 64, 32 and 16 bits. Kind 1, for example, is 2 + 6 + 3 x 24 =
    // 80.
    static const int kSkip[] = {0, 6, 13, 4, 2};
    static const int kWidth[] = {32, 24, 16, 8, 9};
    for (int i = 0; i < d.kind; ++i) w.Put(1, 1);
    w.Put(0, 1);
    w.Put(0, kSkip[d.kind]);
    if (d.kind == 4) {
        w.Put(d.pdop, 9);
    } else {
        // In kind 0 the single prefix bit takes the place of one bit of dx, which keeps the three
        // coordinates within 96 bits.
        w.Put(d.dx, d.kind == 0 ? 31 : kWidth[d.kind]);
        w.Put(d.dy, kWidth[d.kind]);
        w.Put(d.dz, kWidth[d.kind]);
    }
    while (w.BitsWritten() % 16) w.Put(0, 1);
}

namespace {
// Length word, check word and the body.
Bytes WithLengthAndCheck(const Bytes& body) {
    Bytes record = {uint8_t(body.size() / 2 >> 8), uint8_t(body.size() / 2)};
    // The check word stands before the body, so it must be worked out from the finished body
    // first.
    const uint16_t sum = WordSum(body);
    record.push_back(uint8_t(sum >> 8));
    record.push_back(uint8_t(sum));
    record.insert(record.end(), body.begin(), body.end());
    return record;
}
}  // namespace

Bytes EncodePositionFirstForm(const PositionFirstFormFields& f, int weekBits, const std::vector<PositionDelta>& deltas) {
    BitWriter w;
    w.Put(f.mask, 32);
    w.Put(SiteBits(f.site), 32);
    w.Put(f.x, 31);
    w.Put(f.y, 31);
    w.Put(f.z, 31);
    w.Put(f.week, weekBits);
    w.Put(f.timeMs, 30);
    w.Put(f.interval, 17);
    w.Put(f.differential, 1);
    w.Put(f.pdop, 9);
    while (w.BitsWritten() % 16) w.Put(0, 1);
    // The position part has been padded to a word border, so each delta starts on a whole word.
    for (const PositionDelta& d : deltas) PutPositionDelta(w, d);
    return WithLengthAndCheck(w.Data());
}

Bytes EncodePositionSecondForm(const PositionDelta& delta) {
    BitWriter w;
    PutPositionDelta(w, delta);
    return WithLengthAndCheck(w.Data());
}
