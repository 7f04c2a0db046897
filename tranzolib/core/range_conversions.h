#pragma once
// Pseudorange conversions of the raw-to-RINEX and RINEX-to-raw writers:
// between the range as a signal travel time (raw files, seconds) and the
// code observation (RINEX, metres), and between the GPS and GLONASS time
// scales of a receiver. Satellite numbers: 1..32 GPS, 33..56 GLONASS.

constexpr double kSpeedOfLight = 299792458.0;  // m/s

// Receiver time systems of a B-File (the vote of the B-File reader).
constexpr int kReceiverGpsTime = 0;
constexpr int kReceiverGlonassTime = 1;

// Moves a range (s) of satellite `prn` onto the receiver's time scale:
// offset is the whole number of seconds between the scales (0: no change).
// GPS time and a GLONASS satellite: range - offset; GLONASS time and a GPS
// satellite: range + offset.
double ShiftRangeSeconds(double range, int prn, int timeSystem, int offset);

// The same shift for a code observation (m): GPS time and a GLONASS
// satellite: code + offset x c; GLONASS time and a GPS satellite: code - offset x c.
double ShiftRangeMetres(double code, int prn, int timeSystem, int offset);

// Range (s), receiver clock (s) and range correction (m) -> code (m):
// (range + clock) x c - correction; 0 for a range of 0.0001 s or less in
// magnitude (no measurement).
double CodeFromRange(double range, double clock, double correction);

// Code (m) and receiver clock (s) -> range (s): a code above 0.00001 m in
// magnitude is first reduced by clock x c; then code / c (0 stays 0).
double RangeFromCode(double code, double clock);
