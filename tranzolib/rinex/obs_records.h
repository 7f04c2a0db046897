#pragma once
// Records of a RINEX 2 observation file as the observation readers hand
// them back: the header and one epoch. Fixed sizes (56 satellites, 20
// observation types) so that an epoch is read without allocation.
#include <cstdint>

// Satellites an epoch or a wavelength table can hold: GPS PRN 1..32 and
// GLONASS slot 1..24 (stored as slot + 32).
constexpr int kObsMaxSatellites = 56;
// Observation types a header can hold.
constexpr int kObsMaxTypes = 20;

// Time system of TIME OF FIRST / LAST OBS.
enum ObsTimeSystem : int { kTimeSystemUnknown = 0, kTimeSystemGps = 1, kTimeSystemGlonass = 2 };

// Satellite-specific wavelength factors of WAVELENGTH FACT L1/2.
struct ObsWavelengthEntry {
    int satellite;  // 1..56
    int l1Factor;   // 1 full cycle, 2 half cycle
    int l2Factor;
};

// A date and time as written in TIME OF FIRST / LAST OBS.
struct ObsTime {
    int year, month, day, hour, minute;
    double seconds;
};

// One observation header. Text fields hold their columns as they stand
// (trailing blanks kept), NUL-terminated.
struct ObsHeader {
    double version;
    char fileType;   // column 21 of RINEX VERSION / TYPE
    char satSystem;  // column 41
    char program[21], runBy[21], date[21];
    char markerName[61];
    char markerNumber[21];
    char antennaNumber[21], antennaType[21];
    char observer[21];
    char agency[41];
    char receiverNumber[21], receiverType[21], receiverVersion[21];
    double approxPosition[3];  // X, Y, Z (m); DBL_MAX each when not given
    double antennaDelta[3];    // height, east, north (m); DBL_MAX each when not given
    int typeCount;             // 0..20
    char types[2 * kObsMaxTypes + 1];  // two-character codes one after the other
    int wavelengthL1, wavelengthL2;    // default factors
    ObsWavelengthEntry wavelengthTable[kObsMaxSatellites];
    int wavelengthCount;               // 0..56
    double interval;                   // s
    int clockOffsetApplied;            // -1 when not given
    int leapSeconds;
    ObsTime firstObs, lastObs;
    int firstTimeSystem, lastTimeSystem;  // ObsTimeSystem
    int satelliteCount;                   // # OF SATELLITES
    uint32_t labelsSeen;                  // bit i: label i (ObsLabel) was read

    // All fields zero or empty, positions "not given", clock offset -1.
    void Reset();
    // Observation type code t (0..typeCount-1) as two characters + NUL.
    void TypeCode(int t, char out[3]) const;
};

// One epoch: an observation epoch (flags 0, 1, 6) or an event record
// (flags 2..5, which carries a header holding only what its lines gave).
struct ObsEpoch {
    int year;  // two digits as written
    int month, day, hour, minute;
    double seconds;
    int flag;   // 0..6; -1 when reset
    int count;  // satellites kept, or header lines of an event record
    int prn[kObsMaxSatellites];  // 1..32 GPS, 33..56 GLONASS slot + 32
    double clockOffset;          // receiver clock offset (s), 0 when not given
    double obs[kObsMaxSatellites][kObsMaxTypes];  // in the order of the header's types
    char lli[kObsMaxSatellites][kObsMaxTypes];       // loss-of-lock indicator or blank
    char strength[kObsMaxSatellites][kObsMaxTypes];  // signal strength or blank
    ObsHeader header;

    void Reset();
};
