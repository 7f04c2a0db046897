/*
 * Converts a RINEX observation file into a B-File, solving a position for the epochs on the way.
 * Run calls Prepare, which settles the block layout and the interval in passes over the input and
 * writes the file header, then ConvertEpochs, which goes through the input again. An observation
 * epoch has its time aligned, its blocks filled, its ephemerides chosen and its position fixed
 * before WriteEpoch stores it. Header texts, site name, time grid and fix state carry over between
 * epochs; savedFix_ holds the fix state to return to when an epoch has no usable solution.
 */
#include "bfile_writer.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine_message_id.h"
#include "gps_time.h"
#include "observation_codes.h"
#include "position_fix.h"
#include "receiver_models.h"
#include "rinex_date.h"
#include "rinex_labels.h"

namespace {

constexpr int kHalfWeek = 302400;             // s
constexpr int kWeek = 604800;                 // s
constexpr int kIntervalEpochs = 99;           // steps collected for the interval
constexpr double kSmallestInterval = 0.001;   // s
constexpr double kWholeSecondIntervals = 0.75;  // s; above, intervals and tags are whole seconds
constexpr float kScanShare = 30;              // % of the progress for the moving-antenna scan
constexpr double kProgressStep = 0.9;         // percent points between two reports
constexpr double kMaxClockOffset = 2997924.58;  // m, 0.01 s of light travel
constexpr double kMaxCoordinate = 1e8;        // m; beyond, a position is not taken
constexpr int16_t kMakerStatusWord = 200;
constexpr uint8_t kMakerWarningBits = 0xDC;
constexpr uint8_t kNoChannel = 99;
constexpr const char* kUnknownText = "UNKNOWN";
constexpr const char* kMovingSite = "????";
constexpr std::size_t kProgramTextSize = 42;
constexpr int kEndOfObservations = 751;       // ReadEpoch: no further epoch

// Observation epochs carry flag 0 (OK) or 1 (power failure before it); 6 is
// a cycle-slip record; 2..5 are events.
bool IsObservationFlag(int flag) { return flag == 0 || flag == 1; }

// The first four characters of a name with blanks (and the end of a short
// name) as '_'; upper case when asked.
void SiteNameFrom(const char* name, bool upper, char (&site)[4]) {
    // Once set, ended stays set, so nothing behind the terminating NUL is read: "AB" gives "AB__".
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        ended = ended || name[i] == '\0';
        char c = ended ? ' ' : name[i];
        if (upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        site[i] = c == ' ' ? '_' : c;
    }
}

// Up to 9 characters of `text` into a 10-byte NUL-padded field.
void PutText(char (&field)[10], const std::string& text) {
    // At most 9 of the 10 bytes are filled, so the field keeps a terminating NUL.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), text.size() < 9 ? text.size() : 9);
}

// Without a blank, find returns npos and the whole text stays; a leading blank gives an empty
// text.
std::string CutAtBlank(const std::string& text) { return text.substr(0, text.find(' ')); }

// Columns [first, first + width) of a text, blank-padded past its end.
std::string Columns(const char* text, std::size_t first, std::size_t width) {
    // The resize makes the text long enough for substr, which would throw if first lay beyond its
    // end.
    std::string all(text);
    all.resize(first + width, ' ');
    return all.substr(first, width);
}

bool IsUsablePosition(const double (&p)[3]) {
    for (double c : p)
        if (!std::isfinite(c) || std::fabs(c) > kMaxCoordinate) return false;
    return true;
}

// The week number is dropped; callers deal with the jump at the week's end themselves.
double SecondsOfWeek(int year, int month, int day, int hour, int minute, double seconds) {
    int week = 0;
    double t = 0;
    DateToGps(RinexFullYear(year), month, day, hour, minute, seconds, week, t);
    return t;
}

// The seconds come separately so that ConvertObservationEpoch can pass rounded ones.
double EpochSecondsOfWeek(const ObsEpoch& e, double seconds) {
    return SecondsOfWeek(e.year, e.month, e.day, e.hour, e.minute, seconds);
}

// A time of week that a damaged date or seconds field (NaN, infinity, 1e300)
// has not pushed off the week: such an epoch cannot be placed and is skipped.
bool IsPlaceable(double secondsOfWeek) { return secondsOfWeek > -kWeek && secondsOfWeek < 2.0 * kWeek; }

}  // namespace

