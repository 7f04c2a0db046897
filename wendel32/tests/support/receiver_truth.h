#pragma once
// The chosen truth a simulated receiver answers from: its identity and
// recording state, and, for the data it records, a position and the
// broadcast ephemerides of the synthetic sky, so that decoded raw files
// converted to RINEX must solve near that position.
#include "synthetic_sky.h"

#include <string>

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
    // Where the recorded data place the receiver (ECEF, m).
    Vector3 position = kReceiver;
    const Sky* sky = &TestSky();
};

// The identification answer sentence of the truth.
std::string RidAnswer(const ReceiverTruth& truth);
