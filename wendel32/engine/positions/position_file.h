#pragma once
// The position file (the C output of a session): a three-line header and
// one text line per position, decoded from the receivers' position records:
// the 42-byte record of the record stream, and the bit-packed first form
// (a full position, then, on the memory-read receivers, delta records) and
// second form (one delta record).
#include <cstddef>
#include <cstdint>
#include <ctime>

// A piece of text being assembled in one of the engine's output buffers.
struct PieceText {
    char* data;
    int capacity;    // bytes
    int length = 0;  // bytes used (no NUL counted)
};

// Appends `text` (`count` bytes); false, leaving the piece as it was, when
// it does not fit.
bool AppendPieceText(PieceText& piece, const char* text, int count);

// The running position of the bit-packed records and what the header
// reports. Positions and deltas in 0.01 m; time in milliseconds of the week.
struct PositionFileState {
    char site[4];
    int64_t x, y, z;
    int week;
    int64_t timeMs;
    int32_t intervalCs;    // hundredths of a second between positions
    int satellites;
    int pdop;              // whole units as recorded
    bool differentialSeen; // a differentially corrected position was written
    bool headerWritten;    // the header opens the position file already
};

// Clears the whole state (start of a download).
void ClearPositionFileState(PositionFileState& state);
// Clears the position records' time (start of a session).
void ResetPositionRecordTime(PositionFileState& state);

// Appends the three header lines: the site of the positions, the PC's local
// date and time with the differential flag, and the column titles. Always
// the same length, so that the header re-sent at the end of a download
// overwrites the first one exactly. False when the piece has no room.
bool FormatPositionHeader(const PositionFileState& state, PieceText& out);

// The PC's local time for the header; tests fix it (nullptr: the real
// clock).
using PositionHeaderClock = std::time_t (*)();
void SetPositionHeaderClockForTests(PositionHeaderClock clock);

// Position record of the record stream: 43 bytes (the 42-byte record and
// its 8-bit sum), big-endian. Restarts `out` with one line, preceded by the
// header when none has been written. 0, or 19 for a failed check.
int DecodeStreamPositionRecord(PositionFileState& state, const unsigned char* record, PieceText& out);

// Position record, first form: `record` holds `size` bytes: the length word
// n (16-bit words of the body), the check word (the word sum of the body),
// then the body. `engineType` 1..20; `readDeltas` for the memory-read
// receivers, whose records carry delta records behind the position.
// Restarts `out`: the header when none has been written, then the lines.
// 0; 19 failed check; 25 length word below the minimum, a body beyond
// `size` or lines beyond the piece's capacity; 26 a delta prefix of five
// one-bits. On a failure the state is left as it was.
int DecodePositionFirstForm(PositionFileState& state, int engineType, bool readDeltas,
                            const unsigned char* record, std::size_t size, PieceText& out);

// Position record, second form: length word, check word, one delta record
// that moves the running position (one line, no header) or replaces the
// PDOP (no line). Failures as for the first form.
int DecodePositionSecondForm(PositionFileState& state, const unsigned char* record, std::size_t size,
                             PieceText& out);