BFileWriter::BFileWriter(const char* obsPath, const char* bFilePath, const char* eFilePath, int useGps,
                         int useGlonass, int overwriteMode, RinBase& job, WriterHost& host)
    : job_(job),
      host_(host),
      useGps_(useGps),
      useGlonass_(useGlonass),
      input_(obsPath ? obsPath : ""),
      fix_(new FixState),
      savedFix_(new FixState) {
    header_.Reset();
    // The first failure stands and skips the rest. The output is opened last, so a missing
    // observation or ephemeris file never leads to an existing B-File being replaced.
    status_ = input_.openStatus;
    if (status_ == kMsgOk && !ephemerides_.Load(eFilePath)) status_ = kMsgOpenEFile;
    if (status_ == kMsgOk)
        status_ = output_.Open(bFilePath, overwriteMode, host, ReplaceQuestion::kRawWriter, kMsgOpenBFile);
}

int BFileWriter::Run() {
    if (status_ != kMsgOk) return status_;
    int code = Prepare();
    if (code == kMsgOk) code = ConvertEpochs();
    // Close comes first in the condition so that it runs after a failed conversion too; its own
    // failure is reported only when no earlier code exists.
    if (!output_.Close() && code == kMsgOk) code = kMsgWriteOutput;
    return code;
}

int BFileWriter::Prepare() {
    int code = input_.ReadHeader(-1);
    if (code != kMsgOk) return code;
    input_.GetSavedHeader(header_);

    SiteNameFrom(header_.markerName, true, epoch_.siteName);
    TakeReceiverTexts(header_);
    // Goes into the fix estimate first, from which the lines below fill the epoch; a rejected
    // position leaves both at the estimate's initial value.
    TakeApproxPosition(header_.approxPosition);
    epoch_.x = fix_->estimate[kSolX];
    epoch_.y = fix_->estimate[kSolY];
    epoch_.z = fix_->estimate[kSolZ];

    code = ChooseObsKind(header_);
    if (code != kMsgOk) return code;
    int week = 0;
    double seconds = 0;
    // The week comes from the header's first observation and is written once; epochs past a week's
    // end start again at 0 without changing it.
    const ObsTime& first = header_.firstObs;
    DateToGps(RinexFullYear(first.year), first.month, first.day, first.hour, first.minute, first.seconds, week,
              seconds);

    code = DetermineInterval(interval_);
    if (code != kMsgOk) return code;
    // Takes the jitter of the time tags out of the interval: 29.998 becomes 30. Shorter ones
    // become a whole number of epochs per second: 0.2001 gives 1 / 0.2001 = 4.9975, n = 5 and 0.2.
    // DetermineInterval has refused anything below 0.001, so the division is defined.
    if (interval_ > kWholeSecondIntervals) {
        interval_ = std::floor(interval_ + 0.5);
    } else {
        const double n = std::floor(1 / interval_ + 0.5);
        interval_ = 1 / n;
    }
    if (job_.GetAbort()) return kMsgAborted;

    std::memcpy(bheader_.versionText, "VERSION:", 8);
    bheader_.versionNumber = 3;
    bheader_.obsKind = static_cast<int16_t>(obsKind_);
    bheader_.week = week;
    bheader_.blockCount = static_cast<int8_t>(blockCount_);
    const std::string program = host_.ProgramText();
    std::memcpy(bheader_.programText, program.data(),
                program.size() < kProgramTextSize ? program.size() : kProgramTextSize);
    unsigned char bytes[kBFileHeaderSize];
    // Kind, block count and week have to be final here, since the header is not written again.
    EncodeBFileHeader(bheader_, bytes);
    if (!output_.Write(bytes, sizeof bytes)) return kMsgWriteOutput;

    // Replaces the marker name when the scan finds a hit; an event may set a name again later.
    if (ScanForMovingAntenna(kScanShare)) std::memcpy(epoch_.siteName, kMovingSite, 4);
    // The interval search and the scan have both moved through the input.
    input_.Rewind();
    // The first converted epoch starts the time grid and the fix anew. The snapshot below already
    // holds the approximate position, so a first epoch without solution falls back to it.
    firstEpoch_ = true;
    resetFix_ = 1;
    *savedFix_ = *fix_;
    return kMsgOk;
}

