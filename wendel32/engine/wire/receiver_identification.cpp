/*
 * Turns a receiver's identification, whether text answer, binary answer or stored copy, into a
 * ReceiverIdentity and an engine type. The three entry points bring the bytes into one shape, 0x06
 * at position 0 with the fields behind it, so that ParseIdentification can read them by position.
 * BuildBFileIdentity must run after it, because the header texts and default observation kind come
 * from the parsed channel, firmware and option digits. AdjustSessionObservationKind works per
 * session from those defaults and leaves them unchanged, so one session's result does not affect
 * the next.
 */
#include "receiver_identification.h"

#include "engine_types.h"
#include "memory_read_protocol.h"
#include "wendel32.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct ModelRow {
    const char* name;
    const char* code;
};

// The row index is the engine type, so rows cannot be reordered or inserted without changing the
// types. "KW" must also stay ahead of the wildcard "Kx"; "JT" stands behind "Jx" and needs the
// exception in EngineTypeOfCode.
const ModelRow kModels[] = {
    {"UNKN", "  "},     {"YK-XVI", "YK"}, {"KW-XVI", "KW"},  {"K-XVI", "Kx"},    {"H-XVI", "Hx"},
    {"B-XVI", "Bx"},    {"6TK", "6x"},    {"TOLVAR", "Tx"},  {"J-XVI", "Jx"},    {"MORVA-QT", "MQ"},
    {"RNW-XVI", "RN"},  {"Q-XVI", "Q1"},  {"Q-XXVIII", "Q2"}, {"NanoJ", "NJ"},   {"J-TOP", "JT"},
    {"ROV250", "R5"},   {"Arvena", "AQ"}, {"EV-36", "E3"},   {"WristPC", "WP"},  {"J-22", "9J"},
    {"QQQ", "QQ"},
};
// The last valid index, not the array size: row 0 for unknown types makes 21 rows.
constexpr int kModelRows = 20;

// Shortest identification answer the positional fields are read from.
constexpr int kIdentificationPadded = 32;
constexpr int kRidPrefixLength = 11;
// Five memory-layout fields of 8 hexadecimal digits, each with a separator,
// then the two XOR digits.
constexpr int kLayoutFieldChars = 9;
constexpr int kLayoutChars = 5 * kLayoutFieldChars;

bool IsAlnum(unsigned char c) { return std::isalnum(c) != 0; }

// Copies `text` into `to` (`size` bytes), "N/A" when its first character is
// not a letter or digit.
void SetOrNotApplicable(char* to, std::size_t size, const char* text) {
    // Padding '_' and NUL both fail the test, so a field the answer did not reach becomes "N/A".
    std::snprintf(to, size, "%s", IsAlnum(static_cast<unsigned char>(text[0])) ? text : "N/A");
}

// Up to `max` characters of `s` from `from` to a character of `stops` or
// `length`, NUL-terminated into `to`; returns the position after them.
int TakeField(const unsigned char* s, int length, int from, int max, const char* stops, char* to) {
    int n = 0;
    while (n < max && from + n < length && s[from + n] != '\0' &&
           !std::strchr(stops, static_cast<char>(s[from + n])))
        to[n] = static_cast<char>(s[from + n]), ++n;
    to[n] = '\0';
    return from + n;
}

// Exactly `count` characters of `s` from `from`, NUL-terminated; blanks past
// `length`.
void TakeFixed(const unsigned char* s, int length, int from, int count, char* to) {
    for (int i = 0; i < count; ++i) to[i] = from + i < length ? static_cast<char>(s[from + i]) : ' ';
    to[count] = '\0';
}

// The leading decimal number of a text (0 without digits).
int LeadingNumber(const char* text) {
    int n = 0;
    for (int i = 0; i < 6 && std::isdigit(static_cast<unsigned char>(text[i])); ++i) n = n * 10 + (text[i] - '0');
    return n;
}

// Eight hexadecimal digits at `s`; false when one is not.
bool ReadHex(const unsigned char* s, int digits, uint32_t& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
        if (!std::isxdigit(s[i])) return false;
        char c = static_cast<char>(std::toupper(s[i]));
        value = value << 4 | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return true;
}

// Appends the suffix to the model name already in receiverType ("K-XVI" becomes "K-XVI P3"), so it
// must run once per rebuilt header; a second call would append again.
void SetKind(ReceiverIdentity& identity, int kind, int blocks, const char* suffix) {
    identity.defaultKind = kind;
    identity.defaultBlockCount = blocks;
    std::size_t used = std::strlen(identity.header.receiverType);
    std::snprintf(identity.header.receiverType + used, sizeof identity.header.receiverType - used, "%s", suffix);
}

}  // namespace

