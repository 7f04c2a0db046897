#pragma once
// Test encoder of the receivers' almanac and ionosphere data, written from
// the formats apart from the engine's decoders: GPS almanac records made
// from broadcast ephemerides (so that planner positions can be compared with
// the ephemeris orbits), GLONASS almanac records, and the answers that carry
// them ("$PBVNR,SAL,", "$PBVNR,SAG,", "$PBVNR,ION,").
#include "efile_format.h"
#include "receiver_encoder.h"

#include <cstdint>
#include <string>

// A 70-byte GPS almanac record (big-endian) whose orbit is the ephemeris'
// Kepler orbit at toa = toe (harmonic terms and mean-motion correction
// left out). Angles are brought into -1..1 semicircles.
Bytes GpsAlmanacRecordFromEphemeris(const EFileGpsRecord& ephemeris, int16_t health = 0);

// A 40-byte GLONASS almanac record (big-endian).
struct GlonassAlmanacValues {
    int16_t slot = 1;
    int16_t health = 1;          // non-zero: healthy
    float eccentricity = 0.0f;
    int32_t day = 1;             // within the four-year period
    float inclinationCorrection = 0.0f;  // semicircles
    float nodeLongitude = 0.0f;  // semicircles
    float nodeTime = 0.0f;       // s of the Moscow day
    float perigee = 0.0f;        // semicircles
    float periodCorrection = 0.0f;  // s
    float periodRate = 0.0f;
    float clock = 0.0f;          // s
};
Bytes GlonassAlmanacRecord(const GlonassAlmanacValues& values);

// "$PBVNR,SAL," answer for a record: int16 PRN - 1, the health word, the
// record's fields in answer order, the word sum, CR LF.
std::string SalAnswer(int prn, const Bytes& record);
// "$PBVNR,SAG," answer: int16 slot, the record, the word sum, CR LF.
std::string SagAnswer(int slot, const Bytes& record);

// The 74-byte ionosphere record, big-endian as the receivers send it.
struct IonosphereValues {
    float alpha[4] = {1.1176e-8f, 7.4506e-9f, -5.9605e-8f, -5.9605e-8f};
    float beta[4] = {90112.0f, 0.0f, -196608.0f, -65536.0f};
    double a0 = 1.8626451492e-9;
    double a1 = 9.769962617e-15;
    int32_t utcTime = 233472;
    int16_t utcWeek = 1890;
    int16_t leapSeconds = 17;
    int16_t unused[3] = {5, 6, 7};
    int16_t week = 800;  // receiver week (the engine adds 1,024 below 815)
    int32_t seconds = 208800;
    int16_t secondWeek = 800;
    int32_t last = 99;
};
Bytes IonosphereRecord(const IonosphereValues& values);
// "$PBVNR,ION," answer: the record, its word sum, CR LF.
std::string IonAnswer(const Bytes& record);