void BFileWriter::TakeReceiverTexts(const ObsHeader& h) {
    char searched[20];
    // Limits the searched text to 19 characters plus NUL, whatever the header field holds.
    std::snprintf(searched, sizeof searched, "%.19s", h.receiverType);
    int start = 0, length = 0;
    const bool found = MatchAnyModel(searched, start, length) != 0;
    // A recognised model may stand anywhere in the searched text; otherwise the first nine columns
    // serve as a candidate.
    std::string model = found ? std::string(searched + start, length < 9 ? length : 9) : Columns(h.receiverType, 0, 9);
    if (model == std::string(9, ' '))
        model = kUnknownText;
    else
        model = CutAtBlank(model);

    // A candidate with a leading blank was cut to an empty text above and has nothing to compare.
    const std::size_t firstChar = model.find_first_not_of(' ');
    if (firstChar != std::string::npos && IsMakerModel(model.c_str())) {
        // Remembered for KeepSatellitesOfEFile, which then sets status words.
        makerModel_ = true;
        PutText(bheader_.receiverType, model);
        PutText(bheader_.navVersion, CutAtBlank(Columns(h.receiverVersion, 0, 10)));
        // The version field is read as two parts: columns 0 to 9 navigation version, 10 to 18
        // channel text.
        const std::string channels = Columns(h.receiverVersion, 10, 9);
        PutText(bheader_.channelText, channels == std::string(9, ' ') ? "  " : CutAtBlank(channels));
    } else {
        // A recognised model of another make keeps its name, but its version texts are not taken
        // over.
        PutText(bheader_.receiverType, found ? model : kUnknownText);
        PutText(bheader_.channelText, kUnknownText);
        PutText(bheader_.navVersion, kUnknownText);
    }
}

void BFileWriter::TakeApproxPosition(const double (&position)[3]) {
    // A position not given (or not on the earth's scale) leaves the estimate.
    if (!IsUsablePosition(position)) return;
    // Changes the fix estimate alone; epoch_ is left to the caller, and ApplyEvent does not update
    // it.
    fix_->estimate[kSolX] = position[0];
    fix_->estimate[kSolY] = position[1];
    fix_->estimate[kSolZ] = position[2];
}

int BFileWriter::ChooseObsKind(const ObsHeader& h) {
    // Collects the types as a bit set, so their order in the header has no influence.
    int codes = 0;
    for (int t = 0; t < h.typeCount && t < kObsMaxTypes; ++t) {
        char code[3];
        h.TypeCode(t, code);
        codes |= ObsTypeCode(code) & 0xFF;
    }
    const int L1 = 1, L2 = 2, C1 = 4, C2 = 8, P1 = 16, P2 = 32;
    struct Layout { int kind, blocks, l1, l2; };
    Layout layout;
    // Tested from the richest set down, and the first match wins. C1, L1, L2 and P2 give kind 6
    // (kind 2 when wavelengthL2 is 2) with two blocks, L1 data in block 0 and L2 data in block 1.
    // C1, P1, L1 and L2 lack C2 and P2, so they give kind 5 with both groups in block 1.
    if ((codes & P1) && (codes & P2)) layout = {3, 3, 1, 2};
    else if (codes & (C2 | P2)) layout = {h.wavelengthL2 == 2 ? 2 : 6, 2, 0, 1};
    else if (codes & P1) layout = {5, 2, 1, 1};
    else if (codes & L2) layout = {2, 2, 0, 1};
    else if (codes & L1) layout = {1, 1, 0, 1};
    else if (codes & C1) layout = {4, 1, 0, 1};
    else return kMsgUnknownObservationType;
    obsKind_ = layout.kind;
    blockCount_ = layout.blocks;
    blockL1_ = layout.l1;
    blockL2_ = layout.l2;
    return kMsgOk;
}

