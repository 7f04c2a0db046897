/*
 * Walks a B-File from front to back, with the file position, epoch_ and satellites_ as the shared
 * state. The constructor checks the header, and the epoch methods do nothing useful until that has
 * succeeded. Methods that make a pass of their own, for the interval or the time-system vote, save
 * this state and put it back. Reading and filtering build a new list in scratch_ and pass it to
 * SetSatellites, which keeps satCount in step. The system and offset found by VoteTimeSystem are
 * the input for KeepTimeSystem.
 */
#include "bfile_reader.h"

#include "engine_message_id.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int kIntervalEpochs = 90;  // steps looked at after epoch 0
constexpr int kVoteEpochs = 100;

// The header begins with "VERSION" in any letter case.
bool HasVersionText(const BFileHeader& header) {
    char text[8] = {};
    // Seven characters are taken, so text[7] stays NUL and ends the string for strcmp; "Version:"
    // becomes "VERSION" and matches.
    std::memcpy(text, header.versionText, 7);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::strcmp(text, "VERSION") == 0;
}

// Satellite records in the epoch; a negative count (a damaged record) is
// read as none so that skipping and reading agree.
int RecordCount(const BFileEpoch& epoch) { return epoch.satCount < 0 ? 0 : epoch.satCount; }

// double -> float without undefined behaviour for values beyond the float
// range (they become infinities).
float NarrowToFloat(double value) {
    // NaN fails both comparisons and stays NaN through the cast.
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

// Takes noise off the time tags before they are subtracted: 29.9999998 becomes 30.
double RoundToMillisecond(double t) { return std::floor(t * 1000.0 + 0.5) / 1000.0; }

// |floor(range)| in whole seconds, the offset between the two systems'
// times; saturated for absurd ranges of a damaged file.
int WholeSecondOffset(double range) {
    // floor runs before fabs so that both signs give the same offset: 18.07 gives 18, and -17.93
    // becomes -18 and then 18 too.
    double whole = std::fabs(std::floor(range));
    // Written as a negation so that NaN ends here as well; converting it to int would be
    // undefined.
    if (!(whole < double(INT_MAX))) return INT_MAX;
    return static_cast<int>(whole);
}

// Both limits are excluded, which also leaves out 0, the mark for no measurement.
bool InsideOneSecond(double range) { return range > 0.0 && range < 1.0; }

// Vote flags of one satellite: 1 when it speaks for GPS time, 2 for
// GLONASS time (see VoteTimeSystem).
int VoteFlags(int prn, double range) {
    // A range below one second is a plausible travel time, so the satellite's own system matches
    // the receiver's time. PRN 5 with 0.07 s gives 1 and PRN 40 with 0.07 s gives 2. A range
    // shifted by the system offset speaks for the other system: PRN 40 with 18.07 s gives 1, PRN 5
    // with -17.93 s gives 2. A range of 0 gives 0, no vote.
    int flags = 0;
    if ((IsGpsPrn(prn) && InsideOneSecond(range)) || (prn > kLastGpsPrn && range > 1.0)) flags |= 1;
    if ((prn > kLastGpsPrn && InsideOneSecond(range)) || (IsGpsPrn(prn) && range < 0.0)) flags |= 2;
    return flags;
}

// Score of one class of the vote: its best entry with an offset (highest
// count, first of equals) plus its entry without offset.
struct ClassScore {
    int score = 0;
    int offset = 0;
};

// Entries with offset 0 support the system but cannot tell the offset, so they add to the score
// alone. With counts 500 at offset 0, 300 at 18 and 2 at 17, the score is 800 and the offset 18.
// VoteTimeSystem merges equal entries, so a class has at most one with offset 0.
ClassScore ScoreClass(const std::vector<time_sys>& entries, int flags) {
    const time_sys* best = nullptr;
    int zeroCount = 0;
    for (const time_sys& entry : entries) {
        if (entry.flags != flags) continue;
        if (entry.offset == 0) {
            zeroCount = entry.count;
        } else if (!best || entry.count > best->count) {
            best = &entry;
        }
    }
    ClassScore result;
    result.score = zeroCount + (best ? best->count : 0);
    result.offset = best ? best->offset : 0;
    return result;
}

}  // namespace

