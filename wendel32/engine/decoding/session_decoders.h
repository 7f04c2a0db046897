#pragma once
// The decoders behind the download action (action 5), one function per
// receiver family or stream kind. The action owns the transport (commands,
// blocks, received files, counters, decode states); a decoder owns its
// records and writes at most one output piece per call (output_buffers.h).
// Each family's functions are defined in files of its own; the resets of
// each family's state when a session or a file starts are with the engine's
// state (decoding_resets.h).
#include "decoding_resets.h"

#include <cstdint>

class DownloadEngine;

// ---------------------------------------------------------------------------
// Memory-read receivers (engine types 1-10): the records of one session.
// The action has opened the session and decoded its header
// (engine.naming.header: start word and size) before the first call; it
// asks for the words in requests of 1,175 (fast link) or 128 words in order.

// Live: `data` holds the `length` bytes just read by the next memory-read
// request of the session (length 0: go on with the data buffered before).
// Sets engine.download.decodeState to 1 while buffered data remain, 0 when
// the next block is needed. Returns 0 when the session's words are used up,
// 1 when more remain, or the failure code of the record just decoded.
int DecodeMemorySessionData(DownloadEngine& engine, const unsigned char* data, int length);
// Local: the next record of the current session read from the memory dump
// (engine.rawFiles.memoryImage, opened by the action and positioned at the
// session's first word, file offset 150 + 2 x start word); results as above,
// or kMemoryRecordDumpEnded when the dump ends before the session's words.
int DecodeMemoryImageRecord(DownloadEngine& engine);
// Photogrammetry marks of the memory-read area, like the session data: the
// `length` bytes just read (0: go on with buffered data), one mark (P piece)
// per call; decodeState 1 while buffered records remain. 0 when all marks
// were read, 1 for more, or a failure code.
int DecodePhotogrammetryRecords(DownloadEngine& engine, const unsigned char* data, int length);

// ---------------------------------------------------------------------------
// Block-protocol and YMODEM receivers (engine types 11, 12, 19): the record
// stream.

// Appends `length` data bytes of one block (512 bytes; the last block of a
// file may be shorter) to the stream buffer: 0, or 21 when they do not fit.
int AppendRecordStreamData(DownloadEngine& engine, const unsigned char* data, int length);
// The assembler, one record per call: 1 a record was decoded or more bytes
// are needed (call again); once the buffered bytes are used up it sets
// engine.download.decodeState to kDecodeCollecting. A decoding failure code
// otherwise (while blocks are still to come, `lastBlockIn` false, it
// answers 1 instead).
int DecodeRecordStream(DownloadEngine& engine, bool lastBlockIn);
// End of data: the position-file header is re-sent next (a data mode 2
// session, or a C file was written, and the stream carried no attitude or
// vector records).
bool RecordStreamNeedsCHead(DownloadEngine& engine);

// ---------------------------------------------------------------------------
// File-system and handheld receivers (engine types 13-18): the sub-files of
// a session, read while (or after) a transport server receives them.

// Decodes what has arrived of sub-file `path` of kind 'E' (ephemeris), 'R',
// 'V', 'U' (measurement) or 'W' of file-table entry `index`, one record per
// call (a piece at most), and sets engine.currentFileConsumed (bytes of the
// file read so far). The file stays open in engine.rawFiles.rawFile between
// calls (the action closes it when the result is not 1). Returns 1 while
// more remain, 0 at the file's end, 37 when the file cannot be read, or a
// decoding failure. A 'U' file keeps engine.download.decodeState at 0 (block
// header) or 1 (records) and returns 0 when its records are used up; the
// action then returns the C-File head and the closing pieces.
int DecodeSessionSubFile(DownloadEngine& engine, int index, char kind, const char* path);

// ---------------------------------------------------------------------------
// Almanac and ionosphere data.

// The stored almanac as one piece (memory-read: 2,240 bytes; block protocol
// and YMODEM: GPS 2,240, GLONASS 960, or both, 3,200, GPS first): 0, or 30
// when none is stored.
int StoredAlmanacPiece(DownloadEngine& engine, const unsigned char*& data, int& length);
// Engine types 13 and 14: almanac file `which` (0..) collected from a 'U'
// file into the almanac-file table, one per almanac date, with its file
// name: 0, or 30 when there is no such file.
int CollectedAlmanacPiece(DownloadEngine& engine, int which, const char*& name, const unsigned char*& data,
                          int& length);
// Almanac files collected from the 'U' file read last.
int CollectedAlmanacCount(const DownloadEngine& engine);
// Engine types 15 and 16: the almanac query's text answer (`length` bytes)
// split into almanac answers and decoded into the store, emptied first:
// 0 or 30.
int DecodeAlmanacText(DownloadEngine& engine, const unsigned char* text, int length);
// Engine type 16: the ionosphere answer decoded; its piece (74 bytes). 0 or
// a failure code.
int DecodeIonosphereAnswer(DownloadEngine& engine, const unsigned char* text, int length,
                           const unsigned char*& data, int& length_out);

// ---------------------------------------------------------------------------
// Vector and T files (engine types 13, 14): the closing pieces of a 'U'
// file. Each re-sends its header with the final counts (HeaderResend) and
// returns true, or false when no such file was written.
bool ResendVectorHeader(DownloadEngine& engine);
bool ResendTHead(DownloadEngine& engine);

// ---------------------------------------------------------------------------
// Position file (data mode 2 and "TOLVAR 4" sessions).

// The C-File head: the position header in the B/C buffer, sent over the
// beginning of the position file (HeaderResend kResendPositionHeader).
void PrepareCFileHead(DownloadEngine& engine);
