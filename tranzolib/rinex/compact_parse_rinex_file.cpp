/*
 * Tells plain from Compact observation files at opening, then sends each epoch request to the base
 * reader or to the decoder here. A Compact epoch is rebuilt from what earlier epochs left behind:
 * the epoch line text, the clock terms, and the terms and flag characters of each satellite.
 * Epochs must therefore be read in file order, after the header, whose type count tells how many
 * fields a data line has. Rewinding clears that state before the file is read again.
 */
#include "compact_parse_rinex_file.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "engine_message_id.h"
#include "gps_time.h"
#include "rinex_date.h"
#include "rinex_labels.h"

namespace {
constexpr int kEndOfData = 751;  // no further epoch or clock line (no message text)

bool StartsWith(const char* text, const char* prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

CCompactParseRinexFile::CCompactParseRinexFile(const char* path) : CParseRinexFile(path) {
    // The state arrays have no initialisers, so they must be cleared before anything can decode
    // into them.
    ClearCompactState();
    if (!IsOpen()) {
        status_ = kMsgInvalidObsFile;
        return;
    }
    kind_ = CheckFormat();
    if (kind_ == kObsNotObsFile) status_ = kMsgInvalidObsFile;
}

void CCompactParseRinexFile::ClearCompactState() {
    epochText_[0] = '\0';
    std::memset(&clock_, 0, sizeof clock_);
    std::memset(obs_, 0, sizeof obs_);
    // A blank, not zero, stands for "no flag" in the text that later differences are laid over.
    std::memset(flagText_, ' ', sizeof flagText_);
}

int CCompactParseRinexFile::CheckFormat() {
    if (CParseRinexFile::CheckFormat() == 1) return kObsPlain;
    char line[kRinexLineSize];
    if (!input_.ReadFirstLine(line, sizeof line) || std::strlen(line) <= 60 ||
        !StartsWith(LabelField(line), kCompactVersionLabel))
        return kObsNotObsFile;
    // The label is compared as written; upper case is applied afterwards, so a lower-case 'c' in
    // column 21 is accepted too.
    UpperCase(line);
    return (RinexAtof(line) == 1.0 && ColumnChar(line, 21) == 'C') ? kObsCompact : kObsNotObsFile;
}

int CCompactParseRinexFile::ReadHeader(int count) {
    if (status_ != 0) return status_;
    if (count < 0) {
        char first[kRinexLineSize];
        char second[kRinexLineSize];
        // Only a header read from the start of the file (count < 0) can have the two Compact
        // lines; both labels must match.
        bool compact = ReadLine(first) && ReadLine(second) && std::strlen(first) > 60 &&
                       std::strlen(second) > 60 && StartsWith(LabelField(first), kCompactVersionLabel) &&
                       StartsWith(LabelField(second), kCompactProgramLabel);
        if (compact) {
            CutField(first, 1, 20, crinexVersion_, sizeof crinexVersion_);
            CutField(first, 21, 40, crinexType_, sizeof crinexType_);
            CutField(second, 1, 40, crinexProgram_, sizeof crinexProgram_);
            CutField(second, 41, 60, crinexDate_, sizeof crinexDate_);
            if (crinexType_[0] != 'C') return kMsgInvalidObsHeader;
            kind_ = kObsCompact;
        } else {
            // The lines read for the test belong to the plain header, so the base reader has to
            // see them again.
            input_.Seek(0);
        }
    }
    int code = CParseRinexFile::ReadHeader(count);
    if (code == 0 && kind_ == kObsNotObsFile) kind_ = kObsPlain;
    return code;
}

int CCompactParseRinexFile::Rewind() {
    ClearCompactState();
    return CParseRinexFile::Rewind();
}

int CCompactParseRinexFile::ReadEpoch(ObsEpoch& epoch) {
    if (kind_ == kObsPlain) return CParseRinexFile::ReadEpoch(epoch);
    if (kind_ != kObsCompact) return kMsgInvalidObsFile;
    return ReadCompactEpoch(epoch);
}

// Lays a difference line over the kept epoch text: a blank keeps the old character, '&' makes it
// blank, and anything else replaces it. Old text "abc" with line " x&z" is first lengthened by a
// blank and becomes "ax z". A leading '&' replaces the whole text instead. A shorter line leaves
// the old tail in place.
void CCompactParseRinexFile::ApplyEpochTextDifference(const char* line) {
    size_t length = std::strlen(line);
    if (line[0] == '&') {
        std::memcpy(epochText_, line, length + 1);
        epochText_[0] = ' ';
        return;
    }
    size_t old = std::strlen(epochText_);
    for (size_t i = old; i < length; ++i) epochText_[i] = ' ';
    if (length > old) epochText_[length] = '\0';
    for (size_t i = 0; i < length; ++i) {
        if (line[i] == '&') epochText_[i] = ' ';
        else if (line[i] != ' ') epochText_[i] = line[i];
    }
}

namespace {
// Next difference d of a sequence (order and count already valid).
template <class State>
void AddDifference(State& s, double d) {
    // Until the arc has reached its order, each number is the first term of the next higher
    // difference. At order 0 this never applies, and the number itself becomes the value.
    if (s.count < s.order) {
        s.terms[++s.count] = d;
        return;
    }
    // Moves the terms on one epoch; going upwards makes each sum use the old value of its
    // neighbour. With order 2, 100 and then 10, 3, 1 decode to 100, 110, 123, 137: before the last
    // step the terms are 100, 10, 3, after it 110, 13, 1.
    for (int j = 0; j < s.count; ++j) s.terms[j] += s.terms[j + 1];
    s.terms[s.count] = d;
}

// Value of a sequence: k passes of pairwise sums on a copy of its terms.
template <class State>
double DecodedValue(const State& s) {
    double t[10];
    std::memcpy(t, s.terms, sizeof t);
    for (int m = s.count; m >= 1; --m)
        for (int j = 0; j < m; ++j) t[j] += t[j + 1];
    return t[0];
}

// An initialisation "n&v" at `field` (whose second character is '&'):
// false when n is not a digit or no number follows the '&'.
template <class State>
bool Initialise(State& s, const char* field) {
    // A single digit limits the order to 9, which the ten terms can hold.
    if (!std::isdigit(static_cast<unsigned char>(field[0])) || field[2] == '\0' || field[2] == ' ')
        return false;
    s.order = field[0] - '0';
    s.count = 0;
    s.terms[0] = RinexAtof(field + 2);
    return true;
}
}  // namespace

int CCompactParseRinexFile::DecodeClock(const char* line, double* value) {
    // An empty clock line ends the clock's arc and yields 0; the line itself must still be present
    // in the file.
    if (line[0] == '\0') {
        std::memset(&clock_, 0, sizeof clock_);
    } else if (line[1] == '&') {
        if (!Initialise(clock_, line)) return kMsgInvalidObsFile;
    } else {
        AddDifference(clock_, RinexAtof(line));
    }
    *value = DecodedValue(clock_);
    return 0;
}

// Fields are parted by exactly one blank, so a second blank marks a missing value: with three
// types, "3&100  3&200" gives 100, missing, 200. If the line ends early, the remaining types count
// as missing. What follows the last field is the flag text, two characters per type.
int CCompactParseRinexFile::DecodeDataLine(const char* line, int satellite, double* values) {
    char* flags = flagText_[satellite - 1];
    const char* p = line;
    const int typeCount = currentHeader_.typeCount;
    for (int t = 0; t < typeCount; ++t) {
        DiffState& s = obs_[satellite - 1][t];
        if (*p == '\0' || *p == ' ') {
            // Missing: the arc ends, its flags are blank.
            s.terms[0] = 0.0;
            s.count = s.order = 0;
            flags[2 * t] = flags[2 * t + 1] = ' ';
            if (*p == ' ') ++p;
            values[t] = 0.0;
            continue;
        }
        if (p[1] == '&') {
            if (!Initialise(s, p)) return kMsgInvalidObsFile;
        } else {
            AddDifference(s, RinexAtof(p));
        }
        while (*p != '\0' && *p != ' ') ++p;
        if (*p == ' ') ++p;
        values[t] = DecodedValue(s);
    }
    // Flags are differenced like the epoch text, after the loop above has blanked those of missing
    // values.
    for (int i = 0; i < kFlagTextSize && p[i] != '\0'; ++i) {
        if (p[i] == '&') flags[i] = ' ';
        else if (p[i] != ' ') flags[i] = p[i];
    }
    return 0;
}

int CCompactParseRinexFile::ReadCompactEpoch(ObsEpoch& epoch) {
    epoch.Reset();
    char line[kRinexLineSize];
    if (!ReadLine(line)) return kEndOfData;
    ApplyEpochTextDifference(line);
    int satCount = 0;
    int code = ParseEpochLine(epochText_, epoch, &satCount);
    if (code != 0) return code;

    // For these event flags the count on the epoch line is a number of header lines, not
    // satellites, so no clock or data lines are read.
    if (epoch.flag >= 2 && epoch.flag <= 5) {
        epoch.count = satCount;
        code = CParseRinexFile::ReadHeader(satCount);
        epoch.header = eventHeader_;
        std::memset(flagText_, ' ', sizeof flagText_);
        return code;
    }

    // The whole satellite list stands on the epoch line.
    bool listed[kObsMaxSatellites] = {};
    // Entry i starts at column 33 + 3 * i, the third one (i = 2) at column 39.
    for (int i = 0; i < satCount; ++i) {
        listed_[i] = SatelliteAt(epochText_, 33 + 3 * i);
        if (listed_[i] > 0) listed[listed_[i] - 1] = true;
    }
    // A satellite absent from this epoch loses its flags, so blanks in its next flag text cannot
    // bring old ones back.
    for (int s = 0; s < kObsMaxSatellites; ++s)
        if (!listed[s]) std::memset(flagText_[s], ' ', kFlagTextSize);

    if (!ReadLine(line)) return kEndOfData;
    double clock = 0.0;
    if ((code = DecodeClock(line, &clock)) != 0) return code;

    int kept = 0;
    double values[kObsMaxTypes];
    for (int i = 0; i < satCount; ++i) {
        // The epoch line promised this line, so its absence is an error, unlike an end of file
        // before the clock line.
        if (!ReadLine(line)) return kMsgInvalidObsFile;
        const int satellite = listed_[i];
        // The line is consumed before this test, which keeps the following lines matched to their
        // satellites.
        if (satellite < 1) continue;  // another system: line dropped
        if ((code = DecodeDataLine(line, satellite, values)) != 0) return code;
        // Repeated entries in the list could exceed the limit; the line has been decoded by then,
        // so its differences carry on.
        if (kept == kObsMaxSatellites) continue;
        epoch.prn[kept] = satellite;
        for (int t = 0; t < currentHeader_.typeCount; ++t) {
            // Decoded values count thousandths: 23456789012 becomes 23456789.012. The clock below
            // is scaled by 1e9 in the same way.
            epoch.obs[kept][t] = values[t] / 1000.0;
            epoch.lli[kept][t] = flagText_[satellite - 1][2 * t];
            epoch.strength[kept][t] = flagText_[satellite - 1][2 * t + 1];
        }
        ++kept;
    }
    epoch.count = kept;
    epoch.clockOffset = clock / 1e9;
    return 0;
}

int ObsFileStatus(const char* path) {
    // The reader holds terms for each satellite and type, so the object is created on the heap
    // rather than the stack.
    return std::make_unique<ObsInput>(path)->openStatus;
}

int PlainObsFileStatus(const char* path) {
    auto input = std::make_unique<ObsInput>(path);
    if (input->openStatus != 0) return input->openStatus;
    return input->Kind() == kObsCompact ? kMsgInvalidObsFile : 0;
}

int CompactObsFileStatus(const char* path) {
    auto input = std::make_unique<ObsInput>(path);
    if (input->openStatus != 0) return input->openStatus;
    return input->Kind() == kObsPlain ? kMsgInvalidCompactObsFile : 0;
}

int FirstObsDate(const char* path, int* dayOfYear, int* year) {
    auto input = std::make_unique<ObsInput>(path);
    // On failure both outputs stay untouched, so the caller must test the result before using
    // them.
    if (input->openStatus != 0 || input->ReadHeader(-1) != 0) return 0;
    ObsHeader header;
    input->GetSavedHeader(header);
    *year = header.firstObs.year;
    *dayOfYear = DayOfYear(header.firstObs.year, header.firstObs.month, header.firstObs.day);
    return 1;
}
