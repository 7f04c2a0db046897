#pragma once
// Headers and records of RINEX 2 GPS navigation, GLONASS navigation and
// meteorological files as CNavMetRinexFile hands them back. Text fields hold
// their columns as they stand, NUL-terminated.

struct NavGPSHeader {
    double version;
    char program[21], runBy[21], date[21];
    double ionAlpha[4];  // Klobuchar alpha0..alpha3
    double ionBeta[4];   // Klobuchar beta0..beta3
    double deltaUtcA0;   // s
    double deltaUtcA1;   // s/s
    int deltaUtcT;       // reference time of week (s)
    int deltaUtcW;       // GPS week
    int leapSeconds;
};

struct NavGLOHeader {
    double version;
    char program[21], runBy[21], date[21];
    int corrYear, corrMonth, corrDay;  // reference date of the correction
    double corrToSystemTime;           // s
    int leapSeconds;
};

// Meteorological observation types a header can hold.
constexpr int kMetMaxTypes = 30;

struct Sensor {
    char code[3];           // observation type, e.g. "PR", "TD", "HR"
    double x, y, z, h;      // sensor position (m), 0 when not given
    char model[21];
    char sensorType[21];
    double accuracy;        // in the unit of the observation type
};

struct MetHeader {
    double version;
    int typeCount;  // 1..30
    char program[21], runBy[21], date[21];
    char markerName[61];
    char markerNumber[21];
    Sensor sensors[kMetMaxTypes];  // the first typeCount, in header order
};

// One GPS broadcast ephemeris, fields in file order (RINEX units: s, m, rad,
// rad/s).
struct NavGPSRecord {
    int prn;   // 1..32
    int year;  // two digits as written
    int month, day, hour, minute;
    double second;
    double clockBias, clockDrift, clockDriftRate;
    double iode, crs, deltaN, m0;
    double cuc, e, cus, sqrtA;
    double toe, cic, omega0, cis;
    double i0, crc, omega, omegaDot;
    double iDot, codesOnL2, gpsWeek, l2PFlag;
    double svAccuracy, svHealth, tgd, iodc;
    double transmissionTime;  // s of week; DBL_MAX when the field is blank
};

// One GLONASS broadcast ephemeris (epoch in UTC).
struct NavGLORecord {
    int slot;  // 1..24
    int year, month, day, hour, minute;
    double second;
    double minusTauN;         // clock bias as written (-tauN, s)
    double gammaN;            // relative frequency bias
    double messageFrameTime;  // s of day
    double x, y, z;           // km
    double vx, vy, vz;        // km/s
    double ax, ay, az;        // km/s2
    double health, frequencyNumber, ageOfOperation;
};

struct MetRecord {
    int year;  // two digits as written
    int month, day, hour, minute, second;
    double values[kMetMaxTypes];  // in the order of the header's types
};
