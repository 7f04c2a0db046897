/*
 * Pulls single values out of text answers: model names, recording state and interval, free memory,
 * directory and list entries. CopyField does bounded text copies, NumberField and FreeBytes handle
 * the memory figures. The model, list-name and free-memory parsers clear their output before
 * searching, so an answer without the field leaves an empty text or 0 bytes. Answers must be
 * NUL-terminated even where a length is passed, because several parsers search them as C strings.
 */
#include "text_answers.h"

#include "wendel32.h"

#include <cstdlib>
#include <cstring>
#include <cctype>

bool HasAck(const char* answer) { return std::strstr(answer, "$PBVNR,ACK") != nullptr; }

// `to` needs max + 1 bytes; with empty `stops` the copy runs to the NUL or to `max`.
void CopyField(char* to, std::size_t max, const char* from, const char* stops) {
    std::size_t n = 0;
    while (n < max && from[n] != '\0' && !std::strchr(stops, from[n])) {
        to[n] = from[n];
        ++n;
    }
    to[n] = '\0';
}

void ParseSerialModel(const char* answer, char model[21]) {
    model[0] = '\0';
    const char* serial = std::strstr(answer, "SER#");
    if (!serial) return;
    // "SER#" is four characters long: the fifth and sixth lie inside the
    // answer or at its NUL.
    if (serial[4] == '\0') return;
    // Offset 5 skips one character after "SER#", whichever it is.
    CopyField(model, 20, serial + 5, "\r\n");
}

void ParseGisModel(const char* answer, const char* code, char model[21]) {
    model[0] = '\0';
    const char* at = std::strstr(answer, code);
    if (!at) return;
    // Four commas after the code lead to the model: in "NJ,a,b,c,TEXT,x" it is "TEXT".
    for (int commas = 0; commas < 4; ++commas) {
        at = std::strchr(at, ',');
        if (!at) return;
        ++at;
    }
    CopyField(model, 12, at, ",");
}

void ParseHstModel(const char* answer, std::size_t length, char model[21]) {
    model[0] = '\0';
    if (length <= 11) return;
    CopyField(model, 20, answer + 11, ",");
}

bool ParseRecordingState(const char* answer, bool anyOtherRecords) {
    const char* field = std::strstr(answer, "REC:");
    if (!field) return false;
    char state = field[4];
    if (state == 'Y') return true;
    // With the flag set, 'E' and 'D' are the letters that mean not recording.
    return anyOtherRecords && state != 'E' && state != 'D';
}

namespace {

// A decimal number of at most `max` characters at `at` (a sign allowed, as
// atoi reads it); `at` is advanced past the field to its terminating comma.
long long NumberField(const char*& at, const char* end, std::size_t max) {
    // An over-long field loses its tail, not its place: with max 6, "1234567,8" gives 123456 and
    // leaves `at` on the 8. An empty field reads as 0.
    char digits[16];
    std::size_t n = 0;
    while (at < end && *at != ',' && *at != '*' && *at != '\0' && n < max && n < sizeof digits - 1)
        digits[n++] = *at++;
    digits[n] = '\0';
    while (at < end && *at != ',' && *at != '\0') ++at;  // the rest of an over-long field
    if (at < end && *at == ',') ++at;
    return std::atoll(digits);
}

int FreeBytes(long long value, uint32_t& bytes) {
    // On failure `bytes` keeps the 0 set by the callers; a value above 4,294,967,295 would not
    // fit.
    if (value < 0 || value > 0xFFFFFFFFLL) return kAnswerNoFreeMemory;
    bytes = static_cast<uint32_t>(value);
    return 0;
}

// Six-character fields keep the tested values below 2,097,152, so a set bit means a negative
// number: 100 - 300 = -200 has it.
constexpr long long kNoFreeMemoryBit = 1LL << 21;

// Whether `text` (at least strlen(head) characters) begins with `head`,
// compared without regard to case.
bool BeginsWithAnyCase(const char* text, const char* head) {
    for (; *head != '\0'; ++text, ++head)
        if (std::toupper(static_cast<unsigned char>(*text)) != std::toupper(static_cast<unsigned char>(*head)))
            return false;
    return true;
}

}  // namespace

bool HasHandheldAck(const char* answer) { return std::strstr(answer, "$PSNKCSM,") != nullptr; }

void ParseRecordingInterval(const char* answer, char* interval, std::size_t max) {
    const char* field = std::strstr(answer, "RCI:");
    if (!field) {
        CopyField(interval, max, "000", "");
        return;
    }
    field += 4;
    // "RCI:15S " leaves "15" once the unit is dropped; `interval` needs max + 1 bytes.
    std::size_t n = std::strcspn(field, " ");
    if (n > 0) --n;  // the unit letter
    if (n > max) n = max;
    std::memcpy(interval, field, n);
    interval[n] = '\0';
}

int ParseFileSystemState(const char* answer, std::size_t length) {
    // 33 characters cover the state digits at 30 to 32. "100" is done, "000" means no card, and
    // other states such as "010" give kAnswerLoop.
    if (length < 33) return kAnswerLoop;
    const char* state = answer + 30;
    if (std::strncmp(state, "100", 3) == 0) return kAnswerDone;
    if (state[0] != '0') return kAnswerLoop;
    if (std::strncmp(state, "000", 3) == 0) return kAnswerNoCard;
    return kAnswerLoop;
}

int ParseFsiSessionCount(const char* answer, std::size_t length) {
    if (length < 42 || std::strncmp(answer, "$PBVNR,FSI,", 11) != 0) return -2;
    // The three digits are halved with the remainder dropped: "013" gives 6.
    char digits[4] = {answer[39], answer[40], answer[41], '\0'};
    return std::atoi(digits) / 2;
}

