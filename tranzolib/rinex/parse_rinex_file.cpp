/*
 * Reads a RINEX 2 observation file in order, sorting header lines by label and cutting epoch lines
 * by fixed columns. ReadHeader with a negative count has to succeed before ReadEpoch, because the
 * saved header's type count determines how many lines each satellite occupies. ReadEpoch then
 * parses one epoch line and, by its flag, either collects observations or hands the following
 * lines to ReadHeader as an event record. Header lines land first in the working header, whose bit
 * mask of labels seen tells ApplyEvent which fields to merge into the current header. Failures
 * travel back as nonzero message codes.
 */
#include "parse_rinex_file.h"

#include <cstring>

#include "engine_message_id.h"
#include "rinex_labels.h"

namespace {
constexpr int kEndOfData = 751;  // no further epoch line (no message text)
// Five observations of 16 columns fill a line; padding to this width lets the code index every
// column of a line whose trailing blanks were dropped.
constexpr int kObsLineWidth = 80;

void CopyText(char* out, int outSize, const char* line, int first, int last) {
    CutField(line, first, last, out, outSize);
}

// Time system of TIME OF FIRST/LAST OBS columns 49-51, with blanks following
// the file's satellite system.
int TimeSystemOf(const char* line, char satSystem) {
    char text[4];
    CutField(line, 49, 51, text, sizeof text);
    if (std::strcmp(text, "GPS") == 0) return kTimeSystemGps;
    if (std::strcmp(text, "GLO") == 0) return kTimeSystemGlonass;
    // A blank field in a file of another system, such as a mixed one, has no default and gives the
    // unknown time system.
    if (std::strcmp(text, "   ") == 0) {
        if (satSystem == 'G' || satSystem == ' ') return kTimeSystemGps;
        if (satSystem == 'R') return kTimeSystemGlonass;
    }
    return kTimeSystemUnknown;
}

// Sets or replaces the entry of `satellite` in a wavelength table.
void PutWavelength(ObsHeader& header, const ObsWavelengthEntry& entry) {
    // Replacing an existing entry keeps the table at one entry per satellite, so repeated lines
    // for the same satellite cannot fill it up.
    for (int i = 0; i < header.wavelengthCount; ++i) {
        if (header.wavelengthTable[i].satellite == entry.satellite) {
            header.wavelengthTable[i] = entry;
            return;
        }
    }
    if (header.wavelengthCount < kObsMaxSatellites)
        header.wavelengthTable[header.wavelengthCount++] = entry;
}
}  // namespace

CParseRinexFile::CParseRinexFile(const char* path) : input_(path), fileName_(path) {
    currentHeader_.Reset();
    savedHeader_.Reset();
    eventHeader_.Reset();
}

// The length test comes first because the label is taken from beyond column 60. Upper-casing then
// lets a lower-case file type letter pass, and version numbers below 1.0 are refused.
int CParseRinexFile::CheckFormat() {
    char line[kRinexLineSize];
    if (!input_.ReadFirstLine(line, sizeof line) || std::strlen(line) <= 60 ||
        FindObsLabel(LabelField(line)) != kObsVersionType)
        return 0;
    UpperCase(line);
    return (RinexAtof(line) >= 1.0 && ColumnChar(line, 21) == 'O') ? 1 : 0;
}

int CParseRinexFile::ReadHeader(int count) {
    eventHeader_.Reset();
    eventHasDefaultFactors_ = false;
    if (count == 0) return 0;
    char line[kRinexLineSize];
    int linesRead = 0;
    for (;;) {
        // Running out of lines before END OF HEADER, or before an event's count is reached, is an
        // error.
        if (!ReadLine(line)) return kMsgInvalidObsHeader;
        ++linesRead;
        int label = FindObsLabel(LabelField(line));
        // A line with an unknown label is skipped but still counts towards an event's lines.
        if (label >= 0) {
            int code = StoreHeaderLine(label, line, &linesRead);
            if (code != 0) return code;
            if (label == kObsEndOfHeader && count < 0) {
                // The position just after END OF HEADER is the start of the first epoch line,
                // which Rewind returns to.
                headerEnd_ = input_.Tell();
                currentHeader_ = eventHeader_;
                savedHeader_ = currentHeader_;
                return 0;
            }
        }
        // The test is >= because a type list reads its own continuation lines: with count 1 and a
        // list of 12 types, linesRead is already 2 here.
        if (count > 0 && linesRead >= count) {
            ApplyEvent();
            return 0;
        }
    }
}

