/*
 * Interprets the receiver's answers and builds the commands for changing its speed, without
 * keeping state between calls. Most readers rest on two helpers, FindInAnswer to locate a text and
 * ReadInteger to take a number at an offset, both bounded by the answer's length. Speeds pass
 * through one table, so BaudOfSpeedCode and SpeedCodeOfBaud are inverses and MakeSpeedCommand can
 * refuse a baud that has no code. LinkCheckFor makes the same family and type tests as
 * MakeSpeedCommand, and the two must stay in step.
 */
#include "receiver_answers.h"

#include <cstring>

#include "wendel32.h"

namespace {

// The index is the code sent to the receiver, so reordering entries would change the codes;
// kSpeedCodes must equal the number of entries, as it bounds both lookups.
const long kSpeedCodeBauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr int kSpeedCodes = 10;
// Stored in this order; tried from the end.
const long kCableProbeList[] = {300, 600, 1200, 2400, 4800, 19200, 38400, 57600, 115200, 9600};
const long kInfraredProbeList[] = {9600, 19200, 57600, 2400};

constexpr unsigned kShortestAnswerTimeoutMs = 3000;
constexpr unsigned kLongestAnswerTimeoutMs = 15000;
constexpr long kMorvaFastestBaud = 38400;
constexpr unsigned char kMemoryReadSpeedByte = 5;
constexpr char kAck = 0x06;

// Offsets into the answers, from the start of the reply's name.
constexpr int kPortLetterOffset = 11;  // "$PBVNR,PRT," then the letter
constexpr int kPortSpeedOffset = 13;   // ... ",", then the speed code
constexpr int kVersionOffset = 9;      // "$PSNKVER,"
constexpr int kCardFieldOffset = 11;   // "$PBVNR,FLS,"

// The integer that begins at `pos` as atoi reads it (spaces, a sign, then
// digits), reading nothing at or past `length`. False when `pos` is not
// inside the answer.
bool ReadInteger(const char* answer, int length, int pos, long& value) {
    if (pos < 0 || pos >= length) return false;
    while (pos < length && (answer[pos] == ' ' || answer[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < length && (answer[pos] == '-' || answer[pos] == '+')) negative = answer[pos++] == '-';
    // A field without digits leaves 0 and still counts as read, so an empty field before a comma
    // is 0, not a failure.
    long v = 0;
    // Beyond 9 digits the value matters to no rule here; stop before it overflows.
    for (int digits = 0; pos < length && answer[pos] >= '0' && answer[pos] <= '9' && digits < 9; ++pos, ++digits)
        v = v * 10 + (answer[pos] - '0');
    value = negative ? -v : v;
    return true;
}

}  // namespace

int ReceiverTypeFromCode(const char* code) {
    if (!code) return kReceiverNone;
    struct Known {
        const char* code;
        int type;
    };
    static const Known kKnown[] = {
        {"YK", kReceiverYkXvi}, {"KW", kReceiverKwXvi}, {"JK", kReceiverJXvi},    {"MQ", kReceiverMorvaQt},
        {"Q2", kReceiverQXxviii}, {"NJ", kReceiverNanoJ}, {"JT", kReceiverJTop},  {"AQ", kReceiverArvena},
        {"E3", kReceiverEv36},  {"WP", kReceiverWristPc}, {"9J", kReceiverJ22},
    };
    // The exact codes come first, since KW would otherwise fall to the K rule below: KW gives
    // kReceiverKwXvi, KX gives kReceiverKXvi. At most two characters are read, so code needs no
    // terminator.
    for (const Known& k : kKnown)
        if (code[0] == k.code[0] && code[1] == k.code[1]) return k.type;
    // Every other 'K' code is a K16.
    if (code[0] == 'K') return kReceiverKXvi;
    return kReceiverNone;
}

long BaudOfSpeedCode(int code) { return code >= 0 && code < kSpeedCodes ? kSpeedCodeBauds[code] : 0; }

int SpeedCodeOfBaud(long baud) {
    for (int code = kSpeedCodes - 1; code >= 0; --code)
        if (kSpeedCodeBauds[code] == baud) return code;
    return -1;
}

std::vector<long> ProbeBauds(bool infrared, long firstBaud) {
    const long* list = infrared ? kInfraredProbeList : kCableProbeList;
    // These counts must follow the list lengths. Read from the end, the cable list gives 9600,
    // 115200, 57600 and so on; with firstBaud 9600 it starts at 115200.
    const int count = infrared ? 4 : 10;
    std::vector<long> bauds;
    for (int i = count - 1; i >= 0; --i)
        if (list[i] != firstBaud) bauds.push_back(list[i]);
    return bauds;
}

unsigned AnswerTimeoutFromWait(int waitedMs) {
    // Widened so that tripling cannot overflow, with a negative wait taken as 0. A wait of 800 ms
    // gives 2400, raised to 3000; 2000 gives 6000; 6000 gives 18000, cut to 15000.
    const long long timeout = 3LL * (waitedMs > 0 ? waitedMs : 0);
    if (timeout < kShortestAnswerTimeoutMs) return kShortestAnswerTimeoutMs;
    if (timeout > kLongestAnswerTimeoutMs) return kLongestAnswerTimeoutMs;
    return static_cast<unsigned>(timeout);
}

int FindInAnswer(const char* answer, int length, const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    if (!answer || n == 0) return -1;
    for (int i = 0; i + n <= length; ++i)
        if (std::memcmp(answer + i, text, n) == 0) return i;
    return -1;
}

bool ReadPortAnswer(const char* answer, int length, PortAnswer& out) {
    out = PortAnswer();
    const int start = FindInAnswer(answer, length, kPortAnswer);
    // The letter is required, the speed is not: $PBVNR,PRT,B,6 gives B and 6, while an answer
    // ending at B still succeeds with speedCode -1.
    if (start < 0 || start + kPortLetterOffset >= length) return false;
    out.letter = answer[start + kPortLetterOffset];
    if (start + kPortSpeedOffset < length) {
        const char c = answer[start + kPortSpeedOffset];
        if (c >= '0' && c <= '9') out.speedCode = c - '0';
    }
    return true;
}

bool IsReceiverPortLetter(char letter) { return letter >= 'A' && letter <= 'D'; }

int ReceiverTypeFromIdAnswer(const char* answer, int length) {
    const char* head = "$PBVNR,RID,";
    const int start = FindInAnswer(answer, length, head);
    const int code = start + static_cast<int>(std::strlen(head));
    if (start < 0 || code + 2 > length) return kReceiverNone;
    return ReceiverTypeFromCode(answer + code);
}

int ReceiverTypeFromVersionAnswer(const char* answer, int length, int currentType) {
    long version = 0;
    // The offset counts from the answer's first byte, with no search for the name, so anything
    // ahead of the sentence would shift the field.
    if (!ReadInteger(answer, length, kVersionOffset, version)) return currentType;
    return version == 30 || version == 35 ? kReceiverRov250 : currentType;
}

int CardStateFromAnswer(const char* answer, int length) {
    // Tested before the number, because BUSY in the first field would read as 0 there.
    if (FindInAnswer(answer, length, "BUSY") >= 0) return -2;
    long first = 0;
    if (!ReadInteger(answer, length, kCardFieldOffset, first)) return -1;
    if (first != 0) return static_cast<int>(first);
    for (int i = kCardFieldOffset; i < length; ++i) {
        if (answer[i] != ',') continue;
        long next = 0;
        // No card: nothing free, and 0 in the field after.
        if (ReadInteger(answer, length, i + 1, next) && next == 0) return -3;
        // Only the first comma after the field decides: 0,0 gives -3 and 0,512 gives 0.
        break;
    }
    return 0;
}

int MountPercentFromAnswer(const char* answer, int length) {
    int comma = -1;
    for (int i = 0; i < length; ++i)
        if (answer[i] == ',') comma = i;
    long percent = 0;
    if (comma < 0) return -1;
    // With nothing after the comma the read fails and percent stays 0, the same as a reported 0.
    ReadInteger(answer, length, comma + 1, percent);
    return percent > 100 ? -1 : static_cast<int>(percent);
}

long ReceiverBaudForType(int type, long baud, bool& capped) {
    capped = type == kReceiverMorvaQt && baud > kMorvaFastestBaud;
    return capped ? kMorvaFastestBaud : baud;
}

bool MakeSpeedCommand(int type, bool memoryReadFamily, char portLetter, long baud, SpeedCommand& out) {
    out = SpeedCommand();
    const int code = SpeedCodeOfBaud(baud);
    if (code < 0) return false;
    if (memoryReadFamily) {
        out.text = std::string(1, static_cast<char>(kMemoryReadSpeedByte)) + static_cast<char>(code);
        // The length is needed because the code for 300 is a zero byte, which would end the text
        // if it were taken as a C string. 115200 gives the bytes 5 and 9.
        out.rawLength = 2;
    } else if (type == kReceiverRov250) {
        out.text = "$PSNKCMD,BAUD," + std::to_string(baud);
    } else {
        out.text = std::string("$PBVNS,SPD,") + portLetter + "," + std::to_string(code);
    }
    return true;
}

LinkCheck LinkCheckFor(int type, bool memoryReadFamily) {
    LinkCheck check;
    if (memoryReadFamily) {
        check.command = std::string(1, kAck);
        check.rawLength = 1;
        check.answerPrefix = check.command;
    } else if (type == kReceiverRov250) {
        check.command = kHandheldVersionQuery;
        check.answerPrefix = kHandheldVersionAnswer;
    } else {
        check.command = kPortQuery;
        check.answerPrefix = kPortAnswer;
    }
    return check;
}
