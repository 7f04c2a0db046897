/*
 * Reads GPS navigation, GLONASS navigation and meteorological files through one class template.
 * The constructor opens the file and checks its first line; ReadHeader must then succeed before
 * records are read, since it moves the input past the header and stores the type count that shapes
 * meteorological records. The template holds the common flow, while overloads chosen by header or
 * record type supply the labels, columns and line counts of each kind. Fields are cut by fixed
 * columns, counted from 1.
 */
#include "nav_met_rinex_file.h"

#include <cfloat>
#include <cstring>

#include "rinex_fields.h"
#include "rinex_labels.h"

// ReadHeader tests indexes 0 and 1 through kVersionLabel and kProgramLabel for whichever kind it
// reads. Were the label lists numbered differently, it would store the wrong lines without notice.
static_assert(kNavVersionType == 0 && kGloVersionType == 0 && kMetVersionType == 0 &&
                  kNavProgramRunByDate == 1 && kGloProgramRunByDate == 1 &&
                  kMetProgramRunByDate == 1 && kNavComment == 2 && kGloComment == 2 &&
                  kMetComment == 2,
              "the three kinds share the indexes of their first three labels");

namespace {
constexpr int kVersionLabel = 0;
constexpr int kProgramLabel = 1;
constexpr int kRecordLineWidth = 80;

// Sensor lines of a meteorological header, kept until END OF HEADER because
// they may come before the type list.
struct SensorLine {
    // Of `values` only the model half or the position half is filled, depending on the list the
    // entry goes to.
    char type[3];
    Sensor values;
};
constexpr int kMaxSensorTypes = 64;

// Model and position lines of one type arrive separately, so they are kept in two lists; in a
// single one the later line would wipe out the earlier.
struct HeaderWork {
    SensorLine models[kMaxSensorTypes];
    int modelCount = 0;
    SensorLine positions[kMaxSensorTypes];
    int positionCount = 0;
};

// Keeps `line` in a list with one entry per observation type (the later
// line of a type replaces the earlier one).
void KeepSensorLine(SensorLine* list, int& count, const SensorLine& line) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(list[i].type, line.type) == 0) {
            list[i] = line;
            return;
        }
    }
    // When the list is full a further type is dropped without an error, while types already in it
    // can still be replaced.
    if (count < kMaxSensorTypes) list[count++] = line;
}

// Observation type of a sensor line (columns 58-59); false when blank.
bool SensorType(const char* line, char type[3]) {
    CutField(line, 58, 59, type, 3);
    // The run of leading blanks covers the whole string only when nothing else is in it, which
    // also holds for an empty string.
    return std::strspn(type, " ") != std::strlen(type);
}

// Kind traits: letter of column 21, least version of the first line, labels.
char KindLetter(const NavGPSHeader&) { return 'N'; }
char KindLetter(const NavGLOHeader&) { return 'G'; }
char KindLetter(const MetHeader&) { return 'M'; }
// Only the type of the header argument matters in these functions: it lets the class template pick
// the kind's values at compile time.
double MinVersion(const NavGPSHeader&) { return 2.0; }
double MinVersion(const NavGLOHeader&) { return 2.0; }
double MinVersion(const MetHeader&) { return 1.0; }
int FindKindLabel(const NavGPSHeader&, const char* field) { return FindNavLabel(field); }
int FindKindLabel(const NavGLOHeader&, const char* field) { return FindGlonassNavLabel(field); }
int FindKindLabel(const MetHeader&, const char* field) { return FindMetLabel(field); }
int EndLabel(const NavGPSHeader&) { return kNavEndOfHeader; }
int EndLabel(const NavGLOHeader&) { return kGloEndOfHeader; }
int EndLabel(const MetHeader&) { return kMetEndOfHeader; }

// Kind-specific header lines: true, or false for a malformed header.
bool StoreKindLine(NavGPSHeader& h, int label, const char* line, RinexLineReader&, HeaderWork&) {
    switch (label) {
    case kNavIonAlpha:
    case kNavIonBeta: {
        double* values = label == kNavIonAlpha ? h.ionAlpha : h.ionBeta;
        // Columns 3-14, 15-26, 27-38 and 39-50, as WriteIonosphereLines prints them.
        for (int i = 0; i < 4; ++i) values[i] = FieldReal(line, 3 + 12 * i, 14 + 12 * i);
        break;
    }
    case kNavDeltaUtc:
        h.deltaUtcA0 = FieldReal(line, 4, 22);
        h.deltaUtcA1 = FieldReal(line, 23, 41);
        h.deltaUtcT = FieldInt(line, 42, 50);
        h.deltaUtcW = FieldInt(line, 51, 59);
        break;
    case kNavLeapSeconds: h.leapSeconds = RinexAtoi(line); break;
    default: break;
    }
    return true;
}

