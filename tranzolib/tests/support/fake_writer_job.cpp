/*
 * Gives writer tests fixed answers for message texts, the clock and local time, whatever the
 * machine's settings.
 */
#include "fake_writer_job.h"

#include "engine_message_id.h"

std::string FakeWriterHost::OwnText(int id) {
    return id == kMsgAntennaHeightUpdated ? "Warning: antenna height has been updated." : std::string();
}

std::tm FakeWriterHost::LocalNow() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 17;
    t.tm_hour = 3;
    t.tm_min = 50;
    return t;
}

// The offset is added before gmtime, so 0 with offset 7200 gives 02:00.
std::tm FakeWriterHost::LocalTime(int32_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970) + localOffset;
    std::tm local{};
    if (const std::tm* utc = std::gmtime(&t)) local = *utc;
    return local;
}
