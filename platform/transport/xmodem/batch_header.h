#pragma once
// Block 0 of a YMODEM batch: the file's name, a NUL, then (optionally) its
// size in decimal followed by further fields we do not use. An empty name
// ends the batch. Portable.
#include <cstddef>
#include <string>

struct BatchHeader {
    bool endOfBatch = false;  // the sender has no further file
    std::string name;         // as offered, up to the first NUL
    long size = -1;           // bytes; -1 when the header gives none we can use
};

// Reads a block-0 payload of `count` bytes; false when it holds no NUL
// (then it is no header).
bool ParseBatchHeader(const unsigned char* data, std::size_t count, BatchHeader& header);

// The name a received file is stored under in the target folder: the last
// component of `offered` ('/' and '\' both separate components). Refused
// (false) when that is empty, "." or "..", holds ':' (a drive or a stream),
// or names a Windows device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any
// extension): names come from the line, and such a name would write outside
// the folder or into a device.
bool StoredFileName(const std::string& offered, std::string& stored);
