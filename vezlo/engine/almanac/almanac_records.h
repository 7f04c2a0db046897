#pragma once
// Almanac files as the download program writes them and the planner reads
// them: the GPS block alone (32 records of 70 bytes, record n-1 for PRN n,
// 2240 bytes), the GLONASS block alone (24 records of 40 bytes, record k-1
// for slot k, 960 bytes), or the GPS block followed by the GLONASS block
// (3200 bytes). No header; every multi-byte field is big-endian; angles are
// in semicircles. Records are decoded field by field into host values.
#include <cstdint>

namespace vezlo {

constexpr int kGpsAlmanacRecordSize = 70;
constexpr int kGpsAlmanacRecordCount = 32;
constexpr int kGpsAlmanacBlockSize = kGpsAlmanacRecordSize * kGpsAlmanacRecordCount;  // 2240
constexpr int kGlonassAlmanacRecordSize = 40;
constexpr int kGlonassAlmanacRecordCount = 24;
constexpr int kGlonassAlmanacBlockSize = kGlonassAlmanacRecordSize * kGlonassAlmanacRecordCount;  // 960
static_assert(kGpsAlmanacBlockSize == 2240 && kGlonassAlmanacBlockSize == 960, "almanac block sizes");

// One GPS almanac record after loading. Offsets are those of the file.
struct GpsAlmanacRecord {
    float eccentricity;        // 0: 0..0.03 (a negative value is stored as 0)
    int32_t timeOfAlmanac;     // 4: seconds of the GPS week, 0..602112
    float inclination;         // 8: semicircles, the whole angle, 0.23..0.37
    float rateOfRightAscension;  // 12: semicircles per second
    int16_t healthWord;        // 16: non-zero = unhealthy
    double sqrtSemiMajorAxis;  // 18: square root of metres, 2000..8000
    double nodeLongitude;      // 26: at the weekly epoch, semicircles, -1..1
    double argumentOfPerigee;  // 34: semicircles, -1..1
    double meanAnomaly;        // 42: at the reference time, semicircles, -1..1
    float clockBias;           // 50: seconds (not used by the planner)
    float clockDrift;          // 54: seconds per second (not used by the planner)
    int16_t health;            // 58: 63 = unhealthy
    int32_t almanacWeek;       // 60: as stored (int16); after the check the full GPS week
    int16_t referenceWeek;     // 62: full GPS week the almanac week is resolved against; negative = invalid
    int32_t referenceSeconds;  // 64: seconds of the reference week (not used by the planner)
    int16_t spare;             // 68: (not used by the planner)
};

// One GLONASS almanac record after loading.
struct GlonassAlmanacRecord {
    int16_t slot;                // 0: 1..24 (the number the visibility view shows)
    int16_t health;              // 2: 0 = unhealthy, other = healthy
    float eccentricity;          // 4: 0..0.03
    int32_t almanacDay;          // 8: day within the four-year period, 1..1461
    float inclinationCorrection;  // 12: to the nominal 63 degrees (0.35), semicircles, |x| <= 0.07
    float nodeLongitude;         // 16: first ascending node of the day, semicircles, |x| <= 1
    float nodeTime;              // 20: time of that node, seconds of the day (Moscow time), 0..44100
    float argumentOfPerigee;     // 24: semicircles, |x| <= 1
    float periodCorrection;      // 28: to the draconic period of 43200 s, seconds, |x| <= 3600
    float periodRate;            // 32: seconds per orbit, |x| <= 0.004
    float clockCorrection;       // 36: seconds, |x| <= 0.002
};

// Decodes one big-endian record (exactly the record size in bytes).
GpsAlmanacRecord DecodeGpsAlmanacRecord(const unsigned char* bytes);
GlonassAlmanacRecord DecodeGlonassAlmanacRecord(const unsigned char* bytes);

// Result of a record check.
enum AlmanacRecordCheck { kRecordInvalid = 0, kRecordHealthy = 1, kRecordUnhealthy = -1 };

// Checks a GPS record; a passing record is then changed in place: a
// negative eccentricity becomes 0 and the almanac week is resolved against
// the reference week. Non-finite values fail.
int CheckGpsAlmanacRecord(GpsAlmanacRecord& record);
int CheckGlonassAlmanacRecord(const GlonassAlmanacRecord& record);

// The full GPS week of an almanac week whose low 8 bits count, taken within
// -128..127 weeks of the reference week; results of 512 or less gain 1024.
int32_t ResolveAlmanacWeek(int32_t almanacWeek, int32_t referenceWeek);

}  // namespace vezlo
