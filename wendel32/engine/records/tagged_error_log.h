#pragma once
// The "error.log" report of the tagged stream's records that could not be
// decoded: appended in the output directory, three lines per record.
#include <string>

// The three lines appended to "error.log" for a record that failed:
// the receiver file name, the tag's name and the record's offset in the raw
// file (bytes).
std::string TaggedErrorLogLines(const char* receiverFileName, int tag, unsigned long rawOffset);

// A 'U' file's raw-file offset of a stream position: the stream holds the
// data bytes (508 per 512-byte block, the 4-byte block headers dropped) of
// the `blocksRead` blocks read so far, of which `buffered` are still in the
// stream; `readIndex` is the position read in the stream's buffer.
unsigned long TaggedRawOffset(long blocksRead, long buffered, long readIndex);

// Appends the lines to "error.log" in `outputDir` (empty, or ending in a
// separator as the engine keeps it); nothing is written when the file
// cannot be opened.
void AppendTaggedErrorLog(const char* outputDir, const char* receiverFileName, int tag, unsigned long rawOffset);