bool StoreKindLine(NavGLOHeader& h, int label, const char* line, RinexLineReader&, HeaderWork&) {
    if (label == kGloCorrToSystemTime) {
        h.corrYear = FieldInt(line, 1, 6);
        h.corrMonth = FieldInt(line, 7, 12);
        h.corrDay = FieldInt(line, 13, 18);
        h.corrToSystemTime = FieldReal(line, 22, 40);
    } else if (label == kGloLeapSeconds) {
        h.leapSeconds = RinexAtoi(line);
    }
    return true;
}

bool ReadMetTypes(MetHeader& h, const char* firstLine, RinexLineReader& in) {
    int count = RinexAtoi(firstLine);
    // Checked before anything is stored: the count comes from the file and bounds the writes into
    // the 30-entry sensor array.
    if (count < 1 || count > kMetMaxTypes) return false;
    char next[kRinexLineSize];
    const char* line = firstLine;
    // Clears what an earlier type list in the same header may have left, so a shorter second list
    // keeps no old codes.
    for (int i = 0; i < kMetMaxTypes; ++i) h.sensors[i] = Sensor{};
    for (int i = 0; i < count; ++i) {
        // A line holds nine types. With 12 types, i = 9 reads a second line and k starts again at
        // 0, so the tenth code is taken from columns 11-12 of that line. A missing continuation
        // line makes the header malformed.
        if (i == 9 || i == 18 || i == 27) {
            if (!in.ReadLine(next, sizeof next)) return false;
            line = next;
        }
        int k = i % 9;
        h.sensors[i].code[0] = ColumnChar(line, 11 + 6 * k);
        h.sensors[i].code[1] = ColumnChar(line, 12 + 6 * k);
        h.sensors[i].code[2] = '\0';
    }
    h.typeCount = count;
    return true;
}

bool StoreKindLine(MetHeader& h, int label, const char* line, RinexLineReader& in, HeaderWork& work) {
    SensorLine sensor{};
    switch (label) {
    case kMetMarkerName: CutField(line, 1, 60, h.markerName, sizeof h.markerName); break;
    case kMetMarkerNumber: CutField(line, 1, 20, h.markerNumber, sizeof h.markerNumber); break;
    case kMetTypes: return ReadMetTypes(h, line, in);
    case kMetSensorModel:
        // A sensor line that names no type is passed over; the header stays valid.
        if (!SensorType(line, sensor.type)) break;
        CutField(line, 1, 20, sensor.values.model, sizeof sensor.values.model);
        CutField(line, 21, 40, sensor.values.sensorType, sizeof sensor.values.sensorType);
        sensor.values.accuracy = FieldReal(line, 47, 53);
        KeepSensorLine(work.models, work.modelCount, sensor);
        break;
    case kMetSensorPosition:
        if (!SensorType(line, sensor.type)) break;
        sensor.values.x = FieldReal(line, 1, 14);
        sensor.values.y = FieldReal(line, 15, 28);
        sensor.values.z = FieldReal(line, 29, 42);
        sensor.values.h = FieldReal(line, 43, 56);
        KeepSensorLine(work.positions, work.positionCount, sensor);
        break;
    default: break;
    }
    return true;
}

// The navigation kinds store their lines at once and have nothing to finish, but ReadHeader calls
// this for every kind.
void FinishHeader(NavGPSHeader&, const HeaderWork&) {}
void FinishHeader(NavGLOHeader&, const HeaderWork&) {}

// First sensor of the type list with `code`, or null.
Sensor* SensorOfCode(MetHeader& h, const char* code) {
    // Without a type list typeCount is 0 and the result is null.
    for (int i = 0; i < h.typeCount && i < kMetMaxTypes; ++i)
        if (std::strcmp(h.sensors[i].code, code) == 0) return &h.sensors[i];
    return nullptr;
}

// Runs at END OF HEADER, when the type list is known wherever it stood. Sensor lines for a type
// that is not listed are dropped, and a listed type without sensor lines keeps its zeros.
void FinishHeader(MetHeader& h, const HeaderWork& work) {
    for (int i = 0; i < work.modelCount; ++i) {
        if (Sensor* s = SensorOfCode(h, work.models[i].type)) {
            std::memcpy(s->model, work.models[i].values.model, sizeof s->model);
            std::memcpy(s->sensorType, work.models[i].values.sensorType, sizeof s->sensorType);
            s->accuracy = work.models[i].values.accuracy;
        }
    }
    for (int i = 0; i < work.positionCount; ++i) {
        if (Sensor* s = SensorOfCode(h, work.positions[i].type)) {
            s->x = work.positions[i].values.x;
            s->y = work.positions[i].values.y;
            s->z = work.positions[i].values.z;
            s->h = work.positions[i].values.h;
        }
    }
}

