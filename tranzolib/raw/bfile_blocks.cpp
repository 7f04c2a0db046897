/*
 * Converts one observation epoch into satellite records and prepares them for the position fix.
 * ChooseSatellites yields indices into the epoch, and FillBlocks writes the observations to
 * records in that same order. SelectEphemerides then fills the ephemeris tables and offers or
 * rejects each record, using the warning bits FillBlocks has set. CorrectTimeTag takes GLONASS
 * frequencies from those tables, and AdjustBlocks copies and clears fields between the blocks of a
 * filled record.
 */
#include "bfile_blocks.h"

#include <cstring>
#include <cstdlib>

#include "ephemeris_store.h"
#include "number_narrowing.h"
#include "observation_codes.h"
#include "position_fix.h"
#include "range_conversions.h"

namespace {

constexpr int kWeek = 604800;                   // s
constexpr int kGpsEphemerisReach = 7200;        // s from toe
constexpr int kGlonassEphemerisReach = 900;     // s from the reference time
// Neither the loss-of-lock nor the half-cycle bit is in this mask, so they do not bar a satellite,
// whereas the no-range warning 7 shares bit 0 with it and does.
constexpr uint8_t kNotUsableForFix = 0x49;      // warning bits that keep a satellite out of the fix
constexpr uint8_t kLossOfLock = 0x80;
constexpr uint8_t kHalfCycle = 0x20;            // LLI bit 2: tracked under anti-spoofing
constexpr uint8_t kNoRangeWarning = 7;
constexpr uint8_t kQualitySet = 5;
constexpr double kGpsL1 = 1575.42e6;            // Hz
constexpr double kGpsL2 = 1227.6e6;             // Hz
constexpr double kNoRange = 0.001;              // s; a smaller range is no measurement

// A blank or other character counts as 0, so an empty indicator column sets no flags.
int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

int ValidBlock(int block) { return block < 0 ? 0 : (block >= kMaxObsBlocks ? kMaxObsBlocks - 1 : block); }

// Phase of block `b` with its loss-of-lock bits and signal strength.
void StorePhase(RawObsBlock& b, double value, char lli, char strength) {
    b.phase = value;
    // A phase of 0 means no observation; its indicator is ignored and the warning bits stay as
    // they are.
    if (value == 0) {
        b.snr = static_cast<uint8_t>(StrengthToSnr(0));
        return;
    }
    const int indicator = Digit(lli);
    // The digit is a bit set: an indicator of 5 sets both flags. They are added to the bits
    // already present.
    if (indicator & 1) b.warning |= kLossOfLock;
    if (indicator & 4) b.warning |= kHalfCycle;
    b.snr = static_cast<uint8_t>(StrengthToSnr(Digit(strength)));
}

bool IsEmpty(const EFileGpsRecord& e) { return e.week == 0 && e.health == 0; }
bool IsEmpty(const EFileGlonassRecord& e) { return e.week == 0 && e.health == 0; }

// The entry of one satellite: the first record of its PRN whatever its
// health, replaced by a healthy one strictly nearer to t.
template <class Record>
int ChooseNearest(const std::vector<StoredEphemeris>& records, int t, Record& entry,
                  Record EFileRecord::*member) {
    // The entry must arrive zeroed, since an empty one accepts the first record. With t = 10000
    // and healthy records at 3600, 7200 and 14400 the distances are 6400, 2800 and 4400, so 7200
    // wins; on a tie the earlier listed stays. Without records the result is 0 and the entry's
    // week remains 0, which callers must test before using the time.
    int entryTime = 0;
    for (const StoredEphemeris& stored : records) {
        const Record& candidate = stored.record.*member;
        if (IsEmpty(entry) || (TimeDiff(stored.time, t) < TimeDiff(entryTime, t) && candidate.health == 0)) {
            entry = candidate;
            entryTime = stored.time;
        }
    }
    return entryTime;
}

}  // namespace

// Distance on the circle of the week: 604790 and 10 are 604780 apart directly, but 20 across the
// week change. The wide type keeps the subtraction from overflowing.
long long TimeDiff(int a, int b) {
    const long long d = static_cast<long long>(a) - b;
    long long best = std::llabs(d);
    if (std::llabs(d + kWeek) < best) best = std::llabs(d + kWeek);
    if (std::llabs(-d + kWeek) < best) best = std::llabs(-d + kWeek);
    return best;
}