const char* ModelName(int engineType) {
    return kModels[engineType >= 1 && engineType <= kModelRows ? engineType : 0].name;
}

const char* ModelCode(int engineType) {
    return kModels[engineType >= 1 && engineType <= kModelRows ? engineType : 0].code;
}

int EngineTypeOfCode(const char code[2]) {
    // Keeps "JT" off row 8 so that the loop goes on to its exact row 14. Wildcard rows compare the
    // first letter case-sensitively, exact rows ignore case.
    bool jt = code[0] == 'J' && code[1] == 'T';
    for (int row = 1; row <= kModelRows; ++row) {
        const char* c = kModels[row].code;
        if (c[1] == 'x') {
            if (code[0] == c[0] && !jt) return row;
        } else if (std::toupper(static_cast<unsigned char>(code[0])) == c[0] &&
                   std::toupper(static_cast<unsigned char>(code[1])) == std::toupper(static_cast<unsigned char>(c[1]))) {
            return row;
        }
    }
    return 0;
}

// "5D" gives 0, "5E" 1, "6E" 2, and "5F", "6F" or "N/A" 3.
int FirmwareClassOf(const char* f) {
    if (f[0] == '5' && f[1] < 'E') return 0;
    if (f[0] == '6' && f[1] < 'F') return 2;
    if (f[0] == '5' && f[1] == 'E') return 1;
    return 3;
}

double AntennaUnitsOf(int engineType, const char* f) {
    // Splits the firmware into a leading number, the character at index 1 and the number behind
    // it: "1I18" gives 1, 'I' and 18.
    int leading = LeadingNumber(f);
    char second = f[0] != '\0' ? f[1] : '\0';
    int after = second != '\0' ? LeadingNumber(f + 2) : 0;
    bool coarse = false;
    if (engineType == 9) {
        coarse = leading >= 2 || (leading == 1 && second >= 'I' && after >= 1);
    } else if (engineType == kEngineJXvi) {
        // Here "5J" is coarse and "4J" is not; "1I17" keeps 10,000 while "1I18" and "2I05" use
        // 1,000.
        coarse = (second == 'J' && leading > 4) ||
                 (leading >= 1 && (second == 'I' || second >= 'K') && !(second == 'I' && leading == 1 && after < 18));
    }
    return coarse ? kAntennaUnitsPerMetreCoarse : kAntennaUnitsPerMetre;
}

int ParseIdentification(const unsigned char* s, int length, int& engineType, ReceiverIdentity& id) {
    // Positions 1..28 are read below: the callers pad or refuse shorter
    // answers.
    if (length < kIdentificationPadded) return length;
    id.code[0] = static_cast<char>(s[1]);
    id.code[1] = static_cast<char>(s[2]);
    id.code[2] = '\0';
    id.optionDigits[0] = s[4] - '0';
    id.optionDigits[1] = s[5] - '0';
    const int type = EngineTypeOfCode(id.code);
    engineType = type;
    // The overrides steer BuildBFileIdentity: 4 makes it look at the channel text, 3 selects the "
    // P3" kind, and a received '1' lowered to 0 with a zero second digit gives kind 1.
    if (type == kEngineArvena) {
        id.optionDigits[0] -= 1;
        id.optionDigits[1] = 0;
    } else if (type == kEngineMorvaQt || type == kEngineRnwXvi) {
        id.optionDigits[0] = 4;
    } else if (type == kEngineJ22 || type == kEngineQqq) {
        id.optionDigits[0] = 3;
    }
    // Width of both the firmware and the channel field; the fixed positions below move with it.
    const int w = type < kEngineJXvi ? 2 : 4;

    // Steps back from 7 to the comma before the firmware. A shifted "NJ,30,K640," has it at 6, so
    // the firmware starts at 7; without a comma it starts at 1.
    int comma = 7;
    while (comma > 0 && s[comma] != ',') --comma;
    char firmware[5];
    int at = TakeField(s, length, comma + 1, w, ",", firmware);
    while (at < length && s[at] != ',' && s[at] != '\0') ++at;  // a longer firmware field
    id.options[0] = '\0';
    if (at < length && s[at] == ',') TakeField(s, length, at + 1, 99, ",*", id.options);

    // With w = 2 the letter is at 10, the field at 11 and the channel at 14; with w = 4 they are
    // at 12, 13 and 16.
    id.optionLetter = type > kEngineJXvi ? 'N' : static_cast<char>(s[w + 8]);
    char field[3], channel[5];
    TakeFixed(s, length, w + 9, 2, field);
    TakeFixed(s, length, w + 12, w, channel);
    SetOrNotApplicable(id.navigation, sizeof id.navigation, firmware);
    SetOrNotApplicable(id.optionField, sizeof id.optionField, field);
    SetOrNotApplicable(id.channel, sizeof id.channel, channel);
    static const int kNoOptionFields[] = {2, 3, 4, 9, 10, 11, 12, 13, 14, 16, 19, 20};
    for (int t : kNoOptionFields) {
        if (t == type) {
            std::strcpy(id.optionField, "N/A");
            std::strcpy(id.channel, "N/A");
        }
    }
    // Uses id.navigation rather than the raw text: "N/A" gives class 3 and the 10,000 scale.
    id.firmwareClass = FirmwareClassOf(id.navigation);
    id.antennaHeightDivisor = AntennaUnitsOf(type, id.navigation);
    std::memcpy(id.copy, s + 1, kIdentificationCopyBytes);

    // The memory layout follows the channel and one separator, at 17 for w = 2 and 21 for w = 4;
    // later types other than NanoJ and J-TOP have it at 27. The largest result is 28, still inside
    // the 32 bytes.
    int position = w + 12 + w + 1;
    if (type > kEngineJXvi && type != kEngineNanoJ && type != kEngineJTop) position = 27;
    if (type == kEngineMorvaQt && !IsAlnum(s[position])) ++position;
    return position;
}

