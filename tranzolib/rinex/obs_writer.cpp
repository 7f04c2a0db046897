/*
 * Converts the epochs of a B-File into a RINEX 2 observation file in four steps: prepare the
 * header values, write the header, write the epochs, complete the header. Values known only after
 * the epochs, such as the position and the last time, get blank or provisional lines first and are
 * overwritten in place at the end, which relies on header lines of fixed length. The week number
 * starts from the ephemeris file and is carried from epoch to epoch. One time-system vote serves
 * both the counting pass and the writing pass, so both drop the same satellites.
 */
#include "obs_writer.h"

#include <cmath>
#include <cstring>

#include "engine_message_id.h"
#include "gps_time.h"
#include "obs_record_format.h"
#include "range_conversions.h"
#include "receiver_models.h"
#include "rinex_header_line.h"
#include "rinex_labels.h"

namespace {
constexpr int kHeaderLineBytes = 82;  // 80 columns + CR LF
constexpr int kHalfWeek = 302400;     // s
constexpr double kDateGrid = 0.001;   // s, grid of every printed epoch time
constexpr int kSatellitesPerLine = 12;
constexpr int kKindCheckEpochs = 101;
constexpr double kProgressStep = 0.5;  // percent points between two progress reports
constexpr const char* kNoValue = "___";  // S-File field not known
constexpr const char* kMovingSite = "????";
constexpr const char* kMovingComment = "***  ANTENNA IS NOW MOVING  ***";
constexpr const char* kNewSiteComment = "         -->  THIS IS THE START OF A NEW SITE  <---";
// Queued when the antenna radius exceeds the slant distance, which leaves
// the height's square root without a real value.
constexpr const char* kRadiusAboveSlantWarning =
    "Warning: antenna radius exceeds the slant distance; antenna height set to the vertical offset.";

// Header lines 0 to 15 by their position in the file.
enum HeaderLineIndex {
    kLineVersion = 0,
    kLineApproxPosition = 8,
    kLineLeapSeconds = 13,
    kLineFirstObs = 14,
    kLineLastObs = 15,
};

// A range is a measurement when it is not (about) zero; only measurements
// move between the time scales.
bool IsMeasured(double range) { return std::fabs(range) > 0.0001; }

// Whole seconds of a time read from a file, kept inside the int range.
long long WholeSeconds(double t) {
    // The negated comparisons also catch NaN, which becomes 0. Clamping comes before the cast
    // because converting an out-of-range double to an integer is undefined.
    if (!(t > -2e9)) return t != t ? 0 : -2000000000LL;
    if (!(t < 2e9)) return 2000000000LL;
    return static_cast<long long>(t);
}

// `value` when printf("%width.decimalsf") fits it in its field, else 0.
double Printable(double value, int width, int decimals) {
    char field[41];
    return FormatFixed(value, width, decimals, field) ? value : 0.0;
}

// The argument is a bit set, 1 for GPS and 2 for GLONASS, so 3 means that satellites of both were
// written.
const char* SystemText(int systems) {
    switch (systems) {
        case 1: return "G (GPS)";
        case 2: return "R (GLONASS)";
        case 3: return "M (MIXED)";
        default: return " ";
    }
}
}  // namespace

ObsWriter::ObsWriter(const ObsAdditionalData& data, const char* outputPath, const char* bFilePath,
                     int useGps, int useGlonass, int overwriteMode, RinBase& job,
                     const char* eFilePath, const char* sFilePath, WriterHost& host)
    : job_(job),
      host_(host),
      data_(data),
      useGps_(useGps),
      useGlonass_(useGlonass),
      bfile_(bFilePath ? bFilePath : ""),
      efile_(eFilePath ? eFilePath : ""),
      sfile_(sFilePath ? sFilePath : "") {
    // The first failure is kept and the later files are then not asked for theirs. The S-File's
    // status is left out on purpose of the result: TakeSFile just skips a file that did not open.
    status_ = output_.Open(outputPath, overwriteMode, host, ReplaceQuestion::kRinexWriter,
                           kMsgOpenObsFile);
    if (status_ == kMsgOk) status_ = bfile_.Status();
    if (status_ == kMsgOk) status_ = efile_.Status();
}

