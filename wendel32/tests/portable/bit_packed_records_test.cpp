// The bit-packed observation records: records written by the test encoder
// from chosen values, decoded into the expected epochs.
#include "bit_packed_encoder.h"
#include "bit_packed_records.h"
#include "observation_views.h"
#include "wendel32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Holds a session and the decoding state together across calls. Decoding a second record on the
// same object therefore continues from the first, which the carrier phase test depends on.
struct Decoder {
    std::unique_ptr<ObservationDecoding> state{new ObservationDecoding()};
    BitPackedSession session;

    Decoder(int engineType, int firmwareClass, int blockCount, int obsKind) {
        // Zeroing has to come before `ResetSessionObservations`; the other way round it would wipe
        // whatever the reset puts in place.
        std::memset(state.get(), 0, sizeof(ObservationDecoding));
        ResetSessionObservations(*state);
        session.engineType = engineType;
        session.firmwareClass = firmwareClass;
        session.blockCount = blockCount;
        session.obsKind = obsKind;
    }
    // Applies the length rule first and returns its code if it refuses, so a test sees the first
    // failure of either stage. Compressed TOLVAR records skip that rule.
    int Decode(int type, const Bytes& record) {
        int words = 0;
        if (type != kRecordCompressedTolvar) {
            int rule = BitPackedRecordWords(type, session, record.data(), record.size(), words);
            if (rule != 0) return rule;
            // The rule counts 16-bit words, so twice its result must be the size of the encoded
            // record. This ties the encoder's length and the rule to each other before any field
            // is compared.
            EXPECT_EQ(std::size_t(words) * 2, record.size()) << "length rule of type " << type;
        }
        return DecodeBitPackedRecord(type, session, *state, record.data(), record.size());
    }
    EpochView Epoch() const { return ViewOf(state->epoch.record); }
    SatelliteView Satellite(int i) const { return ViewOf(state->epoch.satellites[i]); }
};

// Raw tail fields as the records carry them, paired with `ExpectTail`: time in milliseconds,
// positions and velocities in hundredths. For example, x 433129730 becomes 4331297.30 and vx 12
// becomes 0.12. Change both functions together.
EpochTailFields SampleTail() {
    EpochTailFields t;
    t.timeMs = 345600123;
    t.site = "PT01";
    t.x = 433129730;
    t.y = 56755560;
    t.z = 463313350;
    t.vx = 12;
    t.vy = -3;
    t.vz = 0;
    t.clock = -1000;
    t.pdop = 17;
    return t;
}

// The clock unit is a parameter because it depends on the record type: type 9 uses 0.299792458,
// and the other types tested here use ten times that.
void ExpectTail(const EpochView& e, double clockUnit) {
    EXPECT_DOUBLE_EQ(e.time, 345600.123);
    EXPECT_EQ(e.site, "PT01");
    EXPECT_DOUBLE_EQ(e.x, 4331297.30);
    EXPECT_DOUBLE_EQ(e.y, 567555.60);
    EXPECT_DOUBLE_EQ(e.z, 4633133.50);
    EXPECT_FLOAT_EQ(e.vx, 0.12f);
    EXPECT_FLOAT_EQ(e.vy, -0.03f);
    EXPECT_DOUBLE_EQ(e.clockOffset, -1000 * clockUnit);
    EXPECT_EQ(e.pdop, 1700);
    EXPECT_EQ(e.clockDrift, 0);
}

