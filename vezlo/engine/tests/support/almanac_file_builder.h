#pragma once
// Builds almanac files as the download program writes them: big-endian GPS
// records of 70 bytes and GLONASS records of 40 bytes, laid out at the
// field offsets of the file format (written here independently of the
// engine's reader). Defaults describe plausible healthy satellites.
#include <cstdint>
#include <string>
#include <vector>

struct GpsAlmanacFields {
    float eccentricity = 0.01f;
    int32_t timeOfAlmanac = 61440;
    float inclination = 0.3f;  // semicircles
    float rateOfRightAscension = -2.6e-9f;
    int16_t healthWord = 0;
    double sqrtSemiMajorAxis = 5153.6;
    double nodeLongitude = 0.1;
    double argumentOfPerigee = 0.2;
    double meanAnomaly = 0.3;
    float clockBias = 1e-5f;
    float clockDrift = 0.0f;
    int16_t health = 0;
    int16_t almanacWeek = 45;     // low 8 bits of 1069
    int16_t referenceWeek = 1069;
    int32_t referenceSeconds = 61440;
    int16_t spare = 1;
};

struct GlonassAlmanacFields {
    int16_t slot = 1;
    int16_t health = 1;
    float eccentricity = 0.001f;
    int32_t almanacDay = 100;
    float inclinationCorrection = 0.01f;
    float nodeLongitude = 0.1f;
    float nodeTime = 1000.0f;
    float argumentOfPerigee = 0.2f;
    float periodCorrection = -2655.0f;
    float periodRate = 0.0002f;
    float clockCorrection = 0.0001f;
};

std::vector<unsigned char> GpsAlmanacRecordBytes(const GpsAlmanacFields& fields);
std::vector<unsigned char> GlonassAlmanacRecordBytes(const GlonassAlmanacFields& fields);

// A whole almanac file: the GPS block, the GLONASS block, or both.
struct AlmanacFileBuilder {
    AlmanacFileBuilder();  // every GLONASS record numbered by its slot

    std::vector<unsigned char> GpsBlock() const;      // 2240 bytes
    std::vector<unsigned char> GlonassBlock() const;  // 960 bytes
    std::vector<unsigned char> Bytes() const;         // the blocks chosen below
    void Write(const std::string& path) const;

    bool withGps = true;
    bool withGlonass = true;
    GpsAlmanacFields gps[32];
    GlonassAlmanacFields glonass[24];
};

// 32 GPS and 24 GLONASS satellites spread over their orbital planes, all
// healthy (GPS reference week 1069, toa near 17:04 on Sunday 2 July 2000;
// GLONASS almanac days 1458..1460 of the period that began in 1996).
AlmanacFileBuilder SpreadConstellation();

namespace vezlo {
class Calculator;
}
// Writes SpreadConstellation() to path and loads it; true when it loaded.
bool LoadSpreadConstellation(vezlo::Calculator& calc, const std::string& path);
