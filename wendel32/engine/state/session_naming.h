#pragma once
// What the engine keeps for naming the sessions of a download: the current
// session's header and data mode, the letters given so far, and what the
// session's D and S texts have had written.
#include "session_header.h"

#include <cstdint>

// Letters kept for the sessions of one download (the session counter
// indexes them; counters beyond the table get a letter that is not kept).
constexpr int kSessionLettersMax = 1024;
constexpr uint8_t kNoDataMode = 255;

// Naming state of the engine.
struct SessionNaming {
    SessionHeader header;            // the current session's header
    uint8_t dataMode = kNoDataMode;  // of the current session; 255 none
    int16_t sessionCounter = 0;      // position in the letter table
    char letters[kSessionLettersMax] = {};
    int16_t dayMemory = -1;          // day of year of the last generated letter; -1 none
    bool lettersGivenAtOnce = false; // the letters of the list's sessions are all given
    bool dHeaderWritten = false;     // the D-file header lines were written
    char optionsText[10] = {};       // engine types 13, 14: options of the session-information record
    bool siteTextBuilt = false;      // the current session's S text has been built
};