// Nearly every field gets a different value, so a decoder that mixes up two fields or two
// frequencies fails a check. The PRN field is the PRN less one: 4 stands for PRN 5.
MultiFrequencySatellite TrackedSatellite() {
    MultiFrequencySatellite s;
    s.prnField = 4;
    s.slot = 6;
    s.warning[0] = 1;
    s.warning[1] = 2;
    s.rangeBits = RangeBits(0.0712345678);
    s.doppler = -12345;
    // Range offsets count in 1e-12 s from the first range: 1500 adds 1.5e-9 s to the second block,
    // and -2000 takes 2.0e-9 s off the third.
    s.rangeOffset[1] = 1500;
    s.rangeOffset[2] = -2000;
    s.snr[0] = 45;
    s.snr[1] = 40;
    s.snr[2] = 38;
    s.phase[0] = 123456.5;
    s.phase[2] = -98765.25;
    // Thousandths of a cycle added to the first phase to give the second block's: 123456.5 + 0.250
    // = 123456.75.
    s.phaseOffset = 250;
    s.byte18[0] = 3;
    s.byte18[1] = 4;
    s.byte18[2] = 5;
    s.correction[0] = 125;
    s.correction[1] = -75;
    s.statusWord[0] = 0x81;
    s.statusWord[1] = 2;
    s.statusWord[2] = 3;
    return s;
}

}  // namespace

TEST(BitPackedRecords, MultiFrequencyEpochFillsEveryBlockOfEverySatellite) {
    MultiFrequencySatellite second;
    second.prnField = 30;
    second.slot = 1;
    for (int& w : second.warning) w = 8;  // no second and third frequency
    second.rangeBits = RangeBits(0.0695);
    second.doppler = 777;
    // These second and third frequency values are nonzero on purpose. The zeros expected later
    // then prove that the warning bit suppresses them, not that nothing was sent.
    second.rangeOffset[1] = 1000;
    second.phase[0] = 5.0;
    second.phase[2] = 7.0;
    second.phaseOffset = 100;
    Decoder d(9, 1, 3, 3);
    // Four channels and six measurement sets, that is two satellites of three blocks. The length
    // is 393 for each satellite plus a fixed 259.
    ASSERT_EQ(d.Decode(9, EncodeMultiFrequencyRecord(4, 6, {TrackedSatellite(), second}, 3, SampleTail(), false,
                                                     2 * 393 + 259)),
              0);
    ExpectTail(d.Epoch(), 0.299792458);
    ASSERT_EQ(d.Epoch().satCount, 2);
    const SatelliteView a = d.Satellite(0);
    EXPECT_EQ(a.prn, 5);
    // Slots count from 1 and wrap at the channel count: (6 - 1) % 4 + 1 = 2.
    EXPECT_EQ(a.channel, 2);  // slot 6 of 4 channels
    EXPECT_EQ(a.elevation, 0);
    EXPECT_EQ(a.azimuth, 0);
    EXPECT_DOUBLE_EQ(a.blocks[0].range, 0.0712345678);
    EXPECT_NEAR(a.blocks[1].range, 0.0712345678 + 1.5e-9, 1e-15);
    EXPECT_NEAR(a.blocks[2].range, 0.0712345678 - 2.0e-9, 1e-15);
    EXPECT_EQ(a.blocks[0].doppler, -123450);
    EXPECT_EQ(a.blocks[1].doppler, -123450);
    // -123450 x 0.7792207792207793 is about -96194.8. Rounding to nearest would give -96195, so
    // the check fixes truncation towards zero.
    EXPECT_EQ(a.blocks[2].doppler, -96194);  // x 0.7792207792207793, truncated
    EXPECT_EQ(a.blocks[0].fixStatus, 23);
    EXPECT_EQ(a.blocks[1].fixStatus, 24);
    EXPECT_EQ(a.blocks[2].fixStatus, 22);
    EXPECT_EQ(a.blocks[0].warning, 1);
    EXPECT_EQ(a.blocks[0].quality, 0);
    EXPECT_DOUBLE_EQ(a.blocks[0].phase, 123456.5);
    EXPECT_DOUBLE_EQ(a.blocks[1].phase, 123456.75);
    EXPECT_DOUBLE_EQ(a.blocks[2].phase, -98765.25);
    EXPECT_EQ(a.blocks[0].snr, 45);
    EXPECT_EQ(a.blocks[2].snr, 38);
    EXPECT_EQ(a.blocks[1].receiverByte, 4);
    EXPECT_FLOAT_EQ(a.blocks[0].rangeCorrection, 1.25f);
    EXPECT_FLOAT_EQ(a.blocks[1].rangeCorrection, -0.75f);
    EXPECT_EQ(a.blocks[0].statusWord, 0x81);
    // Warning bit 3: no second and third frequency measurements.
    const SatelliteView b = d.Satellite(1);
    EXPECT_EQ(b.prn, 31);
    EXPECT_EQ(b.channel, 1);
    EXPECT_DOUBLE_EQ(b.blocks[0].range, 0.0695);
    EXPECT_EQ(b.blocks[0].doppler, 7770);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(b.blocks[i].range, 0.0) << i;
        EXPECT_EQ(b.blocks[i].phase, 0.0) << i;
        EXPECT_EQ(b.blocks[i].doppler, 0) << i;
    }
}

