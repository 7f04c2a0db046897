#pragma once
// The session header as every family's receivers send it: the memory-read
// directory record, the 70-byte header of the block-protocol and YMODEM
// sessions and the file-system receivers' session-information record all
// fill the same fields.
#include <cstdint>

// The 80-byte session header record of the memory-read receivers
// (big-endian in the record, host order here). The block-protocol, YMODEM
// and file-system receivers fill the same fields from their own records.
constexpr int kSessionHeaderRecordBytes = 80;
struct SessionHeader {
    int32_t startWord = 0;   // start address of the session in receiver memory (16-bit words)
    int32_t sizeWords = 0;   // session size (16-bit words; 0: empty)
    char site[4] = {};       // site name, not NUL-terminated
    uint8_t dataMode = 0;    // 0 GEODETIC, 1 TOLVAR 1, 2 TOLVAR 2, 3 PHOTODAT, 4 TOLVAR 4, 5..7
    char letter = 0;         // session letter as recorded
    char receiverNumber[3] = {};
    char antennaNumber[3] = {};
    char month[2] = {};      // month and day characters of the S-File's "MMDD" column
    char day[2] = {};
    char operatorCode[3] = {};
    char comment[13] = {};
    int16_t week = -1;       // GPS week (below 815 already + 1,024); negative: unknown
    double seconds = 0.0;    // seconds of the week of the session start, 0 <= s < 604800
    uint16_t heightBefore = 0;  // antenna heights, units of 1 / antennaHeightDivisor m
    uint16_t heightAfter = 0;
    int8_t meteo[6] = {};    // dry before, after; wet before, after; humidity before, after
    int16_t pressureBefore = 0;  // tenths of a millibar
    int16_t pressureAfter = 0;
};

// The 27 site-information bytes of the session headers (offset 24 of the
// 80-byte record, 20 of the session-information record): letter, receiver,
// antenna, month, day, operator, comment.
void TakeSiteInformation(const unsigned char* info, SessionHeader& h);

// The common header fields from the memory-read directory record and from
// the 70-byte header of the block-protocol and YMODEM sessions.
struct SessionDirectoryRecord;
struct BlockSessionHeader;
SessionHeader SessionHeaderOf(const SessionDirectoryRecord& record);
SessionHeader SessionHeaderOf(const BlockSessionHeader& header);