// The order is fixed: the header needs the week, kind and interval from PrepareHeader, and
// WriteFinalHeader needs the times, position and systems gathered by WriteEpochs.
int ObsWriter::Run() {
    if (status_ != kMsgOk) return status_;
    int result = PrepareHeader();
    if (result == kMsgOk) result = WriteHeader();
    if (result == kMsgOk) result = WriteEpochs();
    if (result == kMsgOk) result = WriteFinalHeader();
    return result;
}

// ---- header preparation ---------------------------------------------------

int ObsWriter::PrepareHeader() {
    optionalHeaders_ = data_.allOptionalHeaders ? 'Y' : 'N';
    TakeSFile();
    MakeReceiverType();

    const BFileEpoch* first = bfile_.EpochAt(0);
    if (!first) return kMsgObsNotFound;
    // The marker name comes from the first epoch and replaces the one the caller passed in.
    data_.stationName = FixedText(first->siteName);
    firstTime_ = first->time;

    int week = 0, tow = 0;
    if (!efile_.FirstHealthyRecord(week, tow)) return kMsgEphemerisEmpty;
    // B-File times carry no week, so it is taken from the ephemeris and moved by one when the two
    // lie more than half a week apart. With tow 600000 and t 1000 the difference is 599000, above
    // 302400, so the observations belong to the next week; tow 7200 and t 604000 give the week
    // before.
    const long long t = WholeSeconds(firstTime_);
    if (tow - t > kHalfWeek) ++week;
    if (t - tow > kHalfWeek) --week;
    week_ = firstWeek_ = week;

    obsKind_ = FirstObsKind();
    interval_ = bfile_.EstimateInterval();
    return kMsgOk;
}

// S-File texts replace the caller's values unless they hold the "___" placeholder. The antenna
// height fills the slant distance only when that is still 0.
void ObsWriter::TakeSFile() {
    if (sfile_.Status() != kMsgOk) return;
    const SFileSite& site = sfile_.Site();
    if (std::strcmp(site.receiverNumber, kNoValue) != 0) data_.receiverSerial = site.receiverNumber;
    if (std::strcmp(site.antennaNumber, kNoValue) != 0) data_.antennaSerial = site.antennaNumber;
    if (std::strcmp(site.operatorId, kNoValue) != 0) data_.observer = site.operatorId;
    const float height = site.before.antennaHeight;
    if (height != 0) {
        if (data_.slantDistance == 0) {
            data_.slantDistance = height;
        } else if (data_.slantDistance != height) {
            job_.AddMessage(host_.OwnText(kMsgAntennaHeightUpdated).c_str());
        }
    }
}

void ObsWriter::MakeReceiverType() {
    const std::string model = FixedText(bfile_.Header().receiverType);
    int start = 0, length = 0;
    const char* prefix = "";
    if (MatchMakerModel(model.c_str(), start, length)) prefix = kBravontModelPrefix;
    else if (MatchRogueModel(model.c_str(), start, length)) prefix = kRogueModelPrefix;
    else if (MatchTrimbleModel(model.c_str(), start, length)) prefix = kTrimbleModelPrefix;
    else if (MatchMiniMacModel(model.c_str(), start, length)) prefix = kMiniMacModelPrefix;
    else if (MatchLeicaModel(model.c_str(), start, length)) prefix = kLeicaModelPrefix;
    // A model no matcher recognises gets an empty prefix. The second cut keeps the text within the
    // 20 columns of the receiver type field.
    receiverTypeText_ = (prefix + model.substr(0, 9)).substr(0, 20);
}

