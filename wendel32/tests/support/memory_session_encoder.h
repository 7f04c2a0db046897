#pragma once
// Session records of the memory-read receivers as the receivers write
// them: a big-endian type word, the body and its check word (the word sum
// of the body's bytes before it).
#include "receiver_encoder.h"

#include <cstdint>
#include <string>

struct SatelliteValues {
    uint8_t prn = 5;
    uint8_t channel = 2;
    uint32_t lockCounter = 100;
    uint8_t quality = 9, status = 24, warning = 0, snr = 45, snr2 = 40;
    double transmissionTime = 302399.93;  // s of week
    int32_t doppler = -12345;              // 1e-4 Hz
    double codeRange = 1000.25;            // cycles
    uint16_t fraction1 = 2500, fraction2 = 7500;  // 1e-4 cycle
    uint16_t elevation = 4567;  // 1/100 degree
    uint16_t azimuth = 270;     // degrees
};

struct EpochValues {
    int32_t milliseconds = 302400000;
    std::string site = "PT01";
    double x = 4000000.0, y = 1000000.0, z = 4800000.0;
    float clock = 12.5f, vx = 0, vy = 0, vz = 0, drift = 0.25f;
    int16_t pdop = 210;
};

// Type word and body; `withType` false for a type-1 body that follows a
// "more" byte.
Bytes SatelliteRecord(const SatelliteValues& v, bool more, bool withType = true);
Bytes EpochRecord(const EpochValues& v);
// 128 bytes of E-File GPS layout (big-endian), PRN - 1, a spare byte.
Bytes GpsEphemerisRecord(int prn, int16_t week, int32_t iodc, int32_t towSeconds);
// Type 6: the event character, its time (us of week) and text.
Bytes EventRecord(char character, double microseconds, const std::string& text);
// Type 10 (122 bytes from `seed`) and type 12 (`count` records from `seed`).
Bytes NRecord(unsigned char seed);
Bytes ARecord(int16_t count, unsigned char seed);
// Type 20: attitude angles, RMS values, time (ms of week), resets.
Bytes AttitudeRecord(double heading, double pitch, double roll, double brms, double mrms, int32_t ms, uint8_t resets);
// A bare word (stray words, unknown types).
Bytes WordOf(uint16_t word);
