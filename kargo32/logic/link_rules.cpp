/*
 * Works on text and numbers alone and opens no port. Outgoing text goes through MakeSentence and
 * incoming text through AnswerChecksumHolds; both rely on NmeaChecksum, which must be handed a
 * pointer to the '$' and a length that stops before the '*'. The two time-out functions count bits
 * and leave the division, margin and cap to Capped. No state is kept between calls.
 */
#include "link_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// 500 ms on top of every computed wait: the receiver's turnaround.
constexpr long kAnswerMarginMs = 500;
// A text line is timed as 256 characters of 2,048 bits: 524,288 bits per
// character bit.
constexpr long long kLineBits = 256LL * 2048;
constexpr long long kByteBits = 2048;

// Works in long long and narrows to long only after the cap has bounded the value. One line at 10
// bits per character and 9600 baud is 5,242,880 bits: 546 ms plus 500 gives 1046 ms.
long Capped(long long bits, long baud, long capMs) {
    if (baud <= 0) return capMs;
    long long ms = bits / baud + kAnswerMarginMs;
    return static_cast<long>(std::min<long long>(ms, capMs));
}
}  // namespace

int NmeaChecksum(const char* data, int length) {
    unsigned char sum = 0;
    for (int i = 1; i < length; ++i) sum ^= static_cast<unsigned char>(data[i]);
    return sum;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

bool AnswerChecksumHolds(const char* answer, int length) {
    if (length > 0 && (answer[0] == 0x06 || answer[0] == 0x15)) {
        ++answer;
        --length;
    }
    int star = length - 1;
    while (star >= 0 && answer[star] != '*') --star;
    // The asterisk and two digits need three bytes, so this keeps the two reads below inside the
    // answer.
    if (star < 0 || length - star < 3) return false;
    int dollar = star;
    while (dollar >= 0 && answer[dollar] != '$') --dollar;
    if (dollar < 0) return false;
    int high = HexDigit(answer[star + 1]);
    int low = HexDigit(answer[star + 2]);
    return high >= 0 && low >= 0 && (high << 4 | low) == NmeaChecksum(answer + dollar, star - dollar);
}

bool MakeSentence(const std::string& text, bool addChecksum, bool addCrLf, std::string& sentence) {
    sentence = text;
    if (sentence.size() > 1) {
        if (sentence.size() >= 2 && sentence.compare(sentence.size() - 2, 2, "\r\n") == 0) {
            sentence.erase(sentence.size() - 2);
        }
        // Runs after the CR LF is gone, since the asterisk is looked for by its distance from the
        // end: "$A*41\r\n" has to be "$A*41" first.
        if (sentence.size() >= 3 && sentence[sentence.size() - 3] == '*') sentence.erase(sentence.size() - 3);
    }
    if (sentence.size() > static_cast<size_t>(kLongestSentence)) {
        sentence.clear();
        return false;
    }
    if (!sentence.empty() && sentence[0] == '$') {
        if (addChecksum) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "*%02X",
                          NmeaChecksum(sentence.data(), static_cast<int>(sentence.size())));
            sentence += digits;
        }
        if (addCrLf) sentence += "\r\n";
    }
    return true;
}

long LineTimeoutMs(int dataBits, int stopBits, long baud, long capMs) {
    return Capped((dataBits + stopBits) * kLineBits, baud, capMs);
}

long ByteCountTimeoutMs(int count, int dataBits, int stopBits, long baud, long capMs) {
    return Capped(count * kByteBits * (dataBits + stopBits), baud, capMs);
}

bool IsDebugLine(const char* data, int length) {
    return length > 11 && std::memcmp(data + 7, "DBG", 3) == 0;
}