void BuildBFileIdentity(int engineType, ReceiverIdentity& id) {
    BFileIdentity& h = id.header;
    std::memset(&h, 0, sizeof h);
    std::strcpy(h.versionText, "Version:");
    h.versionNumber = 3;
    std::snprintf(h.receiverType, sizeof h.receiverType, "%s", ModelName(engineType));
    std::snprintf(h.channelText, sizeof h.channelText, "%s", id.channel);
    std::snprintf(h.navVersion, sizeof h.navVersion, "%s", id.navigation);

    int d = id.optionDigits[0];
    if (d >= 4) {
        const char* c = id.channel;
        // "N/A" counts as 1. Otherwise the first digit among the first two characters decides,
        // modulo 4: "6A" gives remainder 2, so kind 2 with " C". Without a digit the kind is 0.
        if (std::strcmp(c, "N/A") == 0) d = 1;
        else if (std::isdigit(static_cast<unsigned char>(c[0]))) d = c[0] - '0';
        else if (std::isdigit(static_cast<unsigned char>(c[1]))) d = c[1] - '0';
        else d = 0;
        switch (d % 4) {
        case 1: SetKind(id, 1, 1, ""); break;
        case 2: SetKind(id, 2, 2, " C"); break;
        case 3: SetKind(id, 3, 3, " P3"); break;
        default: SetKind(id, 0, 0, ""); break;
        }
    } else if (d == 1) {
        SetKind(id, 5, 2, " P1");
    } else if (d == 2) {
        SetKind(id, 6, 2, " P2");
    } else if (d == 3) {
        SetKind(id, 3, 3, " P3");
    } else if (d == 0) {
        if (id.optionDigits[1] != 0) SetKind(id, 2, 2, " C");
        else SetKind(id, 1, 1, "");
    } else {
        // Reached by negative digits, such as an Arvena '0' lowered to -1.
        SetKind(id, 0, 0, "");
    }
    id.observationKind = id.defaultKind;
    id.blockCount = id.defaultBlockCount;
}

int AnalyzeRidAnswer(unsigned char* answer, int length, char commandFirst, int& engineType, ReceiverIdentity& id) {
    if (length < kRidPrefixLength || static_cast<char>(answer[0]) != commandFirst) return kAnswerNotExpected;
    static const char kPrefix[] = "$PBVNR,RID,";
    for (int i = 0; i < kRidPrefixLength; ++i)
        if (std::toupper(answer[i]) != kPrefix[i]) return kAnswerNotExpected;
    for (; length < kIdentificationPadded; ++length) answer[length] = '_';
    // The fields move to position 1 behind 0x06, as in the binary answer.
    std::memmove(answer + 1, answer + kRidPrefixLength, static_cast<std::size_t>(length - kRidPrefixLength));
    // Eleven prefix bytes give way to one command byte, so the length drops by 10: 41 becomes 31,
    // and one '_' is added below.
    length -= kRidPrefixLength - 1;
    answer[0] = kMemoryIdentifyByte;
    // The shifted answer is padded again so that every position read lies
    // inside it.
    for (int i = length; i < kIdentificationPadded; ++i) answer[i] = '_';
    ParseIdentification(answer, kIdentificationPadded > length ? kIdentificationPadded : length, engineType, id);
    BuildBFileIdentity(engineType, id);
    return kAnswerDone;
}