// A kind-3 file whose first satellites never carry a P-code range is
// written as kind 1.
int ObsWriter::FirstObsKind() {
    const BFileHeader& header = bfile_.Header();
    const int kind = header.obsKind;
    // The check needs a second block to look for P-code in; other files and kinds keep the kind
    // from their header.
    if (header.blockCount < 2 || kind != 3) return kind;
    const int64_t saved = bfile_.Position();
    bool pCode = false;
    bfile_.Rewind();
    // Epochs without satellites still count towards the limit. The search stops at the first
    // non-zero range, and block 2 is looked at only when the file has three blocks.
    for (int n = 0; n < kKindCheckEpochs && !pCode; ++n) {
        if (!bfile_.ReadNextEpoch()) break;
        if (bfile_.Satellites().empty()) continue;
        const rawdata& s = bfile_.Satellites().front();
        pCode = s.blocks[1].range != 0 || (header.blockCount == 3 && s.blocks[2].range != 0);
    }
    bfile_.SetPosition(saved);
    return pCode ? 3 : 1;
}

// The vote runs once and its result, failure included, is kept for later calls. It sets offset_
// and voteSystem_, which FilterEpoch uses, so it has to come before any filtering.
int ObsWriter::Vote() {
    if (voted_) return voteResult_;
    voted_ = true;
    bfile_.VoteTimeSystem(offset_, voteSystem_);
    if (voteSystem_ == 1) receiverTimeSystem_ = kReceiverGpsTime;
    else if (voteSystem_ == 2) receiverTimeSystem_ = kReceiverGlonassTime;
    else voteResult_ = kMsgObsTimeSystemUnknown;
    return voteResult_;
}

// Works on the epoch the B-File reader holds at the moment, so it follows each ReadNextEpoch. The
// counting and writing passes both call it, which keeps the header's counts in line with the
// records.
void ObsWriter::FilterEpoch() {
    if (!useGps_) bfile_.RemoveGps();
    if (!useGlonass_) bfile_.RemoveGlonass();
    bfile_.KeepTimeSystem(offset_, voteSystem_);
}

ObsWriter::EpochDate ObsWriter::DateOf(int week, double secondsOfWeek) {
    EpochDate d{};
    RoundEpochToInterval(week, secondsOfWeek, kDateGrid, d.year, d.month, d.day, d.hour, d.minute,
                         d.second);
    return d;
}

// ---- header -----------------------------------------------------------------

bool ObsWriter::HeaderLine(const TextLine& content, int label) {
    return WriteHeaderLine(output_, content, ObsLabelName(label));
}

bool ObsWriter::RewriteHeaderLine(int index, const TextLine& content, int label) {
    const TextLine line = LabelledLine(content, ObsLabelName(label));
    return output_.RewriteAt(int64_t(index) * kHeaderLineBytes, line.Chars(), line.Length());
}

