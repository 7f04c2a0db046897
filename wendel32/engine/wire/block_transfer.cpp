/*
 * Checks and gathers the blocks of the block protocol and decodes the session header that opens
 * the data. A transfer starts with Reset; then NextBlockByte picks the request byte and
 * AnalyzeBlock judges the reply, appending good data to the caller's area. Both work on
 * lastFailed_ and askedSinceAnalysis_, so they must be called in turn. decodeState tells the
 * caller when the gathered data are due for decoding.
 */
#include "block_transfer.h"

#include "glonass_dates.h"
#include "gps_time.h"
#include "wendel32.h"

#include <cstring>

namespace {

// Bytes are widened to unsigned 32 bits before shifting; as int, a byte of 0x80 or more shifted by
// 24 would reach the sign bit.
uint32_t Field32(const unsigned char* p, bool littleEndian) {
    if (littleEndian)
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint16_t Field16(const unsigned char* p, bool littleEndian) {
    return littleEndian ? static_cast<uint16_t>(p[0] | p[1] << 8) : static_cast<uint16_t>(p[0] << 8 | p[1]);
}

}  // namespace

bool BlockSumValid(const unsigned char* block, int length) {
    if (!block || length != kBlockBytes) return false;
    uint32_t sum = 0;
    // The leading byte stays outside the sum, which cannot overflow: at most 512 x 255 = 130,560.
    for (int i = 1; i <= kBlockDataBytes; ++i) sum += block[i];
    const unsigned char* stored = block + 1 + kBlockDataBytes;
    return sum == Field32(stored, true);
}

int CheckFirstBlock(const unsigned char* block, int length) {
    if (BlockSumValid(block, length)) return 0;
    return length > 0 && block[0] == 'w' ? kAnswerChecksum : kAnswerTransferFault;
}

void UnpackStartTime(int32_t packed, int& week, double& secondsOfWeek) {
    if (packed < 0) packed = 0;
    int field = packed / 100000;
    int day = packed / 10000 % 10;
    int hour = packed / 100 % 100;
    int minute = packed % 100;
    if (day != 0) {
        // 81231430 splits into week 812, day 3, 14:30 and gives week 1836 and 225,000 s, because
        // day 1 starts at second 0.
        week = field < 815 ? field + 1024 : field;
        secondsOfWeek = day * static_cast<double>(kSecondsPerDay) + hour * 3600.0 + minute * 60.0 - kSecondsPerDay;
        return;
    }
    // A packed value of 0, or a negative one set to 0 above, ends here as undated.
    if (field < 1 || field > 1461) {
        week = -1;
        secondsOfWeek = 0.0;
        return;
    }
    int year = 0, dayOfYear = 0;
    GlonassDayToDate(field, year, dayOfYear);
    // Moscow time is UTC + 3 h.
    hour -= 3;
    if (hour < 0) {
        hour += 24;
        // Moscow 01:00 is 22:00 UTC of the day before. On day 1 the year steps back before its
        // length is taken, giving the last day of the old year.
        if (--dayOfYear < 1) dayOfYear = YearLength(--year);
    }
    CalendarToGps(year, dayOfYear, hour, minute, 0.0, week, secondsOfWeek);
}

const char* SessionTypeOfDataMode(int dataMode) {
    switch (dataMode) {
    case 1: return WENDEL32_TYPE_TOLVAR1;
    case 2: return WENDEL32_TYPE_TOLVAR2;
    case 3: return WENDEL32_TYPE_PHOTO;
    case 4: return WENDEL32_TYPE_TOLVAR4;
    default: return WENDEL32_TYPE_GEODETIC;
    }
}

int DecodeBlockSessionHeader(const unsigned char* data, std::size_t size, bool littleEndian,
                             BlockSessionHeader& header) {
    // The clearing also supplies the NUL in site[4], since only four characters are copied below.
    std::memset(&header, 0, sizeof header);
    if (!data || size < static_cast<std::size_t>(kSessionHeaderBytes)) return kAnswerTransferFault;
    header.length = static_cast<int32_t>(Field32(data, littleEndian));
    if (header.length < kSessionHeaderBytes) return kAnswerTransferFault;
    std::memcpy(header.site, data + 4, 4);
    header.dataMode = static_cast<int8_t>(data[8]);
    if (header.dataMode < 0 || header.dataMode > 4) return kAnswerTransferFault;
    std::memcpy(header.siteInformation, data + 18, sizeof header.siteInformation);
    int32_t packed = static_cast<int32_t>(Field32(data + 52, littleEndian));
    header.startPacked = packed < 0 ? 0 : packed;
    UnpackStartTime(header.startPacked, header.week, header.secondsOfWeek);
    header.antennaHeightBefore = Field16(data + 56, littleEndian);
    header.antennaHeightAfter = Field16(data + 58, littleEndian);
    std::memcpy(header.meteo, data + 60, sizeof header.meteo);
    header.pressureBefore = static_cast<int16_t>(Field16(data + 66, littleEndian));
    header.pressureAfter = static_cast<int16_t>(Field16(data + 68, littleEndian));
    return 0;
}

void BlockTransfer::Reset(int32_t sessionLength) {
    retries_ = 0;
    lastFailed_ = false;
    askedSinceAnalysis_ = false;
    blocksRead_ = 0;
    decodeState = 0;
    SetSessionLength(sessionLength);
}

void BlockTransfer::SetSessionLength(int32_t sessionLength) {
    // Rounds up: 512 bytes need one block, 513 need two.
    totalBlocks_ = sessionLength > 0 ? (sessionLength + kBlockDataBytes - 1) / kBlockDataBytes : 0;
}

unsigned char BlockTransfer::NextBlockByte() {
    // Asking twice without an analysis means no block was judged in between, so NAK requests the
    // same one again; ACK would skip it.
    bool nak = lastFailed_ || askedSinceAnalysis_;
    askedSinceAnalysis_ = true;
    return nak ? kBlockNak : kBlockAck;
}

int BlockTransfer::AnalyzeBlock(const unsigned char* block, int length, unsigned char* area, int capacity,
                                int& used) {
    askedSinceAnalysis_ = false;
    if (!BlockSumValid(block, length)) {
        lastFailed_ = true;
        // Failures 1 to 10 ask for a repeat and the 11th is final. The count then stays until a
        // good block, KeepFailedBlock or Reset clears it.
        return ++retries_ > kBlockRetries ? kAnswerChecksum : kAnswerRepeat;
    }
    lastFailed_ = false;
    retries_ = 0;
    // A block that does not fit leaves used and blocksRead_ unchanged.
    if (used < 0 || capacity - used < kBlockDataBytes) return kAnswerTransferFault;
    std::memcpy(area + used, block + 1, kBlockDataBytes);
    used += kBlockDataBytes;
    ++blocksRead_;
    // While the session length is unknown totalBlocks_ is 0, so this holds after each block and
    // the data go to the decoder at once.
    if (blocksRead_ % kBlocksPerDecode == 0 || blocksRead_ >= totalBlocks_) decodeState = 1;
    return kAnswerDone;
}

int BlockTransfer::KeepFailedBlock(const unsigned char* block, int length, unsigned char* area, int capacity,
                                   int& used) {
    lastFailed_ = false;
    retries_ = 0;
    if (used < 0 || capacity - used < kBlockDataBytes) return kAnswerTransferFault;
    // 101 received bytes give 100 data bytes and 412 zeros. used still advances by 512, so later
    // blocks keep their offsets.
    int data = length - 1 < kBlockDataBytes ? length - 1 : kBlockDataBytes;
    if (data < 0) data = 0;
    std::memset(area + used, 0, kBlockDataBytes);
    if (data > 0) std::memcpy(area + used, block + 1, static_cast<std::size_t>(data));
    used += kBlockDataBytes;
    ++blocksRead_;
    if (blocksRead_ % kBlocksPerDecode == 0 || blocksRead_ >= totalBlocks_) decodeState = 1;
    return kAnswerDone;
}

double BlockTransfer::Progress() const {
    return totalBlocks_ > 0 ? blocksRead_ * 100.0 / totalBlocks_ : 0.0;
}
