#pragma once
// Action 5, download and convert: the step counts, commands and analyses of
// each receiver family (one file per family) and the helpers they share.
// The decoders behind the analyses are session_decoders.h.
#include "action_machine.h"
#include "sub_file_entry.h"

// Families of action 5, each with its command and live and local analysis.
struct DownloadFamily {
    int (*command)(DownloadEngine& engine, int step, int index);
    int (*analyzeLive)(DownloadEngine& engine, int step, OutputDescriptor* out, int index);
    int (*analyzeLocal)(DownloadEngine& engine, int step, OutputDescriptor* out, int index);
};
extern const DownloadFamily kMemoryReadDownload;     // engine types 1-10
extern const DownloadFamily kBlockStreamDownload;    // engine types 11, 12, 19
extern const DownloadFamily kSessionFilesDownload;   // engine types 13-18

// The next pending piece into `out` (when given) with the bytes consumed of
// the file being read.
void ReturnNextPiece(DownloadEngine& engine, OutputDescriptor* out, int index);
// A piece that is not one of the nine outputs: created (mode 0) under the
// first 10 characters of `name`.
void ReturnWholePiece(OutputDescriptor* out, const char* name, const unsigned char* data, int length);
// The caller copies `fileName` (the whole PC name) unchanged: result 7.
int NameFileToCopy(OutputDescriptor* out, const char* fileName);

// A record decoder's result as the action reports it: 0 and 1 stand, the
// decoder that is not ready (22) ends the download, other results below 30
// are a skipped record (8) once `consumed` exceeds `graceBytes` (-1: always).
int RecordResult(int result, long consumed = 0, long graceBytes = -1);

// The stored almanac as one piece named after entry `index`, progress 100:
// 0, or 30 when none is stored.
int ReturnAlmanacPiece(DownloadEngine& engine, OutputDescriptor* out, int index);
// A download starts: decode state, C pass, byte counters and progress reset.
void StartDownload(DownloadEngine& engine);

// The entry's session kind.
bool IsTolvar2Entry(const FileEntry& entry);
bool IsTolvar4Entry(const FileEntry& entry);
bool IsSessionEntry(const FileEntry& entry);  // "GEODETIC", "TOLVAR 2" or "TOLVAR 4"

// Percent `part` of `total`, rounded, 0..100 (0 for an empty total).
int PercentOf(long long part, long long total);
