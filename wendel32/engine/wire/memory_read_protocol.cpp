/*
 * Builds the requests of the memory-read protocol and checks and decodes the answers, leaving the
 * input and output to the caller. The identification fields become a MemoryLayout, whose byte
 * offsets are halved into word addresses. Session data pass through MemoryBatch: Start, then Add
 * for each answer until Complete, then Serve until no words are left. Requests carry numbers least
 * significant byte first, whereas values from receiver memory are read big-endian.
 */
#include "memory_read_protocol.h"

#include "byte_order.h"
#include "receiver_dates.h"
#include "record_checks.h"
#include "wendel32.h"

#include <cstring>

MemoryLayout MemoryLayoutOf(const uint32_t fields[5]) {
    MemoryLayout layout;
    layout.sessionStart = fields[0];
    layout.sessionSize = fields[1];
    layout.photoStart = fields[2];
    layout.photoSize = fields[3];
    layout.memorySize = fields[4];
    return layout;
}

void BuildReadRequest(uint32_t wordAddress, uint16_t wordCount, unsigned char request[kReadRequestBytes]) {
    request[0] = kMemoryReadByte;
    // Address 0x00012345 goes out as 45 23 01 00.
    for (int i = 0; i < 4; ++i) request[1 + i] = static_cast<unsigned char>(wordAddress >> (8 * i));
    request[5] = static_cast<unsigned char>(wordCount);
    request[6] = static_cast<unsigned char>(wordCount >> 8);
    request[7] = 0;
}

int ParseSessionCountAnswer(const unsigned char* answer, int length) {
    if (length < 2 || answer[0] != kMemoryCountByte) return -2;
    // The byte holds the count less one: 0 means one session and 255 means 256, so an empty
    // receiver cannot be expressed.
    return answer[1] + 1;
}

int RequestWords(bool fast) { return fast ? kFastRequestWords : kSlowRequestWords; }

int NextRequestWords(int32_t remaining, bool fast) {
    if (remaining <= 0) return 0;
    return remaining < RequestWords(fast) ? remaining : RequestWords(fast);
}

void MemoryBatch::Start(bool fast) {
    fast_ = fast;
    length_ = position_ = answers_ = 0;
}

bool MemoryBatch::Add(const unsigned char* data, int length) {
    const int capacity = fast_ ? kFastRequestWords * 2 : kSlowBatchBytes;
    // Comparing with the space left avoids overflow in length_ + length. A refused answer is
    // neither stored nor counted.
    if (length < 0 || length > capacity - length_) return false;
    std::memcpy(data_ + length_, data, static_cast<std::size_t>(length));
    length_ += length;
    ++answers_;
    return true;
}

bool MemoryBatch::Complete(bool last) const {
    // Answers are counted, not bytes, so a short answer still counts towards the four.
    return last || answers_ >= (fast_ ? 1 : kSlowAnswersPerBatch);
}

int MemoryBatch::Serve(unsigned char* to, int words) {
    // With 30 words left, a request for 100 serves 30, and the caller must ask for the other 70
    // after refilling.
    int served = words < WordsLeft() ? words : WordsLeft();
    if (served <= 0) return 0;
    std::memcpy(to, data_ + position_, static_cast<std::size_t>(served) * 2);
    position_ += served * 2;
    return served;
}

