#pragma once
// Recognising and parsing the receivers' text answers. Every parser reads a
// NUL-terminated answer of known length and never past it; positions count
// from 0 at the answer's "$".
#include <cstddef>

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
