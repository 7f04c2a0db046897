#pragma once
// Recognising and parsing the receivers' text answers. Every parser reads a
// NUL-terminated answer of known length and never past it; positions count
// from 0 at the answer's "$".
#include <cstddef>
#include <cstdint>

// The survey receivers' acknowledgement "$PBVNR,ACK" anywhere in the answer.
bool HasAck(const char* answer);

// Copies at most `max` characters of `from` up to (not including) the first
// character of `stops` or the end, NUL-terminated into `to`.
void CopyField(char* to, std::size_t max, const char* from, const char* stops);

// Serial query: the model text from the sixth character counted from the "S"
// of "SER#" up to the first CR or LF, at most 20 characters; empty without
// "SER#".
void ParseSerialModel(const char* answer, char model[21]);

// GIS query: the model text after the fourth comma counted from the
// receiver's code (`code`, one or two letters), up to 12 characters to the
// next comma; empty when the code or the commas are missing.
void ParseGisModel(const char* answer, const char* code, char model[21]);

// HST query: the characters from position 11 up to the next comma, at most
// 20; empty for a shorter answer.
void ParseHstModel(const char* answer, std::size_t length, char model[21]);

// RAW query: the recording state of the "REC:" field. 'Y' records; for the
// file-system receivers (`anyOtherRecords`) every character other than 'Y',
// 'E' or 'D' records too; no "REC:" means not recording.
bool ParseRecordingState(const char* answer, bool anyOtherRecords);

// The handheld's acknowledgement: "$PSNKCSM," anywhere in the answer.
bool HasHandheldAck(const char* answer);

// RAW query: the recording interval, the text after "RCI:" up to the first
// blank less its last character (the unit), at most `max` characters;
// "000" without "RCI:".
void ParseRecordingInterval(const char* answer, char* interval, std::size_t max);

// File-system state ("$PBVNR,FSS,", 38 bytes): positions 30-32 "100" ready
// (0), "000" no storage card (17), anything else not yet ready (1, asked
// again). An answer too short to hold position 32 is not yet ready.
int ParseFileSystemState(const char* answer, std::size_t length);

// File-system information, session count: half the three-digit number at
// position 39. -2 without the "$PBVNR,FSI," prefix or when the answer is too
// short to hold the number.
int ParseFsiSessionCount(const char* answer, std::size_t length);

// Free memory in bytes, 0 or kAnswerNoFreeMemory (32) when negative, marked
// as such by the receiver (bit 21 of the kilobytes) or beyond 32 bits.
// FSI: (b - c) x a of the three numbers from position 11.
int ParseFsiFreeMemory(const char* answer, std::size_t length, uint32_t& bytes);
// FLS: the kilobytes at position 11.
int ParseFlsFreeMemory(const char* answer, std::size_t length, uint32_t& bytes);
// HST: (second - first) kilobytes of the two numbers after the fourth comma
// counted back from the end (down to position 12).
int ParseHstFreeMemory(const char* answer, std::size_t length, uint32_t& bytes);

// IHH query: the recording interval (up to 4 characters after the tenth
// comma past position 11, searched up to position 63) and, from the last two
// comma-separated fields, whether an almanac and ionosphere data are there.
struct IhhAnswer {
    char interval[5];
    bool almanac;
    bool ionosphere;
};
void ParseIhh(const char* answer, std::size_t length, IhhAnswer& ihh);

// Current directory: "::" and the answer from its first backslash, ending
// before the character in front of the first "*" (the backslash ahead of
// the checksum); without a "*" the part after "::" is cut to 49 characters.
// At most `max` characters in all.
void ParseDirectoryText(const char* answer, char* text, std::size_t max);

// Handheld version answer: the model text from position 9 up to the next
// comma (at most 20 characters), then the navigation firmware text: digits
// and points collected (others skipped) up to a comma or 4 characters.
void ParseHandheldVersion(const char* answer, std::size_t length, char model[21], char navigation[5]);

// List answer of the YMODEM receiver. Returns 1 with the name (at most 12
// characters) of an entry, 0 at the end of the list, 37 for an answer of the
// wrong kind, a missing field or an empty name.
constexpr int kJ22NameMax = 12;
int ParseJ22ListLine(const char* answer, std::size_t length, char name[kJ22NameMax + 1]);