int ParseDirectoryRecord(const unsigned char* answer, int length, int receiverSession,
                         const MemoryLayout& layout, SessionDirectoryRecord& record) {
    std::memset(&record, 0, sizeof record);
    if (length < kDirectoryRecordBytes) return kAnswerTransferFault;
    const unsigned char* r = answer;
    record.check = BigEndian16(r + 78);
    // The sum is tested before other fields are decoded, so a damaged record reports a checksum
    // error and not a wrong start or length.
    if (WordSum16(r, 78) != record.check) return kAnswerChecksum;
    record.startWord = static_cast<int32_t>(BigEndian32(r));
    record.lengthWords = static_cast<int32_t>(BigEndian32(r + 4));
    if (record.lengthWords <= 0) return kAnswerTransferFault;
    // sessionStart is in bytes and startWord in words: 20,000 must match 10,000. Other sessions
    // have no fixed start to compare with.
    if (receiverSession == 0 && static_cast<uint32_t>(record.startWord) != layout.sessionStart / 2)
        return kAnswerTransferFault;
    std::memcpy(record.site, r + 8, 4);
    record.dataMode = r[12];
    std::memcpy(record.siteInformation, r + 24, sizeof record.siteInformation);
    record.week = static_cast<int16_t>(FullGpsWeek(static_cast<int16_t>(BigEndian16(r + 58))));
    record.startSeconds = static_cast<int32_t>(BigEndian32(r + 60));
    record.antennaHeightBefore = BigEndian16(r + 64);
    record.antennaHeightAfter = BigEndian16(r + 66);
    // The order must follow bytes 68 to 73; exchanging two entries would silently swap readings.
    int8_t* weather[6] = {&record.dryBefore, &record.dryAfter, &record.wetBefore,
                          &record.wetAfter, &record.humidityBefore, &record.humidityAfter};
    for (int i = 0; i < 6; ++i) *weather[i] = static_cast<int8_t>(r[68 + i]);
    record.pressureBefore = static_cast<int16_t>(BigEndian16(r + 74));
    record.pressureAfter = static_cast<int16_t>(BigEndian16(r + 76));
    return kAnswerDone;
}

unsigned IdentificationXor(const unsigned char* answer, int length) {
    unsigned x = 0;
    // For a length of 10 this covers bytes 1 to 5.
    for (int i = 1; i < length - 4; ++i) x ^= answer[i];
    return x;
}

uint32_t AlmanacWordAddress(const MemoryLayout& layout) {
    // The comparison keeps the unsigned subtraction from wrapping. A sessionStart of 4,260 gives
    // word 1,000.
    return layout.sessionStart >= kAlmanacAreaBelowSessions ? (layout.sessionStart - kAlmanacAreaBelowSessions) / 2 : 0;
}

int AlmanacRequestWords(int request) {
    if (request < 0 || request >= kAlmanacRequests) return 0;
    // Four requests of 280 words bring the 2,240 data bytes; the fifth brings the check word.
    return request < kAlmanacRequests - 1 ? kAlmanacRequestWords : 1;
}

int CheckAlmanacArea(const unsigned char* area, int length) {
    if (length < kAlmanacDataBytes + 2) return kAnswerTransferFault;
    return WordSum16(area, kAlmanacDataBytes) == BigEndian16(area + kAlmanacDataBytes) ? kAnswerDone
                                                                                       : kAnswerChecksum;
}

uint32_t PhotoWordAddress(const MemoryLayout& layout) { return layout.photoStart / 2; }

int ParsePhotoRecordCount(const unsigned char* answer, int length, int& records) {
    // A short answer counts as zero records and so gets the same result as an empty area.
    records = length >= 2 ? BigEndian16(answer) : 0;
    return records > 0 ? kAnswerDone : kAnswerNoPhotoData;
}

double PhotoProgressStep(int words, uint32_t areaBytes) {
    // A word is two bytes, hence 200: 512 words of a 10,240-byte area add 10 percent.
    return areaBytes > 0 ? words * 200.0 / areaBytes : 0.0;
}

int DumpRequestWords(uint32_t wordAddress, const MemoryLayout& layout) {
    uint32_t end = layout.memorySize / 2;
    if (wordAddress >= end) return 0;
    // With a memorySize of 2,000 the end is word 1,000: address 0 gets 512 words, address 512 gets
    // 488 and address 1,000 gets 0.
    return end - wordAddress < static_cast<uint32_t>(kDumpRequestWords) ? static_cast<int>(end - wordAddress)
                                                                         : kDumpRequestWords;
}
