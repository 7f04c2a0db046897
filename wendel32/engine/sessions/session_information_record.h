#pragma once
// The session-information record of the file-system receivers: the body of
// a "YREC" record and the contents of a session's information sub-file.
// 100 bytes, big-endian, then the word-sum check word.
#include "session_header.h"

constexpr int kSessionInformationBytes = 100;
constexpr int kSessionInformationWithCheck = 102;

struct SessionInformation {
    SessionHeader header;     // week below 815 already + 1,024; heights truncated metres
    float heightBefore = 0;   // antenna heights, metres
    float heightAfter = 0;
    char firmware[5] = {};    // navigation firmware text, NUL-terminated
    char channels[5] = {};    // channel text
    char options[10] = {};    // options text (kept for the S-File)
    char receiverType[6] = {};
};

// Reads the record from `length` bytes (the check word included when
// `length` >= 102). Returns 0; 19 when the check word disagrees; 21 when
// fewer than 100 bytes are given or the word count is 0.
int ReadSessionInformation(const unsigned char* bytes, int length, SessionInformation& out);