int ObsWriter::WriteHeader() {
    TextLine l;
    // The satellite system column stays blank here because the systems are known only once the
    // epochs are written; WriteFinalHeader fills it.
    HeaderLine(l.TextRight("2", 6).Blanks(14).Text("OBSERVATION DATA", 40), kObsVersionType);

    l.Clear();
    AppendRunByDate(l, host_.ProgramText().c_str(), ProgramAlign::kLeft, data_.agencyCreating.c_str(),
                    host_.LocalNow());
    HeaderLine(l, kObsProgramRunByDate);

    l.Clear();
    HeaderLine(l.Text(data_.comments.c_str(), 60), kObsComment);
    l.Clear();
    HeaderLine(l.Text(data_.stationName.c_str(), 60), kObsMarkerName);
    l.Clear();
    HeaderLine(l.Text(data_.stationNumber.c_str(), 20), kObsMarkerNumber);
    l.Clear();
    HeaderLine(l.Text(data_.observer.c_str(), 20).Text(data_.agencyObserving.c_str(), 40),
               kObsObserverAgency);
    l.Clear();
    l.Text(data_.receiverSerial.c_str(), 20).Text(receiverTypeText_.c_str(), 20);
    l.Text(FixedText(bfile_.Header().navVersion).c_str(), 10);
    l.Text(FixedText(bfile_.Header().channelText).c_str(), 10);
    HeaderLine(l, kObsReceiver);
    l.Clear();
    HeaderLine(l.Text(data_.antennaSerial.c_str(), 20).Text(data_.antennaType.c_str(), 20),
               kObsAntenna);
    l.Clear();
    HeaderLine(l.Fixed(0, 14, 4).Fixed(0, 14, 4).Fixed(0, 14, 4), kObsApproxPosition);

    // The slant distance is the hypotenuse and the antenna radius one leg, so the other leg is the
    // vertical height. A slant of 1.5 and a radius of 0.9 leave a square of 1.44 and a height of
    // 1.2, to which the vertical offset is added.
    const float slant = data_.slantDistance, radius = data_.radius;
    float square = slant * slant - radius * radius;
    if (square < 0) {
        square = 0;
        job_.AddMessage(kRadiusAboveSlantWarning);
    }
    const float height = std::sqrt(square) + data_.deltaVertical;
    l.Clear();
    l.Fixed(Printable(height, 14, 4), 14, 4).Fixed(Printable(data_.offsetEast, 14, 4), 14, 4);
    l.Fixed(Printable(data_.offsetNorth, 14, 4), 14, 4);
    HeaderLine(l, kObsAntennaDelta);

    // An unknown kind leaves out two lines, which would shift the positions in HeaderLineIndex.
    // The final rewrite is not reached then, because WriteRecord ends the run at the first
    // satellite.
    if (const ObsKindLayout* kind = ObsKindLayoutOf(obsKind_)) {
        l.Clear();
        HeaderLine(l.Int(kind->l1Factor, 6).Int(kind->l2Factor, 6), kObsWavelengthFactors);
        l.Clear();
        l.Int(kind->typeCount, 6).Blanks(4);
        for (int t = 0; t < kind->typeCount; ++t) l.Text(kind->types[t], 2).Blanks(4);
        HeaderLine(l, kObsTypes);
    }
    l.Clear();
    HeaderLine(l.Fixed(Printable(interval_, 11, 4), 11, 4), kObsInterval);
    // Holds the place of the leap seconds; the line stays blank when the vote gives an offset of
    // 0.
    l.Clear();
    HeaderLine(l, kObsLeapSeconds);

    const EpochDate first = DateOf(week_, firstTime_ + 1e-8);
    l.Clear();
    l.Int(first.year, 6).Int(first.month, 6).Int(first.day, 6).Int(first.hour, 6).Int(first.minute, 6);
    l.Fixed(first.second, 12, 6);
    HeaderLine(l, kObsFirstObs);
    l.Clear();
    HeaderLine(l, kObsLastObs);

    // These lines vary in number and therefore come after every line that is rewritten later;
    // placed earlier, they would shift the fixed positions.
    if (optionalHeaders_ == 'Y' || optionalHeaders_ == 'y') {
        const int result = WriteSatelliteCounts();
        if (result != kMsgOk) return result;
    }
    l.Clear();
    if (!HeaderLine(l, kObsEndOfHeader)) return kMsgWriteOutput;
    return kMsgOk;
}