int ChooseSatellites(const ObsEpoch& epoch, int useGps, int useGlonass, int (&chosen)[kMaxEpochSatellites]) {
    int count = 0;
    const int listed = epoch.count < 0 ? 0 : (epoch.count > kObsMaxSatellites ? kObsMaxSatellites : epoch.count);
    for (int i = 0; i < listed && count < kMaxEpochSatellites; ++i) {
        const int prn = epoch.prn[i];
        // Indices are stored instead of PRNs, because FillBlocks reads the observation arrays with
        // them.
        if ((useGps && IsGpsPrn(prn)) || (useGlonass && IsGlonassPrn(prn))) chosen[count++] = i;
    }
    return count;
}

void FillBlocks(const ObsHeader& header, const ObsEpoch& epoch, const int* chosen, int count, rawdata* records,
                int blockL1, int blockL2) {
    blockL1 = ValidBlock(blockL1);
    blockL2 = ValidBlock(blockL2);
    const int timeSystem = header.firstTimeSystem == kTimeSystemGps ? kReceiverGpsTime : kReceiverGlonassTime;
    const int typeCount = header.typeCount < 0 ? 0 : (header.typeCount > kObsMaxTypes ? kObsMaxTypes : header.typeCount);
    for (int j = 0; j < count && j < kMaxEpochSatellites; ++j) {
        const int s = chosen[j];
        // A bad index leaves record j untouched without moving the following ones, so records and
        // chosen stay aligned.
        if (s < 0 || s >= kObsMaxSatellites) continue;
        rawdata& r = records[j];
        const int prn = epoch.prn[s];
        r.prn = static_cast<uint8_t>(prn);
        RawObsBlock* b = r.blocks;
        for (int t = 0; t < typeCount; ++t) {
            char code[3];
            header.TypeCode(t, code);
            const double v = epoch.obs[s][t];
            const char lli = epoch.lli[s][t], strength = epoch.strength[s][t];
            // Code observations (m) -> range (s) on the file's time scale.
            double range = 0;
            // The test for 0 comes before the time-scale shift, which could otherwise turn a
            // missing observation into a nonzero range.
            if (v != 0) range = RangeFromCode(ShiftRangeMetres(v, prn, timeSystem, header.leapSeconds), 0);
            switch (ObsTypeCode(code)) {
                case 1:  // L1
                    StorePhase(b[blockL1], v, lli, strength);
                    // When the L1 phase belongs to block 1, block 0 shares it with the signal
                    // strength and warnings, except for the half-cycle bit.
                    if (blockL1 == 1) {
                        b[0].phase = b[1].phase;
                        b[0].warning = static_cast<uint8_t>(b[1].warning & ~kHalfCycle);
                        b[0].snr = b[1].snr;
                    }
                    break;
                case 2:  // L2
                    StorePhase(b[blockL2], v != 0 && header.wavelengthL2 == 2 ? 2 * v : v, lli, strength);
                    break;
                case 4:  // C1
                    if (range != 0) {
                        // Each L1 code overwrites its own block and fills the other only while
                        // that is empty. C1 therefore ends in block 0 and P1 in block 1 whichever
                        // is listed first, and a lone code serves both when blockL1 is 1.
                        b[0].range = range;
                        if (blockL1 == 1 && b[1].range == 0) b[1].range = range;
                    }
                    break;
                case 8:  // C2
                    // C2 and P2 share this block, so the one later in the header's type list wins
                    // if both are present.
                    if (range != 0) b[blockL2].range = range;
                    break;
                case 16:  // P1
                    if (range != 0) {
                        b[1].range = range;
                        if (blockL1 == 1 && b[0].range == 0) b[0].range = range;
                    }
                    break;
                case 32:  // P2
                    if (range != 0) b[blockL2].range = range;
                    break;
                case 64:  // D1
                    // The sign is turned so that a receding satellite is positive, in units of
                    // 0.0001 Hz: -1234.5 Hz becomes 12345000.
                    b[blockL1].doppler = TruncateToField<int32_t>(-v * 10000);
                    break;
                case 128:  // D2
                    b[blockL2].doppler = TruncateToField<int32_t>(-v * 10000);
                    break;
                default:  // S1, S2 and others carry nothing into the blocks
                    break;
            }
        }
    }
}