int CParseRinexFile::StoreHeaderLine(int label, const char* line, int* linesRead) {
    ObsHeader& h = eventHeader_;
    // The bit records that the line was present, so ApplyEvent can tell a value given as zero or
    // blank from one not given at all.
    h.labelsSeen |= 1u << label;
    switch (label) {
    case kObsVersionType:
        h.version = RinexAtof(line);
        h.fileType = ColumnChar(line, 21);
        h.satSystem = ColumnChar(line, 41);
        if (h.fileType != 'O') return kMsgInvalidObsFile;
        break;
    case kObsProgramRunByDate:
        CopyText(h.program, sizeof h.program, line, 1, 20);
        CopyText(h.runBy, sizeof h.runBy, line, 21, 40);
        CopyText(h.date, sizeof h.date, line, 41, 60);
        break;
    case kObsMarkerName: CopyText(h.markerName, sizeof h.markerName, line, 1, 60); break;
    case kObsMarkerNumber: CopyText(h.markerNumber, sizeof h.markerNumber, line, 1, 20); break;
    case kObsObserverAgency:
        CopyText(h.observer, sizeof h.observer, line, 1, 20);
        CopyText(h.agency, sizeof h.agency, line, 21, 60);
        break;
    case kObsReceiver:
        CopyText(h.receiverNumber, sizeof h.receiverNumber, line, 1, 20);
        CopyText(h.receiverType, sizeof h.receiverType, line, 21, 40);
        CopyText(h.receiverVersion, sizeof h.receiverVersion, line, 41, 60);
        break;
    case kObsAntenna:
        CopyText(h.antennaNumber, sizeof h.antennaNumber, line, 1, 20);
        CopyText(h.antennaType, sizeof h.antennaType, line, 21, 40);
        break;
    case kObsApproxPosition:
    case kObsAntennaDelta: {
        // Both labels carry three 14-column numbers, at columns 1-14, 15-28 and 29-42.
        double* xyz = label == kObsApproxPosition ? h.approxPosition : h.antennaDelta;
        for (int i = 0; i < 3; ++i) xyz[i] = FieldReal(line, 1 + 14 * i, 14 + 14 * i);
        break;
    }
    case kObsClockOffsetApplied: h.clockOffsetApplied = RinexAtoi(line); break;
    case kObsWavelengthFactors: ReadWavelengths(line); break;
    case kObsTypes: return ReadTypeList(line, linesRead);
    case kObsInterval: h.interval = RinexAtof(line); break;
    case kObsFirstObs: ReadObsTime(line, h.firstObs, h.firstTimeSystem); break;
    case kObsLastObs: ReadObsTime(line, h.lastObs, h.lastTimeSystem); break;
    case kObsSatelliteCount: h.satelliteCount = RinexAtoi(line); break;
    case kObsLeapSeconds: h.leapSeconds = RinexAtoi(line); break;
    default: break;  // COMMENT, PRN / # OF OBS, END OF HEADER: only the bit
    }
    return 0;
}

void CParseRinexFile::ReadWavelengths(const char* line) {
    ObsHeader& h = eventHeader_;
    int l1 = FieldInt(line, 1, 6);
    int l2 = FieldInt(line, 7, 12);
    int satellites = FieldInt(line, 13, 18);
    // A zero or blank satellite count marks the default form, whose factors apply to the file
    // rather than to listed satellites.
    if (satellites <= 0) {
        h.wavelengthL1 = l1;
        h.wavelengthL2 = l2;
        eventHasDefaultFactors_ = true;
        return;
    }
    // One line names at most 7 satellites; a larger count is cut to them.
    for (int i = 0; i < satellites && i < 7; ++i) {
        // Satellite letters stand at columns 22, 28 and so on up to 58, so the seventh ends at
        // column 60, just before the label. Unsupported satellites give -1 and are passed over.
        int satellite = SatelliteAt(line, 22 + 6 * i);
        if (satellite > 0) PutWavelength(h, ObsWavelengthEntry{satellite, l1, l2});
    }
}

int CParseRinexFile::ReadTypeList(const char* firstLine, int* linesRead) {
    ObsHeader& h = eventHeader_;
    int count = FieldInt(firstLine, 1, 6);
    if (count < 0 || count > kObsMaxTypes) return kMsgInvalidObsHeader;
    char next[kRinexLineSize];
    const char* line = firstLine;
    for (int i = 0; i < count; ++i) {
        // Each line holds nine types and only the first carries the count. With 12 types, i = 9
        // fetches the second line and k restarts at 0, so that type is read from columns 11-12.
        if (i == 9 || i == 18) {
            if (!ReadLine(next)) return kMsgInvalidObsHeader;
            ++*linesRead;
            line = next;
        }
        int k = i % 9;
        h.types[2 * i] = ColumnChar(line, 11 + 6 * k);
        h.types[2 * i + 1] = ColumnChar(line, 12 + 6 * k);
    }
    // Types are packed two characters each without separators, type i starting at index 2 * i.
    h.types[2 * count] = '\0';
    h.typeCount = count;
    return 0;
}

