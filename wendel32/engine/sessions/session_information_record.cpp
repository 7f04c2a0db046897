/*
 * Turns the raw big-endian record into a session header, exact antenna heights and NUL-terminated
 * texts. Length and check word are tested before the output is touched, so those failures leave it
 * as it was.
 */
#include "session_information_record.h"

#include "byte_order.h"
#include "receiver_dates.h"
#include "record_checks.h"
#include "wendel32.h"

#include <cstring>

namespace {

float BigEndianFloat(const unsigned char* bytes) {
    uint32_t bits = BigEndian32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void Text(char* out, const unsigned char* bytes, int count) {
    std::memcpy(out, bytes, static_cast<std::size_t>(count));
    out[count] = '\0';
}

// Cuts off the fraction, so 1.9 gives 1. The range test is written negated because every
// comparison with a NaN is false, which sends it to 0 as well.
uint16_t TruncatedHeight(float metres) {
    // Heights outside the 16-bit field (or not a number) are kept as 0.
    if (!(metres >= 0.0f && metres < 65536.0f)) return 0;
    return static_cast<uint16_t>(metres);
}

}  // namespace

int ReadSessionInformation(const unsigned char* b, int length, SessionInformation& out) {
    if (length < kSessionInformationBytes) return kAnswerTransferFault;
    // A record of 100 or 101 bytes is accepted without a check, since the check word is complete
    // only from 102 bytes on.
    if (length >= kSessionInformationWithCheck &&
        WordSum16(b, kSessionInformationBytes) != BigEndian16(b + kSessionInformationBytes))
        return kAnswerChecksum;
    out = SessionInformation();
    SessionHeader& h = out.header;
    h.sizeWords = static_cast<int32_t>(BigEndian32(b));
    if (h.sizeWords == 0) return kAnswerTransferFault;
    std::memcpy(h.site, b + 4, 4);
    h.dataMode = b[8];
    TakeSiteInformation(b + 20, h);
    h.week = static_cast<int16_t>(FullGpsWeek(static_cast<int16_t>(BigEndian16(b + 54))));
    h.seconds = static_cast<int32_t>(BigEndian32(b + 56));
    out.heightBefore = BigEndianFloat(b + 60);
    out.heightAfter = BigEndianFloat(b + 64);
    h.heightBefore = TruncatedHeight(out.heightBefore);
    h.heightAfter = TruncatedHeight(out.heightAfter);
    std::memcpy(h.meteo, b + 68, 6);
    h.pressureBefore = static_cast<int16_t>(BigEndian16(b + 74));
    h.pressureAfter = static_cast<int16_t>(BigEndian16(b + 76));
    // The four texts lie back to back from byte 78 and end exactly at byte 100; each target has
    // one byte more than its count for the NUL that Text adds.
    Text(out.firmware, b + 78, 4);
    Text(out.channels, b + 82, 4);
    Text(out.options, b + 86, 9);
    Text(out.receiverType, b + 95, 5);
    return kAnswerDone;
}
