#pragma once
// RINEX files for the RINEX-to-raw page's tests, written by the conversion
// library's fixture builders: one session on 9 January 2003 (day 009) from
// 02:00, GPS satellites 5 and 12, that the library's checks accept and its
// RINEX-to-raw job converts.
#include <string>

void WriteTestObsFile(const std::string& path);         // plain observation file with epochs
void WriteTestCompactObsFile(const std::string& path);  // Compact observation file
void WriteTestNavFile(const std::string& path);         // GPS navigation
void WriteTestNavgFile(const std::string& path);        // GLONASS navigation
void WriteTestMetFile(const std::string& path);         // pressure, temperature, humidity
// The session's files "<stem>O", "N", "M" (and "G" with `glonass`) in `dir`.
void WriteRinexSession(const std::string& dir, const std::string& stem, bool glonass = false);