void CParseRinexFile::ReadObsTime(const char* line, ObsTime& time, int& timeSystem) const {
    int fields[5];
    // Numbers that are missing or unreadable stay 0, as the scan clears its outputs first.
    ScanIntsThenReal(line, fields, 5, &time.seconds);
    time.year = fields[0];
    time.month = fields[1];
    time.day = fields[2];
    time.hour = fields[3];
    time.minute = fields[4];
    // Blanks follow the satellite system of this header, or, in an event
    // record without a version line, that of the header in force.
    char system = (eventHeader_.labelsSeen & (1u << kObsVersionType)) ? eventHeader_.satSystem
                                                                      : currentHeader_.satSystem;
    timeSystem = TimeSystemOf(line, system);
}

// Merges into the current header only the fields whose labels the event carried; the saved header
// stays as read from the file's start.
void CParseRinexFile::ApplyEvent() {
    const ObsHeader& e = eventHeader_;
    ObsHeader& c = currentHeader_;
    auto seen = [&e](int label) { return (e.labelsSeen & (1u << label)) != 0; };
    if (seen(kObsVersionType)) {
        c.version = e.version;
        c.fileType = e.fileType;
        c.satSystem = e.satSystem;
    }
    if (seen(kObsProgramRunByDate)) {
        std::memcpy(c.program, e.program, sizeof c.program);
        std::memcpy(c.runBy, e.runBy, sizeof c.runBy);
        std::memcpy(c.date, e.date, sizeof c.date);
    }
    if (seen(kObsMarkerName)) std::memcpy(c.markerName, e.markerName, sizeof c.markerName);
    if (seen(kObsMarkerNumber)) std::memcpy(c.markerNumber, e.markerNumber, sizeof c.markerNumber);
    if (seen(kObsObserverAgency)) {
        std::memcpy(c.observer, e.observer, sizeof c.observer);
        std::memcpy(c.agency, e.agency, sizeof c.agency);
    }
    if (seen(kObsReceiver)) {
        std::memcpy(c.receiverNumber, e.receiverNumber, sizeof c.receiverNumber);
        std::memcpy(c.receiverType, e.receiverType, sizeof c.receiverType);
        std::memcpy(c.receiverVersion, e.receiverVersion, sizeof c.receiverVersion);
    }
    if (seen(kObsAntenna)) {
        std::memcpy(c.antennaNumber, e.antennaNumber, sizeof c.antennaNumber);
        std::memcpy(c.antennaType, e.antennaType, sizeof c.antennaType);
    }
    if (seen(kObsApproxPosition)) std::memcpy(c.approxPosition, e.approxPosition, sizeof c.approxPosition);
    if (seen(kObsAntennaDelta)) std::memcpy(c.antennaDelta, e.antennaDelta, sizeof c.antennaDelta);
    if (seen(kObsClockOffsetApplied)) c.clockOffsetApplied = e.clockOffsetApplied;
    if (seen(kObsWavelengthFactors)) {
        // Default factors change only when the event gave the default form;
        // a satellite-only line must not zero them.
        if (eventHasDefaultFactors_) {
            c.wavelengthL1 = e.wavelengthL1;
            c.wavelengthL2 = e.wavelengthL2;
        }
        for (int i = 0; i < e.wavelengthCount; ++i) PutWavelength(c, e.wavelengthTable[i]);
    }
    if (seen(kObsTypes)) {
        c.typeCount = e.typeCount;
        std::memcpy(c.types, e.types, sizeof c.types);
    }
    if (seen(kObsInterval)) c.interval = e.interval;
    if (seen(kObsFirstObs)) {
        c.firstObs = e.firstObs;
        c.firstTimeSystem = e.firstTimeSystem;
    }
    if (seen(kObsLastObs)) {
        c.lastObs = e.lastObs;
        c.lastTimeSystem = e.lastTimeSystem;
    }
    if (seen(kObsLeapSeconds)) c.leapSeconds = e.leapSeconds;
    // The satellite count itself is not merged above, so its bit is masked out to keep the mask in
    // step with the fields.
    c.labelsSeen |= e.labelsSeen & ~(1u << kObsSatelliteCount);
}