// Uses the smallest step, because missing epochs only lengthen steps: 30, 60, 30 gives 30.
int BFileWriter::DetermineInterval(double& interval) {
    std::unique_ptr<ObsEpoch> epoch(new ObsEpoch);
    double previous = 0, smallest = 0;
    bool first = true;
    int steps = 0;
    while (steps < kIntervalEpochs && input_.ReadEpoch(*epoch) == kMsgOk) {
        const bool wasFirst = first;
        first = false;
        const int flag = epoch->flag;
        if (flag != 0 && flag != 1 && flag != 6) continue;
        const double time = EpochSecondsOfWeek(*epoch, epoch->seconds);
        if (!IsPlaceable(time)) continue;
        // After a power failure the gap says nothing about the interval, so the time just becomes
        // the new base.
        if (wasFirst || flag == 1) {
            previous = time;
            continue;
        }
        double step = time - previous;
        // Across the week's end: 0 - 604770 + 604800 = 30.
        if (step < 0) step += kWeek;
        // A repeated time tag is not a step; counting it would make the interval 0.
        if (step > 0) {
            if (steps == 0 || step < smallest) smallest = step;
            ++steps;
        }
        previous = time;
    }
    interval = smallest;
    // No two observation epochs, or epochs closer than the B-File can tell
    // apart: both ended the run with a code that has no text.
    if (steps == 0) return kMsgObsNotFound;
    return smallest < kSmallestInterval ? kMsgIntervalTooSmall : kMsgOk;
}

// Maps the percentage read onto a part of the whole progress: with base 30 and share 70, half the
// file shows 65. lastPercent belongs to the caller, so each pass starts its own count.
void BFileWriter::ReportProgress(float base, float share, double& lastPercent) {
    const double percent = input_.GetReadPercent();
    if (percent - lastPercent > kProgressStep) {
        lastPercent = percent;
        job_.SetProgress(base + static_cast<float>(percent) * share / 100);
    }
}

// Ends at the first hit and leaves the input there, so the caller must rewind. A read error also
// ends it, without a hit; ConvertEpochs meets that error again and reports it.
bool BFileWriter::ScanForMovingAntenna(float progressShare) {
    input_.Rewind();
    std::unique_ptr<ObsEpoch> epoch(new ObsEpoch);
    double lastPercent = 0;
    while (input_.ReadEpoch(*epoch) == kMsgOk) {
        ReportProgress(0, progressShare, lastPercent);
        if (epoch->flag & 3) return true;
    }
    return false;
}

int BFileWriter::ConvertEpochs() {
    std::unique_ptr<ObsEpoch> epoch(new ObsEpoch);
    progressPercent_ = 0;
    for (;;) {
        const int read = input_.ReadEpoch(*epoch);
        if (read == kEndOfObservations) return kMsgOk;
        if (read != kMsgOk) {
            // The epochs converted so far stay; the user learns where it ended.
            char line[200];
            if (anyRead_)
                std::snprintf(line, sizeof line,
                              "Warning: the observation file cannot be read after the epoch "
                              "%02d %02d %02d %02d %02d %10.7f; the B-File ends there.",
                              lastRead_.year, lastRead_.month, lastRead_.day, lastRead_.hour, lastRead_.minute,
                              lastRead_.seconds);
            else
                std::snprintf(line, sizeof line,
                              "Warning: the observation file cannot be read after its header; "
                              "the B-File holds no epochs.");
            job_.AddMessage(line);
            // Counts as success, so Run closes the output as usual and the message alone tells of
            // the early end.
            return kMsgOk;
        }
        // Stored before the flag is looked at, so that the warning above can name an event as the
        // last record read.
        lastRead_ = {epoch->year, epoch->month, epoch->day, epoch->hour, epoch->minute, epoch->seconds};
        anyRead_ = true;
        if (epoch->flag >= 2 && epoch->flag <= 5) {
            ApplyEvent(*epoch);
            continue;
        }
        // Drops cycle-slip records and unknown flags; they leave the grid and the fix untouched.
        if (!IsObservationFlag(epoch->flag)) continue;
        const int code = ConvertObservationEpoch(*epoch);
        if (code != kMsgOk) return code;
    }
}

void BFileWriter::ApplyEvent(const ObsEpoch& epoch) {
    // A bit per header label: the event changes only what it carries. The marker name keeps its
    // letter case here, unlike the one taken in Prepare.
    const uint32_t seen = epoch.header.labelsSeen;
    if (seen & (1u << kObsMarkerName))
        SiteNameFrom(epoch.header.markerName, false, epoch_.siteName);
    if (seen & (1u << kObsApproxPosition)) TakeApproxPosition(epoch.header.approxPosition);
    // Comes last so that the moving mark wins over a marker name in the same event.
    if (epoch.flag == 2) std::memcpy(epoch_.siteName, kMovingSite, 4);
}