BFileReader::BFileReader(const char* path) {
    if (!file_.Open(path)) {
        status_ = kMsgOpenBFile;
        return;
    }
    unsigned char bytes[kBFileHeaderSize];
    if (file_.Read(bytes, sizeof bytes) != sizeof bytes) {
        status_ = kMsgInvalidBFile;
        return;
    }
    DecodeBFileHeader(bytes, header_);
    // blockCount sizes every satellite record: outside 1..3 the records
    // would not fit the 97-byte rawdata.
    if (!HasVersionText(header_) || header_.versionNumber <= 2 || header_.blockCount < 1 ||
        header_.blockCount > kMaxObsBlocks) {
        status_ = kMsgInvalidBFile;
        return;
    }
    status_ = 0;
}

bool BFileReader::ReadEpochRecord(BFileEpoch& epoch) {
    unsigned char bytes[kBFileEpochSize];
    if (file_.Read(bytes, sizeof bytes) != sizeof bytes) return false;
    DecodeBFileEpoch(bytes, epoch);
    return true;
}

const BFileEpoch* BFileReader::ReadNextEpoch() {
    if (status_ != 0) return nullptr;
    // Local until all records are in: a cut epoch returns early with epoch_ and satellites_
    // untouched.
    BFileEpoch epoch;
    if (!ReadEpochRecord(epoch)) return nullptr;
    std::vector<rawdata>& kept = scratch_;
    kept.clear();
    // Large enough for three blocks, the most the constructor lets through.
    unsigned char bytes[kRawDataSize];
    std::size_t size = SatelliteSize();
    for (int i = 0; i < RecordCount(epoch); ++i) {
        if (file_.Read(bytes, size) != size) return nullptr;
        rawdata satellite;
        DecodeSatelliteRecord(bytes, header_.blockCount, satellite);
        if (IsKnownPrn(satellite.prn)) kept.push_back(satellite);
    }
    // Must come before SetSatellites, which replaces the file's satCount by the number of records
    // kept; the other order would bring the file's count back.
    epoch_ = epoch;
    SetSatellites(kept);
    return &epoch_;
}

const BFileEpoch* BFileReader::EpochAt(int n) {
    if (status_ != 0 || n < 0 || !file_.Seek(kBFileHeaderSize)) return nullptr;
    // With an unknown length (-1) the check below is left out and the seek result alone decides.
    int64_t length = file_.Length();
    for (int i = 0; i < n; ++i) {
        BFileEpoch epoch;
        if (!ReadEpochRecord(epoch)) return nullptr;
        // The satellite records are skipped undecoded: 10 satellites with 3 blocks are 970 bytes.
        int64_t next = file_.Tell() + int64_t(RecordCount(epoch)) * int64_t(SatelliteSize());
        // A seek past the end succeeds on most systems: check the length.
        if (length >= 0 && next > length) return nullptr;
        if (!file_.Seek(next)) return nullptr;
    }
    return ReadNextEpoch();
}

int BFileReader::Rewind() {
    if (status_ != 0) return 0;
    return file_.Seek(kBFileHeaderSize) ? 1 : 0;
}

BFileReader::Cursor BFileReader::SaveCursor() const {
    return Cursor{file_.Tell(), epoch_, satellites_};
}

void BFileReader::RestoreCursor(const Cursor& cursor) {
    // Position and epoch go back together, so that the next read continues after the epoch the
    // caller still sees.
    file_.Seek(cursor.position);
    epoch_ = cursor.epoch;
    satellites_ = cursor.satellites;
}

