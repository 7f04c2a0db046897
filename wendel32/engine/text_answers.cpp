/*
 * Cuts short fields out of receivers' text answers: the parsers find a marker or a fixed position,
 * and the model parsers then let CopyField copy up to a stop character.
 */
#include "text_answers.h"

#include <cstring>

bool HasAck(const char* answer) { return std::strstr(answer, "$PBVNR,ACK") != nullptr; }

void CopyField(char* to, std::size_t max, const char* from, const char* stops) {
    std::size_t n = 0;
    // The NUL test must precede strchr, which also matches the terminator. The target needs max +
    // 1 bytes.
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
    CopyField(model, 20, serial + 5, "\r\n");
}

void ParseGisModel(const char* answer, const char* code, char model[21]) {
    model[0] = '\0';
    const char* at = std::strstr(answer, code);
    if (!at) return;
    // With code XY, the answer "XY,a,b,c,Z9," yields Z9.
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
    // When nothing follows "REC:" this reads the terminating NUL, still inside the string.
    char state = field[4];
    if (state == 'Y') return true;
    return anyOtherRecords && state != 'E' && state != 'D';
}