// Moves a time onto the grid that starts at previousTime_ and sets correction to the amount taken
// off; without a move, correction keeps the caller's value. Also sets step_, the time since
// previousTime_ that the fix gets as elapsed time. WriteEpoch advances previousTime_ only after a
// usable solution, so the step can span several intervals.
double BFileWriter::AlignToGrid(double time, double& correction) {
    if (firstEpoch_) previousTime_ = time;
    // Brings the previous time into the week of this one: 604770 against 0 becomes -30, a
    // difference of 30.
    if (previousTime_ - time > kHalfWeek) previousTime_ -= kWeek;
    if (previousTime_ - time < -kHalfWeek) previousTime_ += kWeek;
    if (firstEpoch_) {
        firstEpoch_ = false;
        step_ = interval_;
        return time;
    }
    // Rounded to 0.0001 s, which removes the floating-point noise of the subtraction.
    double d = std::floor(time * 10000 - previousTime_ * 10000 + 0.5) / 10000;
    if (!std::isfinite(d)) return time;
    if (interval_ < 1) {
        // The smallest multiple of the interval that d exceeds by at most
        // half an interval (counted up from one interval).
        double k = 1;
        // The loops after it settle what rounding in the division may have shifted. With interval
        // 0.1 and d = 0.2003, ceil(0.1503 / 0.1) gives k = 2 and a step of 0.2.
        if (d - interval_ > interval_ / 2) k = std::ceil((d - interval_ / 2) / interval_);
        while (k > 1 && d - (k - 1) * interval_ <= interval_ / 2) --k;
        while (d - k * interval_ > interval_ / 2) ++k;
        step_ = k * interval_;
    } else {
        // The caller has already rounded to whole seconds, so the difference itself is the step
        // and no remainder is left below.
        step_ = d;
    }
    // A repeated time would make the divisor of fmod 0 and the result NaN.
    if (step_ == 0) step_ = interval_;
    d = std::fmod(d, step_);
    if (d != 0) {
        // The remainder is taken to the nearer grid point. With step 0.2, d = 0.2003 leaves
        // 0.0003, which is taken off; d = 0.1997 is 0.0003 short and gives -0.0003, which moves
        // the time up.
        if (d <= step_ / 2)
            correction = std::floor(d * 10000 + 0.5) / 10000;
        else
            correction = -std::floor((step_ - d) * 10000 + 0.5) / 10000;
        time -= correction;
    }
    return time;
}

int BFileWriter::ConvertObservationEpoch(const ObsEpoch& epoch) {
    double seconds = epoch.seconds, correction = 0;
    // With intervals from one second the tag goes to the whole second: 30.0012 becomes 30 with a
    // correction of 0.0012. Shorter intervals leave this to AlignToGrid.
    if (interval_ >= 1) {
        const double rounded = std::floor(seconds + 0.5);
        correction = seconds - rounded;
        seconds = rounded;
    }
    double time = EpochSecondsOfWeek(epoch, seconds);
    if (!IsPlaceable(time)) return kMsgOk;

    for (rawdata& r : records_) {
        std::memset(&r, 0, sizeof r);
        r.prn = kNoChannel;
        r.channel = kNoChannel;
    }
    // A power failure breaks the series. This must precede AlignToGrid, which reads firstEpoch_
    // and then takes this time as the new grid start.
    if (epoch.flag == 1) {
        firstEpoch_ = true;
        resetFix_ = 1;
    }
    time = AlignToGrid(time, correction);
    // An aligned time may fall just below the week's start; WriteEpoch folds the upper end.
    epoch_.time = time < 0 ? 0 : time;

    int chosen[kMaxEpochSatellites];
    satCount_ = ChooseSatellites(epoch, useGps_, useGlonass_, chosen);
    FillBlocks(header_, epoch, chosen, satCount_, records_, blockL1_, blockL2_);
    epoch_.satCount = static_cast<int8_t>(satCount_);

    ReportProgress(kScanShare, 100 - kScanShare, progressPercent_);
    if (job_.GetAbort()) return kMsgAborted;

    // Selected for the aligned time, and before the correction below, which reads the GLONASS
    // table for the carrier frequencies. Ranges and phases have to match the new time tag before
    // the fix uses them.
    SelectEphemerides(ephemerides_, records_, satCount_, epoch_.time, obsKind_, blockL1_, blockL2_, gpsTable_,
                      glonassTable_);
    for (int i = 0; i < satCount_; ++i) CorrectTimeTag(records_[i], blockCount_, correction, glonassTable_, blockL1_);

    double clockCorrections[kLastPrn + 1] = {};
    FixEpochInputs inputs;
    inputs.satellites = records_;
    inputs.satelliteCount = satCount_;
    inputs.elapsedSeconds = step_;
    inputs.gpsEphemerides = gpsTable_;
    inputs.glonassEphemerides = glonassTable_;
    inputs.obsKind = obsKind_;
    inputs.codeBlock = blockL1_;
    inputs.secondBlock = blockL2_;
    inputs.clockCorrections = clockCorrections;
    FixEpoch(*fix_, inputs, epoch_, resetFix_, lastFixTime_);

    for (int i = 0; i < satCount_; ++i) AdjustBlocks(records_[i], obsKind_);
    // Comes after the fix, so the written satellites can be fewer than those handed to it.
    KeepSatellitesOfEFile();
    return WriteEpoch(epoch_.time);
}

