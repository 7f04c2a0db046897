#pragma once
// Builds B-Files field by field from values, for every test that needs one.
// Defaults make a valid file: header "VERSION:" version 3, obsKind 1, one
// block per satellite record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BFileBlockValues {
    double range = 0;  // s
    float rangeCorrection = 0;
    int16_t statusWord = 0;
    uint8_t quality = 0;
    uint8_t warning = 0;
    uint8_t fixStatus = 0;
    uint8_t snr = 0;
    uint8_t receiverByte = 0;
    int32_t doppler = 0;
    double phase = 0;
};

struct BFileSatelliteValues {
    uint8_t prn = 1;
    uint8_t elevation = 0;
    uint8_t azimuth = 0;
    uint8_t channel = 99;
    BFileBlockValues blocks[3];  // the first blockCount are written
};

struct BFileEpochValues {
    std::string siteName = "____";
    double time = 0;  // seconds of week
    double x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    double clockOffset = 0;
    double clockDrift = 0;
    uint16_t pdop = 0;
    std::vector<BFileSatelliteValues> satellites;
    // Written as satCount when set (-128..127); else the number of satellites.
    std::optional<int> satCountOverride;
};

struct BFileHeaderValues {
    std::string versionText = "VERSION:";
    uint8_t versionNumber = 3;
    std::string receiverType = "UNKNOWN";
    std::string channelText = "UNKNOWN";
    std::string navVersion = "UNKNOWN";
    int16_t obsKind = 1;
    int32_t week = 1200;
    int8_t blockCount = 1;
    std::string programText = "TEST BUILDER";
};

// A satellite whose block 0 has `range` (s) and the given phase and Doppler.
BFileSatelliteValues BFileSatellite(int prn, double range, double phase = 0, int32_t doppler = 0);
// An epoch at `time` (s of week) with these satellites.
BFileEpochValues BFileEpochAt(double time, std::vector<BFileSatelliteValues> satellites = {});

std::vector<unsigned char> BFileHeaderBytes(const BFileHeaderValues& header);
// One epoch record and its satellite records of 4 + 31 x blockCount bytes.
std::vector<unsigned char> BFileEpochBytes(const BFileEpochValues& epoch, int blockCount);
// A whole file: header, then each epoch with its satellites.
std::vector<unsigned char> BFileBytes(const BFileHeaderValues& header, const std::vector<BFileEpochValues>& epochs);
void WriteBFile(const std::string& path, const BFileHeaderValues& header,
                const std::vector<BFileEpochValues>& epochs);
