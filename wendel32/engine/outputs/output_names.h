#pragma once
// What a session begins with: its header, the base name and the nine
// output names derived from it, the session letter and dates, the
// site-information text (the S piece), and the resets of the decoding state
// done when a session or a file starts.
#include "output_pieces.h"

#include <cstdint>

class DownloadEngine;
struct FileEntry;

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

// Letters kept for the sessions of one download (the session counter
// indexes them; counters beyond the table get a letter that is not kept).
constexpr int kSessionLettersMax = 1024;
constexpr uint8_t kNoDataMode = 255;

// Naming state of the engine.
struct SessionNaming {
    SessionHeader header;            // the current session's header
    uint8_t dataMode = kNoDataMode;  // of the current session; 255 none
    int16_t sessionCounter = 0;      // position in the letter table
    char letters[kSessionLettersMax] = {};
    int16_t dayMemory = -1;          // day of year of the last generated letter; -1 none
    bool dHeaderWritten = false;     // the D-file header lines were written
    char optionsText[10] = {};       // engine types 13, 14: options of the session-information record
    bool siteTextBuilt = false;      // the current session's S text has been built
};

// The base name template: site, letter, two-digit year, ".", day of year.
constexpr char kEmptyBaseName[] = "___________";

// The entry's dateText "mm/dd/yy" and timeText "hh/mm/ss" (each field two
// digits, cut to the 8 characters).
void FormatEntryDate(FileEntry& entry, long month, long day, long shortYear, long hour, long minute, long second);
// A calendar year as two digits (1900 taken off from 1900 on, then 100 from
// 100 on).
long TwoDigitYear(long year);
// The dates of GPS time (full week, seconds of week 0..604800) into the
// entry: seconds rounded to whole seconds, 60 s carry into the minute and 60
// minutes into the hour (the hour does not carry further). Gives the
// two-digit year and the day of year.
void FormatGpsDates(int week, double seconds, FileEntry& entry, long& shortYear, long& dayOfYear);

// Derives the current entry's fields, the base name, the session letter and
// the dates from `header` (kept as naming.header) into `entry`.
void BuildOutputBaseName(DownloadEngine& engine, const SessionHeader& header, FileEntry& entry);
// Fills engine.outputNames from the base name of `entry` and the data mode.
void BuildOutputNames(DownloadEngine& engine, const FileEntry& entry);
// The S text of the current session into the S buffer, S pending.
void FormatSiteInformation(DownloadEngine& engine);

// The S text of the current entry (the caller's edited copy) as one piece
// under the session's S name (SetFileInfo). Without an S text built for the
// session, its header values come from the entry and the data decoded so far.
void ReturnSiteInformation(DownloadEngine& engine, OutputDescriptor& out);

// Memory-read session start. The open-session command: byte 2, then the low
// byte of the receiver index; index 0 starts a new download's letters.
void BuildOpenSessionCommand(DownloadEngine& engine, int receiverIndex, unsigned char command[2]);
// The common header fields from the memory-read directory record and from
// the 70-byte header of the block-protocol and YMODEM sessions.
// The 27 site-information bytes of the session headers (offset 24 of the
// 80-byte record, 20 of the session-information record): letter, receiver,
// antenna, month, day, operator, comment.
void TakeSiteInformation(const unsigned char* info, SessionHeader& h);
struct SessionDirectoryRecord;
struct BlockSessionHeader;
SessionHeader SessionHeaderOf(const SessionDirectoryRecord& record);
SessionHeader SessionHeaderOf(const BlockSessionHeader& header);
// Checks and decodes the 80-byte answer of receiver session
// `receiverIndex`: 0, 19 (check word), 21 (first session not at the start
// of the session area, zero size, short answer). On 0 the session is
// started: base name, output names, counter + 1, session decoding reset.
int DecodeSessionHeader(DownloadEngine& engine, const unsigned char* answer, int length, int receiverIndex,
                        FileEntry& entry);
// Names a session whose header was decoded elsewhere (block protocol,
// YMODEM, file-system records): base name, output names, counter + 1,
// session decoding reset.
void StartSession(DownloadEngine& engine, const SessionHeader& header, FileEntry& entry);
// A new download's letters: counter 0, no letters, no day remembered.
void ResetSessionLetters(DownloadEngine& engine);

// The resets of the decoding state. Each clears what this engine keeps and
// then calls the decoder families' own resets (decoder_resets.h).
void ResetSessionDecoding(DownloadEngine& engine);
void ResetFileDecoding(DownloadEngine& engine);

// The character forbidden in Windows file names mapped to '_' (also control
// characters); a receiver's text never leaves the output directory.
char FileNameSafe(char c);