int ParseFsiFreeMemory(const char* answer, std::size_t length, uint32_t& bytes) {
    bytes = 0;
    if (length <= 11) return kAnswerNoFreeMemory;
    const char* at = answer + 11;
    const char* end = answer + length;
    long long a = NumberField(at, end, 6);
    long long b = NumberField(at, end, 6);
    long long c = NumberField(at, end, 6);
    // Fields 512, 1000 and 200 give (1000 - 200) * 512 = 409,600 bytes.
    return FreeBytes((b - c) * a, bytes);
}

int ParseFlsFreeMemory(const char* answer, std::size_t length, uint32_t& bytes) {
    bytes = 0;
    if (length <= 11) return kAnswerNoFreeMemory;
    const char* at = answer + 11;
    long long kilobytes = NumberField(at, answer + length, 6);
    if (kilobytes & kNoFreeMemoryBit) return kAnswerNoFreeMemory;
    return FreeBytes(kilobytes * 1024, bytes);
}

int ParseHstFreeMemory(const char* answer, std::size_t length, uint32_t& bytes) {
    bytes = 0;
    std::size_t at = length;
    int commas = 0;
    // Walks back to the fourth comma from the end, so the number of earlier fields does not
    // matter. An ending ",100,300,c,d" gives 200 * 1024 = 204,800 bytes.
    while (at > 12 && commas < 4)
        if (answer[--at] == ',') ++commas;
    if (commas < 4) return kAnswerNoFreeMemory;
    const char* field = answer + at + 1;
    long long first = NumberField(field, answer + length, 6);
    long long second = NumberField(field, answer + length, 6);
    long long difference = second - first;
    if (difference & kNoFreeMemoryBit) return kAnswerNoFreeMemory;
    return FreeBytes(difference * 1024, bytes);
}

void ParseIhh(const char* answer, std::size_t length, IhhAnswer& ihh) {
    std::memset(&ihh, 0, sizeof ihh);
    if (length <= 12) return;
    std::size_t at = 11;
    int commas = 0;
    std::size_t stop = length < 64 ? length : 64;
    while (at < stop && commas < 10)
        if (answer[at++] == ',') ++commas;
    // The tenth comma is counted from position 11 and must lie within the first 64 characters. The
    // interval stays set even if the flags below are not found.
    if (commas == 10) CopyField(ihh.interval, 4, answer + at, ",*\r\n");
    // The last two fields, found backwards down to position 12.
    std::size_t last = length;
    while (last > 12 && answer[last - 1] != ',') --last;
    if (last <= 12) return;
    // last - 1 is the final comma, so this search finds the start of the field before it.
    std::size_t previous = last - 1;
    while (previous > 12 && answer[previous - 1] != ',') --previous;
    if (previous <= 12) return;
    ihh.almanac = answer[previous] == 'Y';
    ihh.ionosphere = answer[last] == 'Y';
}

void ParseDirectoryText(const char* answer, char* text, std::size_t max) {
    CopyField(text, max, "::", "");
    const char* from = std::strchr(answer, '\\');
    if (!from || max <= 2) return;
    const char* star = std::strchr(from, '*');
    std::size_t n = star ? static_cast<std::size_t>(star - from) : std::strlen(from);
    // The character before '*' is dropped too: "\DATA\*5A" gives "::\DATA".
    if (star && n > 0) --n;
    if (!star && n > 49) n = 49;
    // Leaves room for the "::" already written; `text` needs max + 1 bytes.
    if (n > max - 2) n = max - 2;
    std::memcpy(text + 2, from, n);
    text[2 + n] = '\0';
}

void ParseHandheldVersion(const char* answer, std::size_t length, char model[21], char navigation[5]) {
    model[0] = '\0';
    navigation[0] = '\0';
    if (length <= 9) return;
    CopyField(model, 20, answer + 9, ",");
    const char* comma = std::strchr(answer + 9, ',');
    if (!comma) return;
    int n = 0;
    // Keeps up to four digits and points, so "V2.10b" becomes "2.10".
    for (const char* at = comma + 1; *at != '\0' && *at != ',' && n < 4; ++at)
        if ((*at >= '0' && *at <= '9') || *at == '.') navigation[n++] = *at;
    navigation[n] = '\0';
}

int ParseJ22ListLine(const char* answer, std::size_t length, char name[kJ22NameMax + 1]) {
    name[0] = '\0';
    std::size_t at;
    if (length >= 17 && BeginsWithAnyCase(answer, "$PBVNR,FIL,FIRST,")) at = 17;
    else if (length >= 16 && BeginsWithAnyCase(answer, "$PBVNR,FIL,NEXT,")) at = 16;
    else return kAnswerUnusable;
    // Anything but "OK" ends with kAnswerDone and an empty name; kAnswerLoop comes with a filled
    // one.
    if (std::strncmp(answer + at, "OK", 2) != 0) return kAnswerDone;
    if (answer[at + 2] != ',') return kAnswerUnusable;
    // In "$PBVNR,FIL,NEXT,OK,12,ABC" the skipped field is "12" and the name begins at 22.
    at += 3;
    // One field skipped: it must end in a comma before position 1999.
    while (at < length && at < 1999 && answer[at] != ',') {
        if (answer[at] == '\r') return kAnswerUnusable;
        ++at;
    }
    if (at >= length || answer[at] != ',') return kAnswerUnusable;
    ++at;
    std::size_t n = 0;
    while (at + n < length && n < kJ22NameMax + 1 && !std::strchr(",*\r\n", answer[at + n])) ++n;
    if (n == 0) return kAnswerUnusable;
    // An over-long name is cut, not refused.
    if (n > kJ22NameMax) n = kJ22NameMax;
    std::memcpy(name, answer + at, n);
    name[n] = '\0';
    return kAnswerLoop;
}