// One record line, padded with blanks so that fields beyond its end read as
// blanks: 0, 4 at the end of the file, 3 when the file is not readable.
int ReadRecordLine(RinexLineReader& in, char* line) {
    if (!in.IsOpen()) return kNavMetReadFailed;
    if (!in.ReadLine(line, kRinexLineSize)) return kNavMetEndOfFile;
    // The last column read from a record is 79, so 80 columns cover short lines, such as those
    // whose trailing blanks were cut.
    PadLine(line, kRecordLineWidth);
    return kNavMetRecordOk;
}

// Four D19.12 fields at columns 4-22, 23-41, 42-60, 61-79.
void ReadFourFields(const char* line, double* const* out) {
    // `out` holds pointers to the record's members, so the caller's table alone decides which
    // member gets which column.
    for (int i = 0; i < 4; ++i) *out[i] = FieldReal(line, 4 + 19 * i, 22 + 19 * i);
}

// First line of a navigation record: number, epoch and three clock terms.
template <class Record>
void ReadNavFirstLine(const char* line, Record& r, int& number, double* const* clock) {
    number = FieldInt(line, 1, 2);
    int* const date[5] = {&r.year, &r.month, &r.day, &r.hour, &r.minute};
    // Five fields of three columns from column 3 end at column 17, directly before the seconds.
    FieldInts(line, 3, 3, date, 5);
    r.second = FieldReal(line, 18, 22);
    for (int i = 0; i < 3; ++i) *clock[i] = FieldReal(line, 23 + 19 * i, 41 + 19 * i);
}

int ReadKindRecord(RinexLineReader& in, NavGPSRecord& r) {
    char line[kRinexLineSize];
    int code = ReadRecordLine(in, line);
    if (code != 0) return code;
    double* const clock[3] = {&r.clockBias, &r.clockDrift, &r.clockDriftRate};
    ReadNavFirstLine(line, r, r.prn, clock);
    double* const orbit[6][4] = {{&r.iode, &r.crs, &r.deltaN, &r.m0},
                                 {&r.cuc, &r.e, &r.cus, &r.sqrtA},
                                 {&r.toe, &r.cic, &r.omega0, &r.cis},
                                 {&r.i0, &r.crc, &r.omega, &r.omegaDot},
                                 {&r.iDot, &r.codesOnL2, &r.gpsWeek, &r.l2PFlag},
                                 {&r.svAccuracy, &r.svHealth, &r.tgd, &r.iodc}};
    for (int k = 0; k < 6; ++k) {
        // A file that ends inside a record gives the same code as one that ends between records;
        // ReadRecord then discards the part already read.
        if ((code = ReadRecordLine(in, line)) != 0) return code;
        ReadFourFields(line, orbit[k]);
    }
    if ((code = ReadRecordLine(in, line)) != 0) return code;
    char field[20];
    CutField(line, 4, 22, field, sizeof field);
    // A blank field is told apart from a written 0, because 0 is a valid second of the week.
    bool blank = std::strspn(field, " ") == std::strlen(field);
    r.transmissionTime = blank ? DBL_MAX : RinexAtof(field);
    return kNavMetRecordOk;
}

int ReadKindRecord(RinexLineReader& in, NavGLORecord& r) {
    char line[kRinexLineSize];
    int code = ReadRecordLine(in, line);
    if (code != 0) return code;
    // The third value of the first line is the message frame time here, where a GPS record has its
    // clock drift rate.
    double* const clock[3] = {&r.minusTauN, &r.gammaN, &r.messageFrameTime};
    ReadNavFirstLine(line, r, r.slot, clock);
    double* const orbit[3][4] = {{&r.x, &r.vx, &r.ax, &r.health},
                                 {&r.y, &r.vy, &r.ay, &r.frequencyNumber},
                                 {&r.z, &r.vz, &r.az, &r.ageOfOperation}};
    for (int k = 0; k < 3; ++k) {
        if ((code = ReadRecordLine(in, line)) != 0) return code;
        ReadFourFields(line, orbit[k]);
    }
    return kNavMetRecordOk;
}

int ReadKindRecord(RinexLineReader& in, MetRecord& r, int typeCount) {
    char line[kRinexLineSize];
    int code = ReadRecordLine(in, line);
    if (code != 0) return code;
    int* const date[6] = {&r.year, &r.month, &r.day, &r.hour, &r.minute, &r.second};
    FieldInts(line, 1, 3, date, 6);
    for (int i = 0; i < typeCount && i < kMetMaxTypes; ++i) {
        int column;
        // The first line has room for eight values after the date, from column 19; later lines
        // hold ten from column 5. So i = 7 is read at 68-74, i = 8 starts a new line at 5-11, and
        // i = 18 the next one.
        if (i < 8) {
            column = 19 + 7 * i;
        } else {
            if ((i - 8) % 10 == 0 && (code = ReadRecordLine(in, line)) != 0) return code;
            column = 5 + 7 * ((i - 8) % 10);
        }
        r.values[i] = FieldReal(line, column, column + 6);
    }
    return kNavMetRecordOk;
}