int AnalyzeBinaryIdentification(const unsigned char* answer, int length, int& engineType, ReceiverIdentity& id) {
    if (length < 1 || answer[0] != kMemoryIdentifyByte) return kAnswerNotExpected;
    // The positional fields lie within the first 32 bytes; an answer that
    // does not reach them, or its memory layout and check, is not an
    // identification and changes nothing.
    if (length < kIdentificationPadded) return kAnswerNotExpected;
    // Parsing works on a copy, so a rejected answer leaves `id` and engineType unchanged, while
    // fields the parse does not set, such as model, are carried over.
    ReceiverIdentity parsed = id;
    int type = 0;
    int position = ParseIdentification(answer, length, type, parsed);
    // At position 17 the answer needs 17 + 45 + 2 = 64 bytes, at 27 it needs 74.
    if (length < position + kLayoutChars + 2) return kAnswerNotExpected;
    uint32_t layout[5];
    for (int i = 0; i < 5; ++i)
        if (!ReadHex(answer + position + i * kLayoutFieldChars, 8, layout[i])) return kAnswerNotExpected;
    // From here the parsed identity is kept even if the check fails; memoryLayout and header
    // change after it has passed.
    engineType = type;
    id = parsed;
    uint32_t check = 0;
    if (!ReadHex(answer + position + kLayoutChars, 2, check) || check != IdentificationXor(answer, length))
        return kAnswerChecksum;
    std::memcpy(id.memoryLayout, layout, sizeof layout);
    BuildBFileIdentity(type, id);
    return kAnswerDone;
}

bool CannedIdentification(int engineType, char answer[kCannedIdentificationLength + 1]) {
    const char* code;
    const char* firmware;
    // Both types share the code "NJ", so parsing this answer yields engine type 13 for either.
    if (engineType == kEngineNanoJ || engineType == kEngineJTop) code = "NJ", firmware = "K640";
    else if (engineType == kEngineJ22) code = "9J", firmware = "YJ22";
    else return false;
    std::snprintf(answer, kCannedIdentificationLength + 1, "$PBVNR,RID,%s,30,%s,BUEXM-T3J,0A12*5A\r\n", code,
                  firmware);
    return true;
}

void IdentityFromCopy(const unsigned char copy[kIdentificationCopyBytes], int& engineType, ReceiverIdentity& id) {
    // The copy ends the answer: nothing of the receiver's answer follows it,
    // so a field that runs to its end (the options text) ends there too.
    unsigned char shifted[kIdentificationPadded];
    std::memset(shifted, 0, sizeof shifted);
    shifted[0] = kMemoryIdentifyByte;
    std::memcpy(shifted + 1, copy, kIdentificationCopyBytes);
    // The returned layout position is dropped: the copy is too short to hold the memory layout, so
    // id.memoryLayout keeps its former content.
    ParseIdentification(shifted, kIdentificationPadded, engineType, id);
    BuildBFileIdentity(engineType, id);
}

int AdjustSessionObservationKind(int engineType, int recordState, int dataMode, ReceiverIdentity& id) {
    int kind = id.defaultKind;
    int blocks = id.defaultBlockCount;
    if (engineType == kEngineRov250 || engineType == kEngineArvena) {
        kind = 1, blocks = 1;
    } else {
        std::size_t n = std::strlen(id.header.receiverType);
        char last = n > 0 ? id.header.receiverType[n - 1] : '\0';
        // Tested before the data mode: kind 3 in record state 7 becomes 2 even when dataMode is 1.
        if ((kind == 3 || kind == 6) && recordState == kRecordStateSingleFrequency) {
            kind = 2, blocks = 2;
        } else if (kind == 2 && recordState == kRecordStateDualFrequency && (last == '2' || last == '3')) {
            if (last == '2') kind = 6, blocks = 2;
            else kind = 3, blocks = 3;
        } else if (dataMode == 1) {
            kind = 4, blocks = 1;
        }
    }
    id.observationKind = kind;
    id.blockCount = blocks;
    // Kind 0 is accepted for data mode 2; the two session fields are stored either way.
    return kind == 0 && dataMode != 2 ? kAnswerNoObservationKind : kAnswerDone;
}
