#pragma once
// The block protocol of the block-protocol receivers (engine types 11 and 12;
// also the local block reading of types 11, 12 and 19): 517-byte blocks of
// one leading byte, 512 data bytes and a 4-byte sum; ACK asks for the next
// block, NAK for the same one again; a block that fails eleven times ends the
// transfer. The 70-byte session header opens the first block.
#include <cstddef>
#include <cstdint>

constexpr int kBlockBytes = 517;      // as received
constexpr int kBlockDataBytes = 512;  // data bytes 1..512
constexpr int kBlockRetries = 10;     // re-asks of one block; the 11th failure is final
constexpr unsigned char kBlockAck = 0x06;
constexpr unsigned char kBlockNak = 0x15;
constexpr int kSessionHeaderBytes = 70;
// Data bytes collected before the decoder runs: five blocks.
constexpr int kBlocksPerDecode = 5;

// Whether a 517-byte block's sum (its bytes 513-516, least significant byte
// first) equals the 32-bit sum of its 512 data bytes. False for any other length.
bool BlockSumValid(const unsigned char* block, int length);

// The first block (answer to "H"): 0 when its sum is right; a wrong sum
// gives 19 when the block begins with 'w', else 21.
int CheckFirstBlock(const unsigned char* block, int length);

// The 70-byte session header of a block-protocol session (big-endian) or of
// a YMODEM receiver's session file (little-endian).
struct BlockSessionHeader {
    int32_t length;          // bytes, header included (>= 70)
    char site[5];            // 4 characters
    int8_t dataMode;         // 0 geodetic, 1 TOLVAR 1, 2 TOLVAR 2, 3 photogrammetry, 4 TOLVAR 4
    unsigned char siteInformation[34];  // letter, receiver, antenna, month, day, operator, comment
    int32_t startPacked;     // week x 100,000 + day x 10,000 + hour x 100 + minute (>= 0)
    int week;                // GPS week, -1 when the start cannot be dated
    double secondsOfWeek;
    uint16_t antennaHeightBefore;  // receiver units (1/10,000 m or 1/1,000 m)
    uint16_t antennaHeightAfter;
    int8_t meteo[6];         // dry before, after; wet before, after; humidity before, after
    int16_t pressureBefore;  // 1/10 mbar
    int16_t pressureAfter;
};

// Decodes the header from `size` bytes; 0, or 21 when fewer than 70 bytes,
// a length below 70 or a data mode outside 0..4.
int DecodeBlockSessionHeader(const unsigned char* data, std::size_t size, bool littleEndian,
                             BlockSessionHeader& header);

// The decimal-packed start time -> GPS week and seconds of week. Days 1..7
// date a GPS week (below 815: + 1,024); day 0 means the week field holds the
// day of the four-year period (1..1461) and the hour is Moscow time; outside
// that range the week is -1 and the time 0.
void UnpackStartTime(int32_t packed, int& week, double& secondsOfWeek);

// The session type name of a data mode ("GEODETIC" ... "TOLVAR 4").
const char* SessionTypeOfDataMode(int dataMode);

// One transfer's state: which byte asks for the next block, the retry count,
// the data collected for the decoder and the blocks read.
class BlockTransfer {
public:
    // Starts a transfer of a session of `sessionLength` bytes (0: unknown
    // until the header arrives): retry counter 0, nothing collected.
    void Reset(int32_t sessionLength = 0);
    void SetSessionLength(int32_t sessionLength);

    // The byte that asks for the next block: ACK, or NAK after a failed
    // block and whenever it is asked twice without an analysis in between.
    unsigned char NextBlockByte();

    // Analyses a next block: a good one appends its 512 data bytes to
    // `area` (`capacity` bytes, `used` of them filled) and returns 0; a
    // failed one returns 2 (ask again) up to ten times, the eleventh time 19.
    // A good block that does not fit the area gives 21.
    int AnalyzeBlock(const unsigned char* block, int length, unsigned char* area, int capacity, int& used);
    // Raw dumps: a block that failed its check for the last time is kept as
    // received (its data bytes, zero-padded when short) and counted as read,
    // and the next block is asked with ACK. 0, or 21 when it does not fit.
    int KeepFailedBlock(const unsigned char* block, int length, unsigned char* area, int capacity, int& used);

    // 1 after every fifth block and the last block: the collected data are
    // to be decoded; the decoder sets it back to 0.
    int decodeState = 0;
    int BlocksRead() const { return blocksRead_; }
    int TotalBlocks() const { return totalBlocks_; }
    int Retries() const { return retries_; }
    // Blocks read x 100 / total blocks (0 while the total is unknown).
    double Progress() const;

private:
    int retries_ = 0;
    bool lastFailed_ = false;
    bool askedSinceAnalysis_ = false;
    int blocksRead_ = 0;
    int totalBlocks_ = 0;
};
