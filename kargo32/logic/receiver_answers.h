#pragma once
// The receiver connection's rules that need no window or port: which
// receiver type an identification code is, the speeds tried while looking
// for a receiver and their order, the receivers' speed codes, the sentences
// that set a receiver's speed and check the link afterwards, and the fields
// read from the port, identification, handheld-version, storage-card and
// mounting answers.
//
// Every reader takes the answer with its length (bytes, the answer need not
// be NUL-terminated) and looks at nothing past it: a field the answer is too
// short to hold counts as no answer.
#include <string>
#include <vector>

// Sentences of the connection (sent with checksum and CR LF) and the
// answers they expect.
constexpr const char* kPortQuery = "$PBVNQ,PRT";
constexpr const char* kPortAnswer = "$PBVNR,PRT";
constexpr const char* kIdQuery = "$PBVNQ,RID";
constexpr const char* kIdAnswer = "$PBVNR,RID";
constexpr const char* kCardQuery = "$PBVNQ,FLS,0";
constexpr const char* kCardAnswer = "$PBVNR,";
constexpr const char* kMountQuery = "$PBVNQ,FSS";
constexpr const char* kMountAnswer = "$PBVNR,FSS";
constexpr const char* kHandheldHandOff = "$PSNKCMD,HANDOFF";
constexpr const char* kHandheldNmeaOff = "$PSNKCMD,NMEAOFF";
constexpr const char* kHandheldVersionQuery = "$PSNKCMD,VERSION";
constexpr const char* kHandheldVersionAnswer = "$PSNKVER";

// The ReceiverType (0..18, 19 none) of a two-character identification
// code, compared exactly ("kw" is not "KW"). Null gives 19.
int ReceiverTypeFromCode(const char* code);

// Speed codes of the receivers' speed sentences: 0 = 300 ... 9 = 115,200
// bits/s. The baud of a code (0 outside 0..9), and the code of a baud
// (searched from 9 down; -1 when the receivers have none for it).
long BaudOfSpeedCode(int code);
int SpeedCodeOfBaud(long baud);

// The speeds (bits/s) tried after the first attempt while looking for a
// receiver: the cable's or the infrared list from its last entry to its
// first, without `firstBaud`, the speed of the first attempt (0: there was
// no first speed, every entry is tried).
std::vector<long> ProbeBauds(bool infrared, long firstBaud);

// The answer time-out (ms) after a first answer that took `waitedMs`: three
// times as long, within 3,000..15,000.
unsigned AnswerTimeoutFromWait(int waitedMs);

// The port answer's fields. letter: the receiver port the PC is on (the
// character 11 after the start of "$PBVNR,PRT"); speedCode: the digit 13
// after it, -1 when that is not a digit or lies past the answer.
struct PortAnswer {
    char letter = 0;
    int speedCode = -1;
};
// False (no answer) without "$PBVNR,PRT" or when the answer ends before
// the letter.
bool ReadPortAnswer(const char* answer, int length, PortAnswer& out);
// 'A' to 'D': a port the program accepts.
bool IsReceiverPortLetter(char letter);

// The type of the identification answer: the two characters after
// "$PBVNR,RID,"; 19 without them.
int ReceiverTypeFromIdAnswer(const char* answer, int length);

// The handheld's version answer: the integer that begins 9 characters in
// (after "$PSNKVER,"). Versions 30 and 35 are the ROV250 (type 14); any
// other number, or an answer too short for one, leaves `currentType`.
int ReceiverTypeFromVersionAnswer(const char* answer, int length, int currentType);

// The storage-card answer of a J-Top: -2 when it contains "BUSY" (the file
// system is mounting); else the integer 11 characters in when it is not 0;
// when it is 0 and the field after the next comma reads as 0, -3 (no card);
// else 0. -1 when the answer is too short for its first field.
int CardStateFromAnswer(const char* answer, int length);

// The mounting answer: the integer after its last comma, 1..100 as it is,
// 0 still to be asked about, -1 above 100 or without a comma.
int MountPercentFromAnswer(const char* answer, int length);

// Whether `text` occurs in the first `length` bytes of `answer`; its
// offset, or -1.
int FindInAnswer(const char* answer, int length, const char* text);

// The receiver speed to set for a type: type 8 (the Morva Q/T) runs at
// 38,400 at most; `capped` tells whether the baud was lowered.
long ReceiverBaudForType(int type, long baud, bool& capped);

// The speed command for `baud` on a receiver: the memory-read family's two
// raw bytes 5 and the code (rawLength 2), the ROV250's (type 14)
// "$PSNKCMD,BAUD,<baud>", or "$PBVNS,SPD,<letter>,<code>" (rawLength 0: a
// sentence). False when the receivers have no code for the baud.
struct SpeedCommand {
    std::string text;
    int rawLength = 0;
};
bool MakeSpeedCommand(int type, bool memoryReadFamily, char portLetter, long baud, SpeedCommand& out);

// How the link is checked at a new speed: the memory-read family's one
// byte 0x06 answered by itself; the ROV250's version query; else the port
// query.
struct LinkCheck {
    std::string command;
    int rawLength = 0;  // above 0: raw bytes
    std::string answerPrefix;
};
LinkCheck LinkCheckFor(int type, bool memoryReadFamily);
