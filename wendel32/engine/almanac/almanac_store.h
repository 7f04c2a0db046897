#pragma once
// The almanac and ionosphere data gathered from a receiver until they are
// handed out as an almanac file ("almYY.DDD") or an Ion-file ("ionYY.DDD").
//
// Almanac file: the GPS block (32 records of 70 bytes, PRN n at n - 1),
// the GLONASS block (24 records of 40 bytes, slot k at k - 1), or both in
// that order; every field big-endian, angles in semicircles. The planner
// reads these files.
//
// Ion-file: one 74-byte record, little-endian (layout in kIonField...).
#include "wendel32.h"

#include <cstdint>

constexpr int kGpsAlmanacRecords = 32;
constexpr int kGpsAlmanacRecordBytes = 70;
constexpr int kGpsAlmanacBlockBytes = kGpsAlmanacRecords * kGpsAlmanacRecordBytes;  // 2240
constexpr int kGlonassAlmanacRecords = 24;
constexpr int kGlonassAlmanacRecordBytes = 40;
constexpr int kGlonassAlmanacBlockBytes = kGlonassAlmanacRecords * kGlonassAlmanacRecordBytes;  // 960
constexpr int kAlmanacFileMaxBytes = kGpsAlmanacBlockBytes + kGlonassAlmanacBlockBytes;  // 3200
constexpr int kIonFileBytes = 74;

// GPS almanac record fields (byte offsets, big-endian).
enum GpsAlmanacField {
    kGpsAlmEccentricity = 0,     // float32
    kGpsAlmToa = 4,              // int32, s of week, 0..602112
    kGpsAlmInclination = 8,      // float32, semicircles (0.3 + delta i)
    kGpsAlmRateOfRightAscension = 12,  // float32, semicircles/s
    kGpsAlmHealthWord = 16,      // int16, non-zero: unhealthy
    kGpsAlmSqrtA = 18,           // float64, m^0.5
    kGpsAlmRightAscension = 26,  // float64, semicircles
    kGpsAlmPerigee = 34,         // float64, semicircles
    kGpsAlmMeanAnomaly = 42,     // float64, semicircles
    kGpsAlmAf0 = 50,             // float32, s
    kGpsAlmAf1 = 54,             // float32, s/s
    kGpsAlmHealth = 58,          // int16, 63: unhealthy
    kGpsAlmWeek = 60,            // int16, almanac week
    kGpsAlmReferenceWeek = 62,   // int16, full GPS week
    kGpsAlmReferenceSeconds = 64,  // int32, s of that week
    kGpsAlmSpare = 68,           // int16, carried as received
};

// GLONASS almanac record fields (byte offsets, big-endian).
enum GlonassAlmanacField {
    kGloAlmSlot = 0,             // int16, 1..24
    kGloAlmHealth = 2,           // int16, non-zero: healthy
    kGloAlmEccentricity = 4,     // float32
    kGloAlmDay = 8,              // int32, day within the four-year period, 1..1461
};

// Ion-file fields (byte offsets, little-endian).
enum IonFileField {
    kIonAlpha = 0,          // float32 x 4
    kIonBeta = 16,          // float32 x 4
    kIonA0 = 32,            // float64
    kIonA1 = 40,            // float64
    kIonUtcTime = 48,       // int32, s of week
    kIonUtcWeek = 52,       // int16
    kIonLeapSeconds = 54,   // int16
    kIonUnused = 56,        // int16 x 3, carried as received
    kIonWeek = 62,          // int16, week of the data (1,024 added below 815)
    kIonSeconds = 64,       // int32, s of that week
    kIonSecondWeek = 68,    // int16 (1,024 added below 815)
    kIonLast = 70,          // int32, carried as received
};

struct AlmanacStore {
    unsigned char gps[kGpsAlmanacBlockBytes];          // big-endian records
    unsigned char glonass[kGlonassAlmanacBlockBytes];  // big-endian records
    bool gpsPresent;
    bool glonassPresent;
    int32_t referenceWeek;     // full GPS week of the almanac's date, -1 none
    int32_t referenceSeconds;  // s of that week
    int32_t glonassDay;        // day within the four-year period 1..1461, 0 none
    unsigned char ion[kIonFileBytes];  // the Ion-file image
    bool ionPresent;
    int32_t ionWeek;           // full GPS week of the Ion-file's date, -1 none
    int32_t ionSeconds;

    AlmanacStore() { Clear(); }
    // Empty tables, no date: a new almanac query starts.
    void Clear();
    // No ionosphere record: a new ionosphere query starts.
    void ClearIonosphere();
    // The almanac file: GPS block, GLONASS block or both (bytes written to
    // `out`: 0, 960, 2240 or 3200).
    int FileImage(unsigned char out[kAlmanacFileMaxBytes]) const;

    // The file image handed out as a piece (valid until the next engine call).
    unsigned char image[kAlmanacFileMaxBytes];
    // Engine types 13, 14: the almanac-file table's entry that the last AREC
    // record went into, -1 none.
    int currentFile;
};

// Names the almanac pseudo entry: outputBaseName "almYY.DDD", dateText,
// timeText, sessionType "ALMANAC ", sizeText of the file's size. The date
// is the GPS reference date (week, seconds; seconds rounded as for the
// sessions) or else the GLONASS day at 00:00:00. 0, or 37 when no date is
// known (both present flags are then cleared).
int BuildAlmanacName(AlmanacStore& store, FileEntry& entry);

// Names the ionosphere pseudo entry: "ionYY.DDD", "IONOSPHE", size 74.
// 0, or 37 without a date or a record.
int BuildIonName(const AlmanacStore& store, FileEntry& entry);
