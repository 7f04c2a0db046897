#pragma once
// The sessions of the file-system receivers (engine types 13 and 14): the
// 'U' raw file fed block by block into the tagged record stream and each
// record decoded into output pieces (what the engine keeps for it:
// tagged_stream_state.h), and the ephemeris sub-file read into the
// ephemeris table.
class DownloadEngine;

// Feeds the next 512-byte block of the 'U' file being read (a plain file,
// or the next block of its chain inside the memory image) into the stream,
// its block headers dropped. 1; 2 when a received file has not grown to
// the block's end yet (nothing fed: the block is read again at the next
// call); 21 when the stream cannot take it.
int ReadRawFileChunk(DownloadEngine& engine);

// Whether the position file's header is re-sent at the end of the 'U'
// file: not after attitude or vector records (CFHD, CBEN, OBEN), whose
// pieces share its buffer.
bool TaggedStreamNeedsCHead(DownloadEngine& engine);