void BFileWriter::KeepSatellitesOfEFile() {
    // Closes gaps in place: kept never exceeds i, so no unread record is overwritten. If the
    // second of three satellites has no ephemeris, the third moves to index 1 and the count
    // becomes 2.
    int kept = 0;
    for (int i = 0; i < satCount_; ++i) {
        rawdata& r = records_[i];
        if (makerModel_)
            for (int k = 0; k < blockCount_; ++k) {
                RawObsBlock& b = r.blocks[k];
                // Blocks without a range or with a warning bit keep the status word they have.
                if (b.range != 0 && (b.warning & kMakerWarningBits) == 0) b.statusWord = kMakerStatusWord;
            }
        if (!ephemerides_.Has(r.prn)) continue;
        if (kept != i) records_[kept] = r;
        ++kept;
    }
    satCount_ = kept;
    epoch_.satCount = static_cast<int8_t>(kept);
}

int BFileWriter::WriteEpoch(double unroundedTime) {
    // The file gets whole seconds or milliseconds, while the unrounded time goes on to the grid
    // below.
    double t = interval_ > kWholeSecondIntervals ? std::floor(epoch_.time + 0.5)
                                                 : std::floor(epoch_.time * 1000 + 0.5) / 1000;
    // Rounding can reach the week's end: 604799.9996 becomes 604800 and is stored as 0.
    if (t >= kWeek) t = std::fmod(t, kWeek);
    epoch_.time = t;

    // A NaN clock offset fails the comparison and counts as no solution.
    const bool fixed = satCount_ > 0 && std::fabs(epoch_.clockOffset) < kMaxClockOffset;
    // The epoch is still written, with its satellites but a cleared solution.
    if (!fixed) {
        epoch_.x = epoch_.y = epoch_.z = 0;
        epoch_.vx = epoch_.vy = epoch_.vz = 0;
        epoch_.clockOffset = 0;
        epoch_.clockDrift = 0;
        epoch_.pdop = 0;
    }
    // Holds the most ChooseSatellites can return, with three blocks each; only the bytes filled
    // are written.
    unsigned char bytes[kBFileEpochSize + kMaxEpochSatellites * kRawDataSize];
    EncodeBFileEpoch(epoch_, bytes);
    std::size_t size = kBFileEpochSize;
    const std::size_t recordSize = SatelliteRecordSize(blockCount_);
    for (int i = 0; i < satCount_; ++i, size += recordSize) EncodeSatelliteRecord(records_[i], blockCount_, bytes + size);
    if (!output_.Write(bytes, size)) return kMsgWriteOutput;

    // A usable solution becomes the new fallback and moves the grid start. Otherwise the fix state
    // returns to the last good one and previousTime_ stays with it, so the next elapsed time is
    // counted from that same epoch.
    if (fixed) {
        *savedFix_ = *fix_;
        previousTime_ = unroundedTime;
        lastFixTime_ = unroundedTime;
    } else {
        *fix_ = *savedFix_;
    }
    return kMsgOk;
}