// "# OF SATELLITES" and "PRN / # OF OBS": a pass over every epoch with the
// filters of the epoch step. A block counts when it holds a measured range
// of either sign (a GPS satellite of a receiver in GLONASS time has a
// negative block-0 range and is written all the same).
int ObsWriter::WriteSatelliteCounts() {
    const int64_t saved = bfile_.Position();
    const int vote = Vote();
    if (vote != kMsgOk) return vote;
    // Rows are indexed directly by PRN, so row 0 stays empty. IsKnownPrn below keeps values read
    // from the file inside the array, as the second limit on b does for the block count.
    long counts[kLastPrn + 1][kMaxObsBlocks] = {};
    const int blocks = bfile_.Header().blockCount;
    bfile_.Rewind();
    while (bfile_.ReadNextEpoch()) {
        FilterEpoch();
        for (const rawdata& s : bfile_.Satellites())
            for (int b = 0; b < blocks && b < kMaxObsBlocks; ++b)
                if (IsKnownPrn(s.prn) && IsMeasured(s.blocks[b].range)) ++counts[s.prn][b];
    }
    bfile_.SetPosition(saved);

    int satellites = 0;
    for (int prn = 1; prn <= kLastPrn; ++prn)
        if (counts[prn][0] || counts[prn][1] || counts[prn][2]) ++satellites;
    TextLine l;
    HeaderLine(l.Int(satellites, 6), kObsSatelliteCount);

    const ObsKindLayout* kind = ObsKindLayoutOf(obsKind_);
    for (int prn = 1; prn <= kLastPrn; ++prn) {
        if (!(counts[prn][0] || counts[prn][1] || counts[prn][2])) continue;
        l.Clear();
        l.Blanks(3);
        if (IsGpsPrn(prn)) l.Int(prn, 3);
        else l.Char('R').Int2(prn - kLastGpsPrn);
        // The block counts are spread over the types through countBlocks. In kind 3, a satellite
        // with 100 ranges in block 0 and 90 in block 2 shows 100 under L1, C1 and D1 and 90 under
        // L2, P2 and D2.
        for (int t = 0; kind && t < kind->typeCount; ++t) l.Int(counts[prn][kind->countBlocks[t]], 6);
        HeaderLine(l, kObsPrnObsCount);
    }
    return kMsgOk;
}

// ---- epochs -----------------------------------------------------------------

bool ObsWriter::BodyLine(TextLine& line) {
    // Trims the caller's line in place. Header lines do not pass through here, since they have to
    // keep their full width to be rewritten.
    line.TrimRight();
    return output_.Line(line.Chars(), line.Length());
}

void ObsWriter::EpochStart(TextLine& line, const EpochDate& date) const {
    line.Clear();
    // The double remainder keeps the result in 0 to 99 even for a negative year: 1998 gives 98 and
    // -3 gives 97.
    line.Char(' ').Int2(((date.year % 100) + 100) % 100);
    line.Int(date.month, 3).Int(date.day, 3).Int(date.hour, 3).Int(date.minute, 3);
    // The line is now 26 columns long (1 + 2 + 4 x 3 + 11); the flag and the count follow in three
    // columns each.
    line.Fixed(date.second, 11, 7);
}

int ObsWriter::WriteEpochs() {
    const int vote = Vote();
    if (vote != kMsgOk) return vote;
    const int64_t length = bfile_.Length();
    bool first = true;
    // Starting one step below zero lets the first epoch report its progress even at 0 percent.
    double reported = -kProgressStep;
    bfile_.Rewind();
    while (const BFileEpoch* epoch = bfile_.ReadNextEpoch()) {
        if (length > 0) {
            // The job's progress is guarded by a kernel object: reported in
            // steps, not per epoch, and always at the end.
            const double percent = double(bfile_.Position()) / double(length) * 100.0;
            if (percent - reported >= kProgressStep || percent >= 100.0) {
                job_.SetProgress(static_cast<float>(percent));
                reported = percent;
            }
        }
        if (job_.GetAbort()) return kMsgAborted;
        FilterEpoch();
        // An epoch emptied by the filters leaves no trace: it writes no line and does not touch
        // the week, the times or the previous site.
        if (bfile_.Satellites().empty()) continue;
        const int result = WriteEpoch(*epoch, first);
        if (result != kMsgOk) return result;
        first = false;
    }
    // Still true when no epoch kept a satellite, so a file with nothing to write ends as an error.
    if (first) return kMsgObsNotFound;
    return kMsgOk;
}