TEST(BitPackedRecords, MultiFrequencyCountsAndRanges) {
    EpochTailFields tail = SampleTail();
    std::vector<MultiFrequencySatellite> seven(7, TrackedSatellite());
    {
        SCOPED_TRACE("7 measurement sets on a memory-read receiver");
        Decoder d(9, 1, 3, 3);
        // Seven sets do not divide into satellites of three blocks. The record carries no
        // satellites because the count has to be refused before any would be read.
        Bytes record = EncodeMultiFrequencyRecord(8, 7, {}, 3, tail, false, 0);
        int words = 0;
        EXPECT_EQ(BitPackedRecordWords(9, d.session, record.data(), record.size(), words), kAnswerMeasurementCount);
    }
    {
        SCOPED_TRACE("7 single-block satellites on engine type 15");
        Decoder d(15, 1, 1, 1);
        // Engine type 15 sends the PRN as it is, while the type 9 records above add 1 to the
        // field.
        for (auto& s : seven) s.prnField = 5;  // the PRN itself
        EXPECT_EQ(d.Decode(9, EncodeMultiFrequencyRecord(8, 7, seven, 1, tail, true, 7 * 185 + 259 + 11)), 0);
        EXPECT_EQ(d.Epoch().satCount, 7);
        EXPECT_EQ(d.Satellite(6).prn, 5);
        ExpectTail(d.Epoch(), 0.299792458);
    }
    {
        SCOPED_TRACE("fewer channels than satellites");
        Decoder d(9, 1, 3, 3);
        // Six sets of three blocks mean two satellites, which one channel cannot track. The code
        // differs from that of an impossible count.
        Bytes record = EncodeMultiFrequencyRecord(1, 6, {}, 3, tail, false, 0);
        int words = 0;
        EXPECT_EQ(BitPackedRecordWords(9, d.session, record.data(), record.size(), words), kAnswerCompressedLength);
    }
    {
        SCOPED_TRACE("more satellites than an epoch holds");
        Decoder d(15, 1, 1, 1);
        // Fifteen channels are enough for 13 satellites, so the refusal comes from the epoch's
        // capacity and not from the channel check.
        Bytes record = EncodeMultiFrequencyRecord(15, 13, {}, 1, tail, true, 0);
        int words = 0;
        EXPECT_EQ(BitPackedRecordWords(9, d.session, record.data(), record.size(), words), kAnswerMeasurementCount);
    }
    // Ranges are travel times in seconds; one above a second and one below zero are both refused.
    // The satellite count and time must stay zero, so no half-decoded epoch is left behind.
    for (double range : {1.5, -0.01}) {
        SCOPED_TRACE(range);
        Decoder d(9, 1, 3, 3);
        MultiFrequencySatellite s = TrackedSatellite();
        s.rangeBits = RangeBits(range);
        EXPECT_EQ(d.Decode(9, EncodeMultiFrequencyRecord(4, 3, {s}, 3, tail, false, 393 + 259)),
                  kAnswerMeasurementCount);
        EXPECT_EQ(d.Epoch().satCount, 0);
        EXPECT_EQ(d.Epoch().time, 0.0);
    }
    {
        SCOPED_TRACE("a damaged check word");
        Decoder d(9, 1, 3, 3);
        Bytes record = EncodeMultiFrequencyRecord(4, 3, {TrackedSatellite()}, 3, tail, false, 393 + 259);
        record.back() ^= 1;
        EXPECT_EQ(d.Decode(9, record), kAnswerChecksum);
        // Calls the record decoder directly to get past the length rule in `Decode`. A record one
        // word short is reported as a transfer fault, not as a checksum error.
        EXPECT_EQ(DecodeBitPackedRecord(9, d.session, *d.state, record.data(), record.size() - 2),
                  kAnswerTransferFault);
    }
}

