#pragma once
// The handheld receivers' raw files (sub-file kinds 'R', 'V' and 'W') read
// one record per call while (or after) the transport server receives them:
// the file tag and B-File header, then epochs, position records, ephemerides
// and events (handheld_raw_records.h frames them).
#include <cstdint>
#include <cstdio>
#include <string>

class DownloadEngine;

// What the reader keeps between calls for the file being read (the file
// itself stays open in engine.rawFiles.rawFile).
struct HandheldFileState {
    bool started = false;      // the file was opened and its header read
    // The last call skipped a record: a file closed since then is taken up
    // again where it was left.
    bool resumable = false;
    std::FILE* file = nullptr; // the file opened for this state
    char kind = 0;             // 'R', 'V' or 'W'
    int index = -1;            // file-table entry
    std::string path;
    long limit = 0;            // bytes to read: the table's size, else the file's
    long offset = 0;           // the next byte to read (0..limit)
    // A live file that ended inside a record: its size then, so that a call
    // that finds it no longer gives 22 (-1: no record waits).
    long stalledSize = -1;
};

// One record of handheld raw file `path` of kind 'R', 'V' or 'W' belonging
// to file-table entry `index`: at most one output piece. Returns 1 while
// more records remain, 0 when the file is used up, 22 when it ends inside a
// record, 19 a failed file tag, 37 when it cannot be opened, or the
// decoder's failure for the record just read (21 for a record longer than
// the reader takes: the reader moves on behind its code).
// engine.currentFileConsumed tells the bytes of the file read so far. A file
// that the download action closed is opened again: where the same file was
// left when the last call skipped a record, otherwise from its beginning.
int DecodeHandheldRecord(DownloadEngine& engine, char kind, int index, const char* path);
// A new file: the reader starts again at the file's beginning.
void ResetHandheldFile(DownloadEngine& engine);
