#pragma once
// RINEX observation-type bit codes and the two-way scale between the RINEX
// signal strength (one digit) and the raw files' signal-to-noise byte.

// Bit code of a RINEX type from its first two characters, any letter case:
// observation types L1 1, L2 2, C1 4, C2 8, P1 16, P2 32, D1 64, D2 128,
// S1 256, S2 512; meteorological types PR 1, TD 2, HR 3, ZW 4; else 0. The two
// kinds overlap (PR and L1 both give 1): callers look at one kind of header.
int ObsTypeCode(const char* type);

// RINEX signal strength (0..9; values outside are taken as the nearest end)
// -> raw signal-to-noise value, strength x 5 + 15 (15..60).
int StrengthToSnr(int strength);

// Raw signal-to-noise value -> RINEX signal strength 0..9, in steps of 5
// above 15 (15 or less 0, 16..20 1, ..., 51..55 8, above 55 9).
int SnrToStrength(int snr);