TEST(BitPackedRecords, MeasurementListFillsRowsByFrequency) {
    ListMeasurement first;
    first.prnField = 6;
    first.slot = 3;  // channel 3, first frequency
    first.status = 2;
    first.range = 712345678;
    first.doppler = -4321;
    // The first frequency's signal value is doubled in this record type: 21 becomes 42. In type 9
    // it is taken as sent.
    first.snr = 21;
    first.phase = -2345.5;
    first.byte18 = 9;
    first.warning = 2;
    first.correction = -150;
    first.statusWord = 0x44;
    ListMeasurement marked = first;  // a real measurement whose warning bits are 7
    marked.prnField = 8;
    marked.slot = 5;
    marked.warning = 7;
    marked.lossOfLock = 1;
    ListMeasurement second = first;  // PRN 7's second frequency on channel 3
    // A slot holds both frequency and channel: with 12 channels, (15 - 1) / 12 = 1 is the second
    // frequency and (15 - 1) % 12 + 1 = 3 the channel. The changed range below shows which
    // measurement filled the block.
    second.slot = 15;
    second.range = 712345999;
    ListMeasurement third = first;  // the third frequency counts as the second below kind 3
    third.prnField = 8;
    // (29 - 1) / 12 = 2 is the third frequency and (29 - 1) % 12 + 1 = 5 the channel, so this
    // joins the row of `marked`.
    third.slot = 29;
    Decoder d(5, 1, 2, 2);
    // The two satellites are interleaved in the list, so rows have to be matched by satellite and
    // cannot be filled in order of arrival.
    ASSERT_EQ(d.Decode(8, EncodeMeasurementList(12, {first, marked, second, third}, SampleTail(), 4 * 149 + 255)), 0);
    ExpectTail(d.Epoch(), 2.99792458);
    ASSERT_EQ(d.Epoch().satCount, 2);
    const SatelliteView a = d.Satellite(0);
    EXPECT_EQ(a.prn, 7);
    EXPECT_EQ(a.channel, 3);
    EXPECT_NEAR(a.blocks[0].range, 0.0712345678, 1e-16);
    EXPECT_NEAR(a.blocks[1].range, 0.0712345999, 1e-16);
    EXPECT_EQ(a.blocks[0].doppler, -43210);
    EXPECT_EQ(a.blocks[0].snr, 42);
    EXPECT_DOUBLE_EQ(a.blocks[0].phase, -2345.5);
    EXPECT_EQ(a.blocks[0].fixStatus, 24);
    EXPECT_EQ(a.blocks[0].quality, 5);
    EXPECT_EQ(a.blocks[0].warning, 2);
    EXPECT_FLOAT_EQ(a.blocks[0].rangeCorrection, -1.5f);
    EXPECT_EQ(a.blocks[0].statusWord, 0x44);
    const SatelliteView b = d.Satellite(1);
    EXPECT_EQ(b.prn, 9);
    EXPECT_EQ(b.channel, 5);
    // Loss of lock is added as bit 0x80 on top of the warning bits, so the 7 sent here remains
    // readable beside it.
    EXPECT_EQ(b.blocks[0].warning, 7 | 0x80);
    EXPECT_EQ(b.blocks[0].quality, 0);
    EXPECT_NEAR(b.blocks[0].range, 0.0712345678, 1e-16);
    EXPECT_NEAR(b.blocks[1].range, 0.0712345678, 1e-16);  // from slot 29
    // Blocks no measurement filled: zero but for their mark.
    RawObsBlock unfilled{};
    unfilled.warning = 7;
    EXPECT_EQ(std::memcmp(&d.state->epoch.satellites[0].blocks[2], &unfilled, sizeof unfilled), 0);
    // Row 2 lies beyond the two satellites counted, and it carries the mark as well. The whole
    // block is compared, so a stray value in any field fails.
    EXPECT_EQ(std::memcmp(&d.state->epoch.satellites[2].blocks[0], &unfilled, sizeof unfilled), 0);

    Decoder onlyFirst(5, 1, 2, 2);
    ASSERT_EQ(onlyFirst.Decode(8, EncodeMeasurementList(12, {first}, SampleTail(), 149 + 255)), 0);
    EXPECT_EQ(std::memcmp(&onlyFirst.state->epoch.satellites[0].blocks[1], &unfilled, sizeof unfilled), 0);
    EXPECT_EQ(std::memcmp(&onlyFirst.state->epoch.satellites[0].blocks[2], &unfilled, sizeof unfilled), 0);
}

