#pragma once
// The binary memory-read protocol of the older receivers (engine types
// 1-10): command bytes, read requests, batch sizes, the 80-byte session
// directory record and the answers' checks. Memory is addressed in 16-bit
// words; values inside receiver memory are big-endian.
#include <cstddef>
#include <cstdint>

// Command bytes; the receiver echoes each one before its answer.
constexpr unsigned char kMemoryEndByte = 0x00;       // send only; ends hose mode
constexpr unsigned char kMemoryCountByte = 0x01;     // answer: echo, sessions - 1
constexpr unsigned char kMemoryOpenSessionByte = 0x02;  // then the index byte; 80-byte record
constexpr unsigned char kMemoryReadByte = 0x04;      // then address and count
constexpr unsigned char kMemoryIdentifyByte = 0x06;  // answer: echo, one text line
constexpr unsigned char kMemoryDeleteByte = 0x09;    // with the index; answer: echo, 'C'

// The memory layout from the identification (bytes).
struct MemoryLayout {
    uint32_t sessionStart = 0;  // f0
    uint32_t sessionSize = 0;   // f1
    uint32_t photoStart = 0;    // f2
    uint32_t photoSize = 0;     // f3
    uint32_t memorySize = 0;    // f4
};

// The layout from the identity's five fields f0..f4.
MemoryLayout MemoryLayoutOf(const uint32_t fields[5]);

// A read request: 0x04, word address (4 bytes, least significant first),
// word count (2 bytes, least significant first), 0. The command byte goes in
// one step, the six parameter bytes (request + 1) in the next.
constexpr int kReadRequestBytes = 8;
constexpr int kReadParameterBytes = 6;
void BuildReadRequest(uint32_t wordAddress, uint16_t wordCount, unsigned char request[kReadRequestBytes]);

// Session count answer (echo, sessions - 1): the count 1..256, or -2 when
// the echo is missing or the answer is shorter than two bytes.
int ParseSessionCountAnswer(const unsigned char* answer, int length);

// Words per read request of session data: 1,175 (2,350 bytes) on a fast
// link, 128 (256 bytes) otherwise.
constexpr int kFastRequestWords = 1175;
constexpr int kSlowRequestWords = 128;
// Without the fast link four answers make one 1,024-byte batch; with it each
// 2,350-byte answer is a batch.
constexpr int kSlowAnswersPerBatch = 4;
constexpr int kSlowBatchBytes = kSlowRequestWords * 2 * kSlowAnswersPerBatch;
int RequestWords(bool fast);
// Words of the next request when `remaining` words are left (0 when none).
int NextRequestWords(int32_t remaining, bool fast);

// Session data collected into batches for the decoder, which asks for the
// words it needs: a request that fits is served from the batch; one that
// runs past its end gets the whole words that remain, and the rest is asked
// again from the next batch.
class MemoryBatch {
public:
    // Starts a new batch (`fast`: one answer per batch).
    void Start(bool fast);
    // Adds one answer of `length` bytes; false when it does not fit the
    // batch (1,024 bytes slow, 2,350 fast).
    bool Add(const unsigned char* data, int length);
    // The batch is complete: one answer (fast) or four (slow), or the
    // session's last answer (`last`).
    bool Complete(bool last) const;
    // Copies up to `words` words from the read position into `to` and
    // advances it; returns the words served (fewer at the batch's end).
    int Serve(unsigned char* to, int words);
    int BytesHeld() const { return length_; }
    int WordsLeft() const { return (length_ - position_) / 2; }

private:
    unsigned char data_[kFastRequestWords * 2 > kSlowBatchBytes ? kFastRequestWords * 2 : kSlowBatchBytes] = {};
    int length_ = 0;
    int position_ = 0;
    int answers_ = 0;
    bool fast_ = false;
};

// The 80-byte session directory record, the answer to open session.
constexpr int kDirectoryRecordBytes = 80;
struct SessionDirectoryRecord {
    int32_t startWord;      // word address of the session data
    int32_t lengthWords;    // session length in words
    char site[5];           // NUL-terminated
    uint8_t dataMode;       // 0 geodetic, 1 TOLVAR 1, 2 TOLVAR 2, 3 photogrammetry, 4 TOLVAR 4
    unsigned char siteInformation[34];  // letter, receiver, antenna, month, day, operator, comment, 7 more
    int16_t week;           // GPS week, a week below 815 increased by 1,024
    int32_t startSeconds;   // seconds of week
    uint16_t antennaHeightBefore;  // units of 1 / antenna height divisor m
    uint16_t antennaHeightAfter;
    int8_t dryBefore, dryAfter, wetBefore, wetAfter, humidityBefore, humidityAfter;
    int16_t pressureBefore;  // 1/10 mbar
    int16_t pressureAfter;
    uint16_t check;
};

// Decodes and checks a directory record answer. `receiverSession` is the
// session's receiver index; session 0 must start at f0 / 2. Returns 0, 19
// (word sum of bytes 0..77 differs from the check word) or 21 (short answer,
// wrong start, length 0 or negative).
int ParseDirectoryRecord(const unsigned char* answer, int length, int receiverSession,
                         const MemoryLayout& layout, SessionDirectoryRecord& record);

// XOR of bytes 1 up to, not including, the last 4 of an identification
// answer of `length` bytes (0 for an answer of 5 bytes or fewer).
unsigned IdentificationXor(const unsigned char* answer, int length);

// The almanac area: word address (f0 - 2,260) / 2, four requests of 280
// words and one of a word (the check word); 2,243 bytes with the echo.
constexpr uint32_t kAlmanacAreaBelowSessions = 2260;  // bytes from the area's start to f0
constexpr int kAlmanacRequestWords = 280;
constexpr int kAlmanacRequests = 5;
constexpr int kAlmanacDataBytes = 2240;
// 0 when f0 lies below 2,260 bytes (no room for the area).
uint32_t AlmanacWordAddress(const MemoryLayout& layout);
// Words of almanac request `request` (0..4).
int AlmanacRequestWords(int request);
// Checks a gathered area (2,240 data bytes and the big-endian check word):
// 0, 19 for a sum that differs, 21 for a short area.
int CheckAlmanacArea(const unsigned char* area, int length);

// The photogrammetry area: word address f2 / 2; its first word counts the
// records (big-endian), then records of 6 words follow.
constexpr int kPhotoRecordWords = 6;
uint32_t PhotoWordAddress(const MemoryLayout& layout);
// The record count from the answer to the one-word request: 0, or 20 when
// there are no records (or the answer is short).
int ParsePhotoRecordCount(const unsigned char* answer, int length, int& records);
// Progress (percent) that a request of `words` words adds to a photogrammetry
// read of an area of `areaBytes` bytes (0 for an empty area).
double PhotoProgressStep(int words, uint32_t areaBytes);

// Raw memory dumps read 512 words per request from address 0 to f4 / 2.
constexpr int kDumpRequestWords = 512;
// A dump file holds a 150-byte header, then memory byte b at offset 150 + b.
constexpr int kMemoryImageHeaderBytes = 150;
// Words of the dump request at `wordAddress` (0 once the memory is read).
int DumpRequestWords(uint32_t wordAddress, const MemoryLayout& layout);