int ObsWriter::WriteEpoch(const BFileEpoch& epoch, bool first) {
    const double time = epoch.time;
    // The first epoch written may come later than the first one in the file, so the start time
    // from PrepareHeader is replaced here for the final header.
    if (first) {
        week_ = firstWeek_;
        firstTime_ = time;
    } else if (std::fabs(time - lastTime_) > kHalfWeek) {
        // The time of week starts again at the week's end: a step from 604770 to 0 exceeds 302400
        // and so moves on to the next week.
        ++week_;
    }
    lastTime_ = time;
    // Dividing by the speed of light turns the offset from a distance into the seconds RINEX
    // expects.
    const double clock = epoch.clockOffset / kSpeedOfLight;
    const EpochDate date = DateOf(week_, time);

    char site[5] = {};
    std::memcpy(site, epoch.siteName, 4);
    // The event has to precede the epoch line, since it applies to the records after it. The first
    // epoch needs none because its site is already the header's marker name.
    if (!first && std::memcmp(site, previousSite_, 4) != 0) WriteEvent(date, site);

    const std::vector<rawdata>& satellites = bfile_.Satellites();
    const int count = static_cast<int>(satellites.size());
    EpochStart(line_, date);
    line_.Int(0, 3).Int(count, 3);
    for (int i = 0; i < count; ++i) {
        // With 14 satellites the first line takes 12 and the clock offset, and the second takes 32
        // blanks and the last two. The 32 blanks match the date, flag and count columns, so the
        // satellites stay aligned; the clock goes on the first line only.
        if (i > 0 && i % kSatellitesPerLine == 0) {
            if (i == kSatellitesPerLine) line_.Fixed(clock, 12, 9);
            BodyLine(line_);
            line_.Clear();
            line_.Blanks(32);
        }
        const int prn = satellites[i].prn;
        if (IsGpsPrn(prn)) {
            line_.Char('G').Int2(prn);
            systemsWritten_ |= 1;
        } else {
            line_.Char('R').Int2(prn - kLastGpsPrn);
            systemsWritten_ |= 2;
        }
    }
    // Twelve satellites end at column 68 (32 + 12 x 3), so padding puts the clock in the same
    // place for shorter lists. Exactly 12 also end up here, as the loop breaks the line only at a
    // thirteenth.
    if (count <= kSatellitesPerLine) line_.PadTo(68).Fixed(clock, 12, 9);
    BodyLine(line_);

    for (const rawdata& satellite : satellites) {
        const int result = WriteRecord(satellite);
        if (result != kMsgOk) return result;
    }
    // Catches failures of the epoch and event lines, whose own results are not looked at above.
    if (output_.Failed()) return kMsgWriteOutput;
    std::memcpy(previousSite_, site, sizeof previousSite_);
    NotePosition(epoch);
    return kMsgOk;
}

void ObsWriter::WriteEvent(const EpochDate& date, const char* newSite) {
    TextLine l;
    // The number after flags 3 and 4 tells a reader how many header lines follow, so it has to
    // change along with the lines written below it. Flag 2 marks the start of motion and stands
    // alone, with the comment in a flag 4 event of its own.
    if (std::memcmp(newSite, kMovingSite, 4) == 0) {
        EpochStart(l, date);
        BodyLine(l.Int(2, 3));
        l.Clear();
        BodyLine(l.Blanks(26).Int(4, 3).Int(1, 3));
        l.Clear();
        BodyLine(l.Blanks(15).Text(kMovingComment, 45).Text(ObsLabelName(kObsComment), 20));
    } else {
        EpochStart(l, date);
        BodyLine(l.Int(3, 3).Int(2, 3));
        l.Clear();
        BodyLine(l.Text(newSite, 4).Blanks(56).Text(ObsLabelName(kObsMarkerName), 20));
        l.Clear();
        BodyLine(l.Text(kNewSiteComment, 60).Text(ObsLabelName(kObsComment), 20));
    }
}