TEST(BitPackedRecords, MeasurementListRejectsWhatTheEpochCannotHold) {
    ListMeasurement m;
    std::vector<ListMeasurement> thirteen(13, m);
    // Different PRNs keep the measurements from sharing rows; thirteen rows are then one more than
    // the epoch takes.
    for (int i = 0; i < 13; ++i) thirteen[i].prnField = i;
    Decoder d(5, 1, 2, 2);
    EXPECT_EQ(d.Decode(8, EncodeMeasurementList(12, thirteen, SampleTail(), 13 * 149 + 255)), kAnswerMeasurementCount);
    // With zero channels a slot cannot be split into frequency and channel, so the record is
    // refused at the length rule.
    EXPECT_EQ(d.Decode(8, EncodeMeasurementList(0, {m}, SampleTail(), 149 + 255)), kAnswerCompressedLength);
    m.slot = 40;  // frequency 3 of 12 channels
    EXPECT_EQ(d.Decode(8, EncodeMeasurementList(12, {m}, SampleTail(), 149 + 255)), kAnswerMeasurementCount);
    // Engine type 8 records are longer per measurement.
    Decoder j(8, 1, 2, 2);
    m.slot = 1;
    EXPECT_EQ(j.Decode(8, EncodeMeasurementList(12, {m}, SampleTail(), 182 + 259)), 0);
}

namespace {
// Fractions are in 1/2000 of a cycle: 500 is 0.25 and 1000 is 0.5. Only code range, fractions and
// lock vary between epochs; the rest stays fixed so that changes in phase come from these alone.
CarrierSatellite CarrierSample(double codeRange, int fraction1, int fraction2, int lock) {
    CarrierSatellite s;
    s.lock = lock;
    s.prnField = 11;
    s.channel = 7;
    s.status = 2;
    s.range = -100000;  // -0.001 s from the base
    s.doppler = 2500;
    s.snr1 = 20;
    s.snr2 = 17;
    s.codeRange = codeRange;
    s.fraction1 = fraction1;
    s.fraction2 = fraction2;
    s.warning = 1;
    return s;
}
}  // namespace

