#pragma once
// S-File, the site-information text file: site, session, receiver and
// antenna numbers, operator, antenna height and the meteorological readings
// before and after the session. Lines end in LF or CR LF.
//
// The lines as the conversion engine writes them (printf formats); the
// download engine's files keep the line order but may differ in spacing.
#include <cstdint>

constexpr const char* kSFileStarsLine = "************ SITE INFORMATION *********************************";
constexpr const char* kSFileColumnsLine =
    "NAME  WORDS   WEEK   TIME    SES RCR ANT MMDD OPR CODE             TYPE";
// NAME, WORDS, WEEK, TIME, SES, RCR, ANT, MMDD, OPR, CODE, TYPE
constexpr const char* kSFileSiteFormat = "%4.4s       %1d %3d   %6.0lf    %c  %3.3s %3.3s %4.4s %3.3s %13.13s %s";
constexpr const char* kSFileReadingsColumnsLine = "          HI   T-DRY T-WET  HUMIDITY  PRESSURE";
// HI, T-DRY, T-WET, HUMIDITY, PRESSURE
constexpr const char* kSFileBeforeFormat = "BEFORE  %06.4f  %04.1f  %04.1f    %04.1f      %04.1f";
constexpr const char* kSFileAfterFormat = "AFTER   %06.4f  %04.1f  %04.1f    %04.1f      %04.1f";
// receiver model, navigation firmware version, channel/option text
constexpr const char* kSFileReceiverFormat = "RECEIVER Type: %s Nav: %s Channel: %s Options:";
// The last line, written without a line end.
constexpr const char* kSFileClosingLine = "***************************************************************";

// One set of readings (before or after the session).
struct SFileReadings {
    float antennaHeight = 0;   // HI, m
    float dryTemperature = 0;  // T-DRY, degrees Celsius
    float wetTemperature = 0;  // T-WET (zenith wet delay in mm in files of the conversion engine)
    float humidity = 0;        // HUMIDITY, relative, %
    float pressure = 0;        // PRESSURE, mbar
};

// What the reader takes from an S-File; texts are terminated.
struct SFileSite {
    char name[5] = {};            // NAME, site id, '_' for blanks, "____" unknown
    char session = 0;             // SES, '_' unknown
    char receiverNumber[4] = {};  // RCR, "___" unknown
    char antennaNumber[4] = {};   // ANT, "___" unknown
    char monthDay[5] = {};        // MMDD of the session start
    char operatorId[4] = {};      // OPR, operator initials, "___" unknown
    char code[14] = {};           // CODE, free text, "_____________" unknown
    char antennaType[9] = {};     // TYPE, first 8 characters, "UNKNOWN" when empty
    uint32_t words = 0;           // WORDS, not used
    int32_t week = 0;             // WEEK, GPS week of the session start
    uint32_t time = 0;            // TIME, seconds of week of the session start
    SFileReadings before;
    SFileReadings after;
};
