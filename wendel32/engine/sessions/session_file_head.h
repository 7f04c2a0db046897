#pragma once
// The head of a session file that the block-protocol and YMODEM receivers'
// sessions leave on the PC: a ".gxx" dump of a block-protocol session (the
// 20-byte identification copy of the receiver that sent it, the session's
// 70-byte header as received, big-endian, then its 512-byte data parts) or
// a YMODEM receiver's session file (the header at its start, little-endian,
// then the record stream).
#include "block_transfer.h"

#include <cstdio>

class DownloadEngine;

struct SessionFileHead {
    unsigned char bytes[kSessionHeaderBytes];  // the header as stored
    bool littleEndian;                         // its byte order
};

// Reads the head of `file` from its start: a YMODEM receiver's file on
// engine type 19, a ".gxx" dump on the others, whose identification copy
// becomes the engine's identification (texts, firmware class, B-File
// header identity; the engine type stays), as the receiver's own answer
// made it when the session was dumped. Leaves the file at the session's
// data. Returns 0, or 21 when the file ends before the header's end.
int ReadSessionFileHead(DownloadEngine& engine, std::FILE* file, SessionFileHead& head);
// The same for the session file at `path`, opened and closed again; with
// `takeIdentification` false a dump's identification copy is skipped and
// the engine's identification stays as it is.
int ReadSessionFileHeadAt(DownloadEngine& engine, const char* path, SessionFileHead& head, bool takeIdentification);