TEST(BitPackedRecords, Class0EpochRebuildsCarrierPhasesAndRangesFromTheBase) {
    Decoder d(1, 0, 2, 2);
    EpochTailFields tail = SampleTail();
    tail.timeMs = 345600004;  // rounds to 345600.00
    const uint32_t base = 34559993;  // 345599.93 s
    ASSERT_EQ(d.Decode(4, EncodeCarrierEpoch(4, true, {CarrierSample(1000.5, 500, 1000, 10)}, tail, base, 182 + 275)),
              0);
    const SatelliteView s = d.Satellite(0);
    EXPECT_EQ(s.prn, 12);
    EXPECT_EQ(s.channel, 7);
    // The range is the rounded receive time less the send time: 345600.00 - (345599.93 - 0.001) =
    // 0.071 s.
    EXPECT_NEAR(s.blocks[0].range, 0.071, 1e-9);
    EXPECT_EQ(s.blocks[0].doppler, 25000);
    EXPECT_EQ(s.blocks[0].snr, 40);
    EXPECT_EQ(s.blocks[1].snr, 17);
    EXPECT_EQ(s.blocks[0].quality, 5);
    EXPECT_EQ(s.blocks[0].fixStatus, 24);
    // First frequency: 1000.5 cycles of code, fraction 0.25: 1000.25, residual 0.25.
    EXPECT_NEAR(s.blocks[0].phase, 1000.25, 1e-9);
    // The residual between code and phase is kept in hundredths of a cycle. The tolerance of 1
    // lets 0.2793 come out as 27 or 28.
    EXPECT_NEAR(s.blocks[0].receiverByte, 25, 1);
    // Second: 1000.5 x 1.5584415584415585 = 1559.2207..., fraction 0.5:
    // 1559.5, residual 0.2793.
    EXPECT_NEAR(s.blocks[1].phase, 1559.5, 1e-9);
    EXPECT_NEAR(s.blocks[1].receiverByte, 27, 1);
    EXPECT_EQ(s.blocks[1].fixStatus, 0);
    EXPECT_EQ(s.blocks[1].range, 0.0);
    EXPECT_EQ(s.blocks[0].warning, 1);

    // The next epoch continues both phases; the lock counter dropped.
    tail.timeMs += 1000;
    // The base counts in hundredths of a second, so adding 100 keeps pace with the 1000 ms added
    // to the tail. The lock counter goes from 10 to 2, which is what sets 0x80 in the warning
    // checked below.
    ASSERT_EQ(d.Decode(4, EncodeCarrierEpoch(4, true, {CarrierSample(1010.75, 1500, 500, 2)}, tail, base + 100, 182 + 275)),
              0);
    const SatelliteView t = d.Satellite(0);
    EXPECT_NEAR(t.blocks[0].phase, 1010.75, 1e-9);  // 10.25 cycles on from 1000.25
    // 10.25 x 1.5584415584415585 = 15.97, so the phase is expected near 1559.5 + 15.97 = 1575.47.
    // The nearest value with the sent fraction of 0.25 is 1575.25.
    EXPECT_NEAR(t.blocks[1].phase, 1575.25, 1e-9);  // 15.97 cycles on from 1559.5
    EXPECT_EQ(t.blocks[0].warning, 1 | 0x80);
}