float BFileReader::EstimateInterval() {
    if (status_ != 0) return 0.0f;
    Cursor saved = SaveCursor();
    struct Step {
        float value;
        uint8_t count;  // at most kIntervalEpochs steps are counted
    };
    std::vector<Step> steps;
    const BFileEpoch* epoch = EpochAt(0);
    if (epoch) {
        double previous = RoundToMillisecond(epoch->time);
        for (int i = 0; i < kIntervalEpochs && (epoch = ReadNextEpoch()) != nullptr; ++i) {
            double now = RoundToMillisecond(epoch->time);
            // Narrowing absorbs the rounding error of the difference, which makes the == below
            // work: 10.1 - 10.0 gives 0.09999999999999964 in double but the same float as 0.1. The
            // jump back at a week's end is counted as a negative step of its own.
            float step = NarrowToFloat(now - previous);
            previous = now;
            bool counted = false;
            for (Step& s : steps) {
                if (s.value == step) {
                    ++s.count;
                    counted = true;
                    break;
                }
            }
            if (!counted) steps.push_back(Step{step, 1});
        }
    }
    RestoreCursor(saved);
    float interval = 0.0f;
    int bestCount = 0;
    for (const Step& s : steps) {
        // Strictly greater, so among equally frequent steps the one seen first wins.
        if (s.count > bestCount) {
            bestCount = s.count;
            interval = s.value;
        }
    }
    return interval;
}

void BFileReader::VoteTimeSystem(int& offset, int& system) {
    offset = 0;
    system = 0;
    if (status_ != 0) return;
    Cursor saved = SaveCursor();
    std::vector<time_sys> entries;
    if (Rewind()) {
        for (int i = 0; i < kVoteEpochs && ReadNextEpoch(); ++i) {
            for (const rawdata& satellite : satellites_) {
                double range = satellite.blocks[0].range;
                int flags = VoteFlags(satellite.prn, range);
                if (flags == 0) continue;
                int whole = WholeSecondOffset(range);
                bool counted = false;
                for (time_sys& entry : entries) {
                    // Flags and offset together form the key, which keeps equal offsets of the two
                    // systems apart.
                    if (entry.flags == flags && entry.offset == whole) {
                        ++entry.count;
                        counted = true;
                        break;
                    }
                }
                if (!counted) entries.push_back(time_sys{flags, whole, 1});
            }
        }
    }
    RestoreCursor(saved);
    if (entries.empty()) return;
    ClassScore gps = ScoreClass(entries, 1);
    ClassScore glonass = ScoreClass(entries, 2);
    // A tie goes to GPS time.
    if (glonass.score > gps.score) {
        system = 2;
        offset = glonass.offset;
    } else {
        system = 1;
        offset = gps.offset;
    }
}

void BFileReader::SetSatellites(std::vector<rawdata>& kept) {
    // The swap leaves the previous list in the argument, which is why the callers clear scratch_
    // before filling it.
    satellites_.swap(kept);
    // At most the epoch's own count (<= 127) remains.
    epoch_.satCount = static_cast<int8_t>(satellites_.size());
}

void BFileReader::RemoveGps() {
    scratch_.clear();
    for (const rawdata& s : satellites_)
        if (!IsGpsPrn(s.prn)) scratch_.push_back(s);
    SetSatellites(scratch_);
}

void BFileReader::RemoveGlonass() {
    scratch_.clear();
    for (const rawdata& s : satellites_)
        if (!IsGlonassPrn(s.prn)) scratch_.push_back(s);
    SetSatellites(scratch_);
}

void BFileReader::KeepTimeSystem(int offset, int system) {
    if (system != 1 && system != 2) return;
    std::vector<rawdata>& kept = scratch_;
    kept.clear();
    for (const rawdata& s : satellites_) {
        double range = s.blocks[0].range;
        bool gps = IsGpsPrn(s.prn);
        bool keep;
        if (system == 1) {
            keep = (gps && InsideOneSecond(range)) ||
                   (!gps && range > 1.0 && WholeSecondOffset(range) == offset);
        } else {
            keep = (!gps && InsideOneSecond(range)) ||
                   (gps && range < 0.0 && WholeSecondOffset(range) == offset);
        }
        if (keep) kept.push_back(s);
    }
    SetSatellites(kept);
}
