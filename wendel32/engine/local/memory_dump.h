#pragma once
// The raw memory dump "ramdump.hos" of the memory-read receivers: a 150-byte
// header, then the receiver's memory from byte 0 to the memory size f4
// (memory byte b at file offset 150 + b). Header (integers 32-bit
// little-endian; f0..f4 the identified memory layout, bytes):
//   0  char[20] receiver type text (model name and option suffix)
//   20 char[20] first option digit, ",", firmware, ",", option letter and
//      field (or "N/A"), ",", channel field; bytes 40 and 41 zero
//   42 f4   46 0   50 (f0 - 2,260) / 2 - 1   54 f2   58 f2 + f3
//   62 almanac word address (f0 - 2,260) / 2   66 that address + 1,120
//   70 f0   74 f0 + f1   78..148 zero   149 1
#include "download_engine.h"
#include "memory_dump_state.h"

constexpr char kMemoryDumpName[] = "ramdump.hos";
constexpr int kMemoryDumpTextOffset = 20;
constexpr int kMemoryDumpTextBytes = 20;

// The header of a dump of the identified receiver.
void BuildMemoryDumpHeader(const ReceiverIdentity& identity, unsigned char header[kMemoryImageHeaderBytes]);

// A memory dump met in a local list (a name beginning "ramdump" while no
// type is set): the engine type and identification from its header, one
// entry per session whose directory record decodes (the first in the list
// line's entry), then the almanac entry when its sum holds and the
// "PHOTO.DAT" entry when the photogrammetry area holds records. Header
// values are bounded by the file: the memory size by the bytes present, the
// session and photogrammetry areas by the memory size. Returns 0, or 37
// (file unreadable, no memory-read model named in the header, more than 100
// sessions) with engine type 0 and the entry dropped.
int ReopenMemoryDump(DownloadEngine& engine, const char* name);