TEST(BitPackedRecords, EpochLayoutsOfTheFirmwareClasses) {
    EpochTailFields tail = SampleTail();
    {
        SCOPED_TRACE("type 5, class 0: no lock counter, channel or Doppler");
        Decoder d(1, 0, 2, 2);
        CarrierSatellite s = CarrierSample(20.0, 0, 0, 0);
        ASSERT_EQ(d.Decode(5, EncodeCarrierEpoch(5, true, {s, s}, tail, 34560005, 2 * 138 + 275)), 0);
        EXPECT_EQ(d.Epoch().satCount, 2);
        EXPECT_EQ(d.Satellite(1).channel, 0);
        EXPECT_EQ(d.Satellite(1).blocks[0].doppler, 0);
        // Only the range uses the time rounded to hundredths, 345600.12. The epoch keeps the full
        // 345600.123, as `ExpectTail` confirms.
        EXPECT_NEAR(d.Satellite(1).blocks[0].range, 345600.12 - (345600.05 - 0.001), 1e-9);
        ExpectTail(d.Epoch(), 2.99792458);
    }
    {
        SCOPED_TRACE("type 7, class 0: the type-5 fields in a type-4 length");
        Decoder d(1, 0, 2, 2);
        ASSERT_EQ(d.Decode(7, EncodeCarrierEpoch(5, true, {CarrierSample(20.0, 0, 0, 0)}, tail, 34560005, 182 + 275)),
                  0);
        EXPECT_EQ(d.Satellite(0).prn, 12);
        ExpectTail(d.Epoch(), 2.99792458);
    }
    {
        SCOPED_TRACE("type 4, class 1: 5-bit counts and channel, unsigned ranges, no base");
        Decoder d(1, 1, 2, 2);
        CarrierSatellite s = CarrierSample(20.0, 0, 0, 3);
        // Channel 23 does not fit in four bits, so a decoder using too narrow a field would return
        // another number.
        s.channel = 23;
        // Without a base the range is the travel time itself, in 1e-9 s: 71234567 is 0.071234567
        // s. Class 0 above uses signed steps of 1e-8 s instead.
        s.range = 71234567;
        ASSERT_EQ(d.Decode(4, EncodeCarrierEpoch(4, false, {s}, tail, 0, 186 + 250)), 0);
        EXPECT_EQ(d.Satellite(0).channel, 23);
        EXPECT_NEAR(d.Satellite(0).blocks[0].range, 0.071234567, 1e-15);
        ExpectTail(d.Epoch(), 2.99792458);
    }
    {
        SCOPED_TRACE("type 5, class 2");
        Decoder d(1, 2, 2, 2);
        CarrierSatellite s = CarrierSample(20.0, 0, 0, 0);
        s.range = 70000000;
        ASSERT_EQ(d.Decode(5, EncodeCarrierEpoch(5, false, {s}, tail, 0, 141 + 250)), 0);
        EXPECT_NEAR(d.Satellite(0).blocks[0].range, 0.07, 1e-15);
        ExpectTail(d.Epoch(), 2.99792458);
    }
    {
        SCOPED_TRACE("type 7, class 1: two phases, sign-and-magnitude correction");
        Epoch7Satellite s;
        s.prnField = 2;
        s.channel = 9;
        s.status = 1;
        // This layout counts ranges in 1e-10 s, finer than types 4 and 5: 712345678 is
        // 0.0712345678 s.
        s.range = 712345678;
        s.doppler = -55;
        s.snr1 = 22;
        s.snr2 = 18;
        s.phase1 = 1234.5;
        s.phase2 = -987.25;
        s.byte18First = 11;
        s.byte18Second = 12;
        s.warning = 5;
        s.lossOfLock = 1;
        // A negative value exercises the sign bit; read as two's complement, it would not come
        // back as -3.21.
        s.correction = -321;
        s.statusWord = 0x12;
        Decoder d(1, 1, 2, 2);
        ASSERT_EQ(d.Decode(7, EncodeEpoch7({s}, tail, 202 + 250)), 0);
        const SatelliteView r = d.Satellite(0);
        EXPECT_EQ(r.prn, 3);
        EXPECT_EQ(r.channel, 9);
        EXPECT_EQ(r.blocks[0].fixStatus, 23);
        EXPECT_NEAR(r.blocks[0].range, 0.0712345678, 1e-16);
        EXPECT_EQ(r.blocks[0].doppler, -550);
        // Only the first frequency's signal value is doubled, 22 to 44; the second stays at 18.
        EXPECT_EQ(r.blocks[0].snr, 44);
        EXPECT_EQ(r.blocks[1].snr, 18);
        EXPECT_DOUBLE_EQ(r.blocks[0].phase, 1234.5);
        EXPECT_DOUBLE_EQ(r.blocks[1].phase, -987.25);
        EXPECT_EQ(r.blocks[0].receiverByte, 11);
        EXPECT_EQ(r.blocks[1].receiverByte, 12);
        EXPECT_EQ(r.blocks[0].warning, 5 | 0x80);
        // Warning 5 leaves the quality at 0, whereas the warnings 1 and 2 in the carrier and list
        // tests gave 5.
        EXPECT_EQ(r.blocks[0].quality, 0);
        EXPECT_FLOAT_EQ(r.blocks[0].rangeCorrection, -3.21f);
        EXPECT_EQ(r.blocks[0].statusWord, 0x12);
        EXPECT_EQ(r.blocks[1].fixStatus, 0);
        ExpectTail(d.Epoch(), 2.99792458);
    }
    {
        SCOPED_TRACE("more satellites than an epoch holds");
        Decoder d(1, 1, 2, 2);
        // The length is right for 13 satellites, so the record passes on that score and is refused
        // for its count alone.
        Bytes record = EncodeEpoch7(std::vector<Epoch7Satellite>(13), tail, 13 * 202 + 250);
        EXPECT_EQ(d.Decode(7, record), kAnswerMeasurementCount);
    }
}