int ReadRecordOf(RinexLineReader& in, const NavGPSHeader&, NavGPSRecord& r) { return ReadKindRecord(in, r); }
int ReadRecordOf(RinexLineReader& in, const NavGLOHeader&, NavGLORecord& r) { return ReadKindRecord(in, r); }
// The record lines do not tell how many values they hold, so the count comes from the header.
// Before ReadHeader it is 0 and only the date would be read.
int ReadRecordOf(RinexLineReader& in, const MetHeader& h, MetRecord& r) {
    return ReadKindRecord(in, r, h.typeCount);
}
}  // namespace

template <class H, class R>
CNavMetRinexFile<H, R>::CNavMetRinexFile(const char* path) : input_(path), fileName_(path) {
    // Zeroed because CheckType passes header_ to the overloads and ReadRecord may use its type
    // count before a header has been read.
    std::memset(&header_, 0, sizeof header_);
    if (!input_.IsOpen()) status_ = kNavMetNotOpened;
    else if (!CheckType()) status_ = kNavMetWrongKind;
}

template <class H, class R>
bool CNavMetRinexFile<H, R>::CheckType() {
    char line[kRinexLineSize];
    // A line of 60 characters or fewer has no label, so its length is checked before the label
    // columns are compared.
    if (!input_.ReadFirstLine(line, sizeof line) || std::strlen(line) <= 60 ||
        std::strncmp(LabelField(line), "RINEX VERSION / TYPE", 20) != 0)
        return false;
    UpperCase(line);
    return RinexAtof(line) >= MinVersion(header_) && ColumnChar(line, 21) == KindLetter(header_);
}

template <class H, class R>
int CNavMetRinexFile<H, R>::ReadHeader() {
    // Starts from zeros, so header lines that the file leaves out read as 0 or as empty text.
    std::memset(&header_, 0, sizeof header_);
    HeaderWork work;
    char line[kRinexLineSize];
    char letterSeen = '\0';
    for (;;) {
        // A file that ends before END OF HEADER has no valid header.
        if (!input_.ReadLine(line, sizeof line)) return kNavMetHeaderInvalid;
        int label = FindKindLabel(header_, LabelField(line));
        // Lines with unknown labels are skipped, so a header may hold lines this reader does not
        // know.
        if (label < 0) continue;
        if (label == kVersionLabel) {
            header_.version = RinexAtof(line);
            letterSeen = ColumnChar(line, 21);
            if (letterSeen != KindLetter(header_)) return kNavMetHeaderInvalid;
        } else if (label == kProgramLabel) {
            CutField(line, 1, 20, header_.program, sizeof header_.program);
            CutField(line, 21, 40, header_.runBy, sizeof header_.runBy);
            CutField(line, 41, 60, header_.date, sizeof header_.date);
        } else if (label == EndLabel(header_)) {
            // letterSeen is set only by a version line met in this call, so a header that ends
            // without one is refused.
            if (letterSeen != KindLetter(header_)) return kNavMetHeaderInvalid;
            FinishHeader(header_, work);
            // Stored only on success; GetHeader takes a positive value as the sign that a header
            // has been read.
            headerEnd_ = input_.Tell();
            return kNavMetHeaderOk;
        } else if (!StoreKindLine(header_, label, line, input_, work)) {
            return kNavMetHeaderInvalid;
        }
    }
}

template <class H, class R>
bool CNavMetRinexFile<H, R>::GetHeader(H& out) const {
    if (headerEnd_ <= 0) return false;
    out = header_;
    return true;
}

template <class H, class R>
int CNavMetRinexFile<H, R>::ReadRecord(R& out) {
    // Reading into a zeroed local copy leaves the caller's record untouched on failure, and gives
    // 0 for meteorological values beyond the header's type count.
    R record;
    std::memset(&record, 0, sizeof record);
    int code = ReadRecordOf(input_, header_, record);
    if (code == kNavMetRecordOk) out = record;
    return code;
}

// The member bodies and their helpers are visible only in this source file, so each kind must be
// instantiated here. A new kind needs its own line and a full set of the overloads above.
template class CNavMetRinexFile<NavGPSHeader, NavGPSRecord>;
template class CNavMetRinexFile<NavGLOHeader, NavGLORecord>;
template class CNavMetRinexFile<MetHeader, MetRecord>;
