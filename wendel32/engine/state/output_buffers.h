#pragma once
// The buffers of the nine lettered outputs of a session. The engine never
// writes a session's files itself: every decoder puts what it decoded into
// one output buffer and marks it pending; the download action hands the
// pending piece to the caller (output_pieces.h), one piece per analysing
// step, in a fixed order.
//
// How a decoder writes a piece (at most one output per record):
//   unsigned char* to = BeginOutputPiece(engine.outputs, kOutputE);   // length := 0, pending
//   AppendOutput(engine.outputs, kOutputE, bytes, count);              // false: does not fit
// or SetOutputPiece(...) for a whole piece in one copy. A piece never grows
// beyond its buffer's capacity: an append that does not fit leaves the piece
// as it was and returns false.
#include "bfile_format.h"

#include <cstdint>

// The nine outputs in the order of their name slots (slot = value + 1).
enum OutputSlot {
    kOutputB = 0,  // B-File pieces; the position file ('C') of "TOLVAR 2" sessions
    kOutputE = 1,  // one E-File record (PRN byte + 128 bytes)
    kOutputS = 2,  // site-information text, attitude lines
    kOutputD = 3,  // D-file text
    kOutputN = 4,  // one 122-byte N record
    kOutputA = 5,  // count and 40-byte A records; Ion-file record (engine types 13, 14)
    kOutputO = 6,  // vector-file header and records (in the B/C buffer)
    kOutputP = 7,  // one photogrammetry mark line ('M' for engine types 13, 14)
    kOutputT = 8,  // T-file head and records (in the B/C buffer)
    kOutputCount = 9,
};

// Buffer capacities (bytes). O and T share the B/C buffer.
constexpr int kBcBufferCapacity = 4500;
constexpr int kEBufferCapacity = 150;
constexpr int kSBufferCapacity = 600;
constexpr int kDBufferCapacity = 500;
constexpr int kNBufferCapacity = 1922;
constexpr int kABufferCapacity = 1810;
constexpr int kPBufferCapacity = 30;

// The satellites an epoch can hold: the 90-byte header, the 67-byte epoch
// record and 44 satellite records of three blocks fill at most 4,425 bytes
// of the B/C buffer.
constexpr int kEpochSatellitesMax = 44;

// The three headers re-sent over the beginning of their open files at the
// end of a download (mode 2, same length as the first time).
enum HeaderResend {
    kResendPositionHeader = 0,  // position file header, in the B/C buffer; slot 1 becomes 'C'
    kResendVectorHeader = 1,    // 84-byte vector-file header, O output
    kResendTHead = 2,           // 200-byte T-file head, T output
    kResendCount = 3,
};

// The buffers, pending flags, lengths and open-mode cells of the outputs.
struct SessionOutputs {
    unsigned char bc[kBcBufferCapacity];
    unsigned char e[kEBufferCapacity];
    unsigned char s[kSBufferCapacity];
    unsigned char d[kDBufferCapacity];
    unsigned char n[kNBufferCapacity];
    unsigned char a[kABufferCapacity];
    unsigned char p[kPBufferCapacity];
    int16_t pending[kOutputCount];  // above 0: a piece is waiting
    int16_t length[kOutputCount];   // bytes of the piece in its buffer
    int16_t mode[kOutputCount];     // OutputOpenMode of the next piece
    int16_t cMode;                  // slot 1 as 'C' (position file) has a cell of its own
    int16_t resendPending[kResendCount];
    int16_t resendMode[kResendCount];
};

// The B-File record being assembled by the observation decoders: the header
// (sent once per file), the current epoch and its satellites (97-byte slots,
// only the used blocks are handed out).
struct BFileAssembly {
    BFileHeader header;
    BFileEpoch epoch;  // epoch.satCount: satellites used, 0..kEpochSatellitesMax
    rawdata satellites[kEpochSatellitesMax];
    bool headerSent = false;  // the header went out for the current file
};

// The buffer of `slot` and its capacity (bytes).
unsigned char* OutputBuffer(SessionOutputs& outputs, OutputSlot slot);
int OutputCapacity(OutputSlot slot);


// One E-File record as the E piece: the satellite number (1..32 GPS,
// 33..56 GLONASS slot + 32) and the 128-byte body.
void SetEphemerisPiece(SessionOutputs& outputs, int satellite, const void* body);

// Starts a piece of `slot`: pending, length 0. Returns its buffer.
unsigned char* BeginOutputPiece(SessionOutputs& outputs, OutputSlot slot);
// Appends `count` bytes to the piece of `slot` (started when not pending);
// false, and nothing appended, when they do not fit the buffer.
bool AppendOutput(SessionOutputs& outputs, OutputSlot slot, const void* bytes, int count);
// Appends formatted text (no NUL stored); false, and nothing appended, when
// the text does not fit.
bool AppendOutputText(SessionOutputs& outputs, OutputSlot slot, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
// The whole piece of `slot` in one copy; false (nothing pending) when it
// does not fit.
bool SetOutputPiece(SessionOutputs& outputs, OutputSlot slot, const void* bytes, int count);
// Asks for a header to be re-sent: the B/C buffer (position header), the O or
// T piece must already hold the header's bytes of the first length.
void RequestHeaderResend(SessionOutputs& outputs, HeaderResend which);

// All nine pending flags := 0 (not the re-send flags); done before an
// analysing step decodes anything.
void ClearPendingOutputs(SessionOutputs& outputs);
// When action 5 starts on an entry or a sub-file: every file's first piece
// creates it, re-sent headers rewind.
void ResetOutputModes(SessionOutputs& outputs);
