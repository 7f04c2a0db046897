#pragma once
// The chosen truth a simulated receiver answers from: its identity and
// recording state, and, for the data it records, a position and the
// broadcast ephemerides of the synthetic sky, so that decoded raw files
// converted to RINEX must solve near that position.
#include "synthetic_sky.h"

#include <cstdint>
#include <string>
#include <vector>

// One session kept in a memory-read receiver: what its directory record
// says and how long its data are.
struct RecordedSession {
    std::string site = "PT01";
    uint8_t dataMode = 0;           // 0 geodetic, 1 TOLVAR 1, 2 TOLVAR 2, 4 TOLVAR 4
    char letter = 'A';
    std::string receiverNumber = "017";
    std::string antennaNumber = "203";
    std::string month = "05", day = "14";
    std::string operatorCode = "KLM";
    std::string comment = "north pillar";
    int16_t week = 1180;            // as recorded (below 815: the engine adds 1,024)
    int32_t startSeconds = 302400;  // s of week
    uint16_t antennaHeightBefore = 15320;  // receiver units
    uint16_t antennaHeightAfter = 15330;
    int8_t weather[6] = {21, 22, 15, 16, 55, 57};  // dry, wet (deg C), humidity (%)
    int16_t pressureBefore = 10132;  // 1/10 mbar
    int16_t pressureAfter = 10129;
    int32_t lengthWords = 1500;
};

struct ReceiverTruth {
    // Identification answer fields ("$PBVNR,RID," code, option digits,
    // firmware, options, channel).
    std::string code = "NJ";
    std::string optionDigits = "30";
    std::string firmware = "K640";
    std::string options = "BUEXM-T3J";
    std::string channel = "0A12";
    // Model text of the serial answer (at most 20 characters).
    std::string modelText = "NanoJ 0412-00917";
    // Recording when the PC connects, and its interval text (s).
    bool recording = true;
    std::string recordingInterval = "1.0";
    // Memory-read receivers: the memory layout their identification reports
    // (bytes: session area start and size, photogrammetry area start and
    // size, memory size) and the sessions in their memory.
    uint32_t memoryLayout[5] = {0x2000, 0xD000, 0, 0, 0x10000};
    std::vector<RecordedSession> sessions = {RecordedSession()};
    // Where the recorded data place the receiver (ECEF, m).
    Vector3 position = kReceiver;
    const Sky* sky = &TestSky();
};

// The identification answer sentence of the truth.
std::string RidAnswer(const ReceiverTruth& truth);
// The 20 characters after "$PBVNR,RID," of that answer (an answer too short
// for them padded with '_'): the identification copy that a block-protocol
// session's ".gxx" dump begins with.
std::string IdentificationCopy(const ReceiverTruth& truth);
