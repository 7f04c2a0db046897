#pragma once
// RINEX header data that the converter program collects from the user and a
// conversion job keeps: observation, navigation and meteorological records,
// the meteorological sample and the four-name file group value.
#include <cstdint>
#include <string>
#include <vector>

// Four file names of one group, indexed 0..3 (observation, GPS navigation,
// GLONASS navigation, meteorological; or B, E, S, Ion for raw files).
struct CString4 {
    std::string names[4];

    std::string& operator[](int i) { return names[i]; }
    const std::string& operator[](int i) const { return names[i]; }
};

// One meteorological sample. Exactly 20 bytes on every build: it is copied
// between the converter program and the library as a block.
struct dataMetCurrent {
    float pressure = 1010.0f;       // mbar
    float dryTemperature = 20.0f;   // degrees Celsius
    float humidity = 50.0f;         // relative humidity, %
    float zenithWetDelay = 0.0f;    // mm
    int32_t time;                   // seconds since 1970-01-01 00:00 UTC

    // Defaults, with the current time.
    dataMetCurrent();
    dataMetCurrent(float pressure, float dryTemperature, float humidity, float zenithWetDelay,
                   int32_t time);
};
static_assert(sizeof(dataMetCurrent) == 20, "meteorological sample is a 20-byte record");

// Seconds since 1970 now, as stored in dataMetCurrent::time.
int32_t CurrentUnixTime32();

// Navigation header data.
struct NavAdditionalData {
    std::string comments;  // COMMENT line
    std::string agency;    // RUN BY part of PGM / RUN BY / DATE
};

// Meteorological header data. A default record holds one default sample.
struct MetAdditionalData {
    std::string stationName;  // MARKER NAME
    std::string comments;     // COMMENT
    std::string agency;       // RUN BY part of PGM / RUN BY / DATE
    std::vector<dataMetCurrent> samples{dataMetCurrent()};
};

// Observation header data. Lengths are the RINEX field widths the
// observation writer cuts them to.
struct ObsAdditionalData {
    // Back to the defaults: no optional headers, empty texts, zero offsets.
    void Clear();

    int allOptionalHeaders = 0;    // non-zero: also the lines that need a pass over all epochs
    std::string agencyCreating;    // RUN BY, <= 20 characters
    std::string agencyObserving;   // OBSERVER / AGENCY, <= 40
    std::string antennaSerial;     // ANT # / TYPE, <= 20
    std::string antennaType;       // ANT # / TYPE, <= 20
    std::string comments;          // COMMENT, <= 60
    float deltaVertical = 0.0f;    // vertical antenna offset, m
    std::string observer;          // OBSERVER / AGENCY, <= 20
    float offsetEast = 0.0f;       // m
    float offsetNorth = 0.0f;      // m
    float radius = 0.0f;           // antenna radius, m
    std::string receiverSerial;    // REC # / TYPE / VERS, <= 20
    std::string receiverType;      // never set by the job: the raw files name the receiver
    float slantDistance = 0.0f;    // measured slant height, m
    std::string stationName;       // MARKER NAME, <= 60
    std::string stationNumber;     // MARKER NUMBER, <= 20
};
