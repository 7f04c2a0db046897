#pragma once
// RINEX 2 header labels (columns 61-80 of a header line), one table per file
// kind. Readers map a label field to its index; writers take the text by
// index, so both sides spell every label the same way.

// Observation file labels; the index is the bit number in ObsHeader::labelsSeen.
enum ObsLabel : int {
    kObsVersionType = 0,       // RINEX VERSION / TYPE
    kObsProgramRunByDate,      // PGM / RUN BY / DATE
    kObsComment,               // COMMENT
    kObsMarkerName,            // MARKER NAME
    kObsMarkerNumber,          // MARKER NUMBER
    kObsObserverAgency,        // OBSERVER / AGENCY
    kObsReceiver,              // REC # / TYPE / VERS
    kObsAntenna,               // ANT # / TYPE
    kObsApproxPosition,        // APPROX POSITION XYZ
    kObsAntennaDelta,          // ANTENNA: DELTA H/E/N
    kObsClockOffsetApplied,    // RCV CLOCK OFFS APPL
    kObsWavelengthFactors,     // WAVELENGTH FACT L1/2
    kObsTypes,                 // # / TYPES OF OBSERV
    kObsInterval,              // INTERVAL
    kObsFirstObs,              // TIME OF FIRST OBS
    kObsLastObs,               // TIME OF LAST OBS
    kObsSatelliteCount,        // # OF SATELLITES
    kObsPrnObsCount,           // PRN / # OF OBS
    kObsLeapSeconds,           // LEAP SECONDS
    kObsEndOfHeader,           // END OF HEADER
    kObsLabelCount
};

enum NavLabel : int {
    kNavVersionType = 0, kNavProgramRunByDate, kNavComment, kNavIonAlpha, kNavIonBeta,
    kNavDeltaUtc, kNavLeapSeconds, kNavEndOfHeader, kNavLabelCount
};

enum GlonassNavLabel : int {
    kGloVersionType = 0, kGloProgramRunByDate, kGloComment, kGloCorrToSystemTime,
    kGloLeapSeconds, kGloEndOfHeader, kGloLabelCount
};

enum MetLabel : int {
    kMetVersionType = 0, kMetProgramRunByDate, kMetComment, kMetMarkerName, kMetMarkerNumber,
    kMetTypes, kMetSensorModel, kMetSensorPosition, kMetEndOfHeader, kMetLabelCount
};

// Index of the first label (in table order) whose text is a prefix of
// `labelField` (case-sensitive), or -1. labelField may be null (no label).
int FindObsLabel(const char* labelField);
int FindNavLabel(const char* labelField);
int FindGlonassNavLabel(const char* labelField);
int FindMetLabel(const char* labelField);

// Label text of an index, or null for an index outside the table.
const char* ObsLabelName(int index);
const char* NavLabelName(int index);
const char* GlonassNavLabelName(int index);
const char* MetLabelName(int index);

// Label field of a text line: its columns 61 onwards, or null when the line
// has 60 characters or fewer.
const char* LabelField(const char* line);