void SelectEphemerides(const EphemerisStore& ephemerides, rawdata* records, int count, double epochTime,
                       int obsKind, int blockL1, int blockL2, EFileGpsRecord (&gps)[kGpsTableSize],
                       EFileGlonassRecord (&glonass)[kGlonassTableSize]) {
    // Week 0 marks an entry without ephemeris, and ChooseNearest relies on the entries starting
    // empty.
    std::memset(gps, 0, sizeof gps);
    std::memset(glonass, 0, sizeof glonass);
    blockL1 = ValidBlock(blockL1);
    blockL2 = ValidBlock(blockL2);
    const int t = TruncateToField<int32_t>(epochTime);
    // Whole-second time of each table entry; a PRN listed twice is chosen once.
    int entryTime[kLastPrn + 1] = {};
    bool chosen[kLastPrn + 1] = {};
    for (int i = 0; i < count && i < kMaxEpochSatellites; ++i) {
        rawdata& r = records[i];
        const int prn = r.prn;
        bool usable = false;
        if (IsGpsPrn(prn)) {
            EFileGpsRecord& entry = gps[prn - 1];
            if (!chosen[prn]) entryTime[prn] = ChooseNearest(ephemerides.Records(prn), t, entry, &EFileRecord::gps);
            // The limit is inclusive: 7200 s is still usable. The week is tested first, because
            // the time of an empty entry is a meaningless 0.
            usable = entry.week != 0 && TimeDiff(entryTime[prn], t) <= kGpsEphemerisReach;
        } else if (IsGlonassPrn(prn)) {
            EFileGlonassRecord& entry = glonass[prn - kLastGpsPrn - 1];
            if (!chosen[prn])
                entryTime[prn] = ChooseNearest(ephemerides.Records(prn), t, entry, &EFileRecord::glonass);
            usable = entry.week != 0 && TimeDiff(entryTime[prn], t) <= kGlonassEphemerisReach;
        }
        if (IsKnownPrn(prn)) chosen[prn] = true;
        RawObsBlock& l1 = r.blocks[blockL1];
        // The health of the ephemeris is not tested here; FixEpoch rejects an unhealthy one when
        // it takes the satellites.
        l1.fixStatus = usable && (l1.warning & kNotUsableForFix) == 0 ? kFixOffered : kFixRejected;
        l1.quality = kQualitySet;
        if (obsKind == 3 || obsKind == 6) {
            r.blocks[blockL2].fixStatus = kFixRejected;
            r.blocks[blockL2].quality = kQualitySet;
        }
    }
}

void CorrectTimeTag(rawdata& record, int blockCount, double correction,
                    const EFileGlonassRecord (&glonass)[kGlonassTableSize], int blockL1) {
    double f1 = kGpsL1, f2 = kGpsL2;
    if (IsGlonassPrn(record.prn)) {
        // SelectEphemerides must have filled the table for this satellite. An empty entry gives
        // frequency 0, and the phases then keep their values.
        f1 = glonass[record.prn - kLastGpsPrn - 1].l1Frequency;
        f2 = f1 * 7 / 9;
    }
    const int blocks = blockCount < 0 ? 0 : (blockCount > kMaxObsBlocks ? kMaxObsBlocks : blockCount);
    for (int k = 0; k < blocks; ++k) {
        RawObsBlock& b = record.blocks[k];
        // Phases are in cycles and ranges in seconds, so a correction of 0.001 s takes 1575420
        // cycles off a GPS L1 phase. Blocks up to blockL1 count as L1. Values of 0 are skipped so
        // that a missing observation stays recognisable.
        if (b.phase != 0) b.phase -= correction * (k <= blockL1 ? f1 : f2);
        if (b.range != 0) b.range -= correction;
    }
}

void AdjustBlocks(rawdata& record, int obsKind) {
    if (obsKind != 3 && obsKind != 5 && obsKind != 6) return;
    RawObsBlock* b = record.blocks;
    if (obsKind == 3 || obsKind == 5) {
        // Block 0 keeps its own range and takes the rest from block 1. This precedes the range
        // test below, so the copied values are cleared again if block 0 has no range.
        b[0].phase = b[1].phase;
        b[0].doppler = b[1].doppler;
        b[0].snr = b[1].snr;
        b[0].fixStatus = b[1].fixStatus;
        b[0].quality = kQualitySet;
        // Comparing the unsigned byte with 0x80 tests its top bit, so just the loss of lock is
        // passed on.
        if (b[1].warning >= kLossOfLock) b[0].warning |= kLossOfLock;
    }
    for (int k = 0; k < 2; ++k) {
        // Without a range the rest of the block is dropped too, and the warning is replaced, not
        // extended, so earlier flags disappear.
        if (b[k].range > -kNoRange && b[k].range < kNoRange) {
            b[k].phase = 0;
            b[k].doppler = 0;
            b[k].quality = 0;
            b[k].fixStatus = 0;
            b[k].snr = 0;
            b[k].warning = kNoRangeWarning;
        }
    }
    // Block 2 loses only its quality and fix status; phase, Doppler and warnings remain. A
    // negative range counts as missing here.
    if (obsKind == 3 && b[2].range < kNoRange) {
        b[2].quality = 0;
        b[2].fixStatus = 0;
    }
}
