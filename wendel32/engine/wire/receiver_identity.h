#pragma once
// What the identification answers say about the receiver, kept for the
// later actions: model, options, firmware, antenna-height scale, memory
// layout, the identification copy and the B-File header identity.
#include <cstdint>

// The identity fields of the B-File header that the identification builds
// (texts NUL-terminated; the receiver type text is cut to the header's 10
// characters where the header is written).
struct BFileIdentity {
    char versionText[10];    // "Version:"
    uint8_t versionNumber;   // 3
    char receiverType[21];   // model name and option suffix, or "unknown"
    char channelText[11];    // channel field, or "unknown"
    char navVersion[11];     // firmware text, or "unknown"
    char programText[43];    // cleared by the identification
};

// Bytes of the identification copy that the dump files carry: the answer's
// characters 1-20 (code, option digits, firmware, option fields).
constexpr int kIdentificationCopyBytes = 20;

// What the receiver said about itself (filled by the identification answers).
struct ReceiverIdentity {
    char model[21];       // model text of GetReceiverInfo, at most 20 characters
    char options[100];    // options text
    char navigation[5];   // navigation firmware text, or "N/A"
    char channel[5];      // channel field (2 or 4 characters), or "N/A"
    char code[3];         // two-letter model code as received
    char optionLetter;
    char optionField[4];  // 2 characters, or "N/A"
    int optionDigits[2];
    int firmwareClass;    // 0..3
    int observationKind;  // ObsKind of the current session, 0 none
    int blockCount;       // observation blocks per satellite record
    int defaultKind;      // as identified
    int defaultBlockCount;
    double antennaHeightDivisor;  // antenna height units per metre: 10,000 or 1,000
    uint32_t memoryLayout[5];  // f0..f4 of the memory-read receivers (bytes)
    unsigned char copy[kIdentificationCopyBytes];
    BFileIdentity header;
};