double ObsWriter::Code(const rawdata& satellite, int block) const {
    const RawObsBlock& b = satellite.blocks[block];
    const double range = b.range;
    // Stops before the time-scale shift, which could turn an absent range into a non-zero value;
    // the 0 returned makes Field leave the columns blank.
    if (!IsMeasured(range)) return 0;
    return CodeFromRange(ShiftRangeSeconds(range, satellite.prn, receiverTimeSystem_, offset_), 0,
                         b.rangeCorrection);
}

int ObsWriter::WriteRecord(const rawdata& satellite) {
    const double codes[kMaxObsBlocks] = {Code(satellite, 0), Code(satellite, 1), Code(satellite, 2)};
    TextLine lines[2];
    const int count = FormatObsRecord(obsKind_, satellite, codes, lines);
    if (count == 0) return kMsgUnknownDataType;
    for (int i = 0; i < count; ++i)
        if (!BodyLine(lines[i])) return kMsgWriteOutput;
    return kMsgOk;
}

// Approximate position candidates: the first epoch with 0 < PDOP < 6, and
// the epoch with the smallest non-zero PDOP. A position that does not print
// in its header field (damaged record) is no candidate.
void ObsWriter::NotePosition(const BFileEpoch& epoch) {
    const unsigned pdop = epoch.pdop;
    const double xyz[3] = {epoch.x, epoch.y, epoch.z};
    for (double v : xyz)
        if (Printable(v, 14, 4) != v) return;
    if (pdop == 0) return;
    // PDOP is held in hundredths, so 599 stands for 5.99 and passes while 600 does not.
    if (!havePosition_ && pdop < 600) {
        havePosition_ = true;
        std::memcpy(position_, xyz, sizeof position_);
    }
    // The strict comparison keeps the earliest epoch among equal values.
    if (!haveBestPdop_ || pdop < bestPdop_) {
        haveBestPdop_ = true;
        bestPdop_ = pdop;
        std::memcpy(bestPdopPosition_, xyz, sizeof bestPdopPosition_);
    }
}

// ---- final header fields ----------------------------------------------------

int ObsWriter::WriteFinalHeader() {
    // The first epoch with a good PDOP wins over the one with the best PDOP; without either the
    // position is written as zeros.
    const double* xyz = havePosition_ ? position_ : haveBestPdop_ ? bestPdopPosition_ : nullptr;
    TextLine l;
    for (int i = 0; i < 3; ++i) l.Fixed(xyz ? xyz[i] : 0.0, 14, 4);
    RewriteHeaderLine(kLineApproxPosition, l, kObsApproxPosition);

    const char* system = receiverTimeSystem_ == kReceiverGlonassTime ? "GLO" : "GPS";
    // The first time goes with the starting week and the last with week_ as the epochs left it, so
    // a file that crosses a week's end gets the right date on both lines.
    const struct {
        int line, label, week;
        double time;
    } times[2] = {{kLineFirstObs, kObsFirstObs, firstWeek_, firstTime_ + 2e-8},
                  {kLineLastObs, kObsLastObs, week_, lastTime_ + 1e-8}};
    for (const auto& t : times) {
        const EpochDate d = DateOf(t.week, t.time);
        l.Clear();
        l.Int(d.year, 6).Int(d.month, 6).Int(d.day, 6).Int(d.hour, 6).Int(d.minute, 6);
        l.Fixed(d.second, 12, 6).Blanks(6).Text(system, 3);
        RewriteHeaderLine(t.line, l, t.label);
    }
    if (offset_ != 0) {
        l.Clear();
        RewriteHeaderLine(kLineLeapSeconds, l.Int(offset_, 6), kObsLeapSeconds);
    }
    l.Clear();
    l.TextRight("2", 6).Blanks(14).Text("OBSERVATION DATA", 20).Text(SystemText(systemsWritten_), 20);
    RewriteHeaderLine(kLineVersion, l, kObsVersionType);
    // The file stays open until here because the rewrites go back into it; the run succeeds only
    // when closing does.
    return output_.Close() ? kMsgOk : kMsgWriteOutput;
}