int CParseRinexFile::Rewind() {
    // Seeking also clears the end-of-file state.
    if (headerEnd_ >= 0) input_.Seek(headerEnd_);
    return 0;
}

// Five 3-column fields hold the date and time down to the minute, and the year is left as written,
// without a century. A blank flag reads as 0.
int CParseRinexFile::ParseEpochLine(const char* text, ObsEpoch& epoch, int* satCount) {
    size_t length = std::strlen(text);
    if (length < 27) return kMsgInvalidObsFile;
    int* const date[5] = {&epoch.year, &epoch.month, &epoch.day, &epoch.hour, &epoch.minute};
    FieldInts(text, 1, 3, date, 5);
    epoch.seconds = FieldReal(text, 16, 26);
    epoch.flag = FieldInt(text, 27, 29);
    *satCount = length >= 30 ? FieldInt(text, 30, 32) : 0;
    if (epoch.flag < 0 || epoch.flag > 6) return kMsgInvalidObsFile;
    // ReadEpoch passes this count to ReadHeader for events, where a negative value would mean
    // reading on to END OF HEADER and replacing the saved header.
    if (*satCount < 0) *satCount = 0;
    if (*satCount > kMaxListedSatellites) *satCount = kMaxListedSatellites;
    return 0;
}

int CParseRinexFile::ReadEpoch(ObsEpoch& epoch) {
    epoch.Reset();
    char line[kRinexLineSize];
    if (!ReadLine(line)) return kEndOfData;
    int satCount = 0;
    int code = ParseEpochLine(line, epoch, &satCount);
    if (code != 0) return code;
    // These flags are followed by satellite records; for flags 2 to 5 the count field gives the
    // number of header lines instead.
    if (epoch.flag == 0 || epoch.flag == 1 || epoch.flag == 6)
        return ReadObservations(epoch, line, satCount);
    epoch.count = satCount;
    code = ReadHeader(satCount);
    epoch.header = eventHeader_;
    return code;
}

int CParseRinexFile::ReadObservations(ObsEpoch& epoch, char* epochLine, int satCount) {
    // An epoch line may be as short as 27 characters, so it is padded before the clock offset is
    // read from column 69.
    PadLine(epochLine, kObsLineWidth);
    epoch.clockOffset = RinexAtof(epochLine + 68);

    char line[kRinexLineSize];
    const char* listLine = epochLine;
    for (int i = 0; i < satCount; ++i) {
        // An epoch line lists 12 satellites, and each continuation line carries 12 more in the
        // same columns. The list is complete before the observation loop reuses the line buffer.
        if (i > 0 && i % 12 == 0) {
            if (!ReadLine(line)) return kMsgInvalidObsFile;
            PadLine(line, kObsLineWidth);
            listLine = line;
        }
        listed_[i] = SatelliteAt(listLine, 33 + 3 * (i % 12));
    }

    const int typeCount = savedHeader_.typeCount;
    int kept = 0;
    for (int i = 0; i < satCount; ++i) {
        // Satellites of other systems, and any beyond the epoch's capacity,
        // have their lines read and dropped.
        bool keep = listed_[i] > 0 && kept < kObsMaxSatellites;
        // Lines are read even for a dropped satellite, or the next satellite's values would be
        // taken from the wrong lines. With 12 types each satellite takes three lines.
        if (!ReadLine(line)) return kMsgInvalidObsFile;
        PadLine(line, kObsLineWidth);
        for (int t = 0; t < typeCount; ++t) {
            if (t > 0 && t % 5 == 0) {
                if (!ReadLine(line)) return kMsgInvalidObsFile;
                PadLine(line, kObsLineWidth);
            }
            if (!keep) continue;
            // For t = 6 the column is 17: the value is in columns 17-30, the loss-of-lock
            // indicator in 31 and the signal strength in 32.
            int column = 1 + 16 * (t % 5);
            epoch.obs[kept][t] = FieldReal(line, column, column + 13);
            epoch.lli[kept][t] = line[column + 13];
            epoch.strength[kept][t] = line[column + 14];
        }
        // The index advances only after all types are stored, so prn, obs, lli and strength stay
        // aligned without gaps.
        if (keep) epoch.prn[kept++] = listed_[i];
    }
    epoch.count = kept;
    return 0;
}

int CParseRinexFile::GetSavedHeader(ObsHeader& out) const {
    if (status_ == 0) out = savedHeader_;
    return status_;
}

double CParseRinexFile::GetReadPercent() {
    long length = input_.Length();
    if (length <= 0) return 0.0;
    return static_cast<double>(input_.Tell()) / static_cast<double>(length) * 100.0;
}
