#pragma once
// The handheld receivers' raw files (sub-file kinds 'R', 'V' and 'W') read
// one record per call while (or after) the transport server receives them:
// the file tag and B-File header, then epochs, position records, ephemerides
// and events (handheld_raw_records.h frames them).
#include <cstdint>

class DownloadEngine;

// What the reader keeps between calls for the file being read (the file
// itself stays open in engine.rawFiles.rawFile).
struct HandheldFileState {
    bool started = false;  // the file was opened and its header read
};

// One record of handheld raw file `path` of kind 'R', 'V' or 'W' belonging
// to file-table entry `index`: at most one output piece. Returns 1 while
// more records remain, 0 when the file is used up, 22 when it ends inside a
// record, 19 a failed file tag, 37 when it cannot be opened, or the
// decoder's failure for the record just read. engine.currentFileConsumed
// tells the bytes of the file read so far.
int DecodeHandheldRecord(DownloadEngine& engine, char kind, int index, const char* path);
// A new file: the reader starts again at the file's beginning.
void ResetHandheldFile(DownloadEngine& engine);
