#pragma once
// Receiver identification: the model table, the "$PBVNR,RID," answer of the
// newer receivers, the binary identification (command byte 0x06) of the
// memory-read receivers, the canned answers of local folders, and what the
// identification sets for later actions (option digits, firmware class,
// antenna-height scale, memory layout, the B-File header identity and the
// observation kind of each session).
#include "receiver_identity.h"

// Antenna heights are in units of 1/10,000 m, on some firmware 1/1,000 m.
constexpr double kAntennaUnitsPerMetre = 10000.0;
constexpr double kAntennaUnitsPerMetreCoarse = 1000.0;

// Model name and two-letter code of engine type 1..20; row 0 ("UNKN", two
// blanks) outside that range. A code whose second letter is 'x' matches any
// second letter.
const char* ModelName(int engineType);
const char* ModelCode(int engineType);
// The engine type of a received two-letter code, 0 when no row matches.
// "JT" never matches the wildcard row "Jx".
int EngineTypeOfCode(const char code[2]);

// The firmware class of a firmware text: 0 '5' and below 'E', 1 "5E",
// 2 '6' and below 'F', 3 otherwise.
int FirmwareClassOf(const char* firmware);
// Antenna height units per metre for the engine type and firmware.
double AntennaUnitsOf(int engineType, const char* firmware);

// The common parse of an identification answer shifted so that position 0
// is 0x06 (`length` bytes, at least 32): code, option digits, engine type,
// firmware, options, option letter and field, channel, firmware class,
// antenna scale and the identification copy into `identity`. Returns the
// position of the memory-layout fields.
int ParseIdentification(const unsigned char* shifted, int length, int& engineType, ReceiverIdentity& identity);

// The B-File header identity and the identified observation kind from the
// engine type and the parsed fields.
void BuildBFileIdentity(int engineType, ReceiverIdentity& identity);

// "$PBVNR,RID," answer in `answer` (`length` bytes; the buffer holds at
// least 33 bytes and is padded and shifted in place). `commandFirst` is the
// first character of the command sent. Returns 0 or 18.
int AnalyzeRidAnswer(unsigned char* answer, int length, char commandFirst, int& engineType,
                     ReceiverIdentity& identity);

// Binary identification answer (`length` bytes). Returns 0, 18 (no echo, an
// answer too short for its fields, a field that is not hexadecimal) or 19
// (XOR check; the memory layout is then left as it was).
int AnalyzeBinaryIdentification(const unsigned char* answer, int length, int& engineType,
                                ReceiverIdentity& identity);

// The canned identification answer of a local folder of engine type 13, 14
// or 19 (41 characters, NUL-terminated into `answer`); false for other types.
constexpr int kCannedIdentificationLength = 41;
bool CannedIdentification(int engineType, char answer[kCannedIdentificationLength + 1]);

// The identity rebuilt from an identification copy (a dump file's first 20
// bytes): parse and B-File header identity; the engine type as parsed. A
// field that reaches the copy's end (the options text) ends with it.
void IdentityFromCopy(const unsigned char copy[kIdentificationCopyBytes], int& engineType,
                      ReceiverIdentity& identity);

// Decoder record states that change the observation kind of a session.
constexpr int kRecordStateSingleFrequency = 7;
constexpr int kRecordStateDualFrequency = 8;
// The observation kind and block count of one session: the identified
// defaults, changed by the decoder's record state and the session's data
// mode (1 TOLVAR 1, 2 TOLVAR 2). Returns 0, or 29 when no kind applies.
int AdjustSessionObservationKind(int engineType, int recordState, int dataMode, ReceiverIdentity& identity);
