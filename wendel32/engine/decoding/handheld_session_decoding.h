#pragma once
// The handheld receivers' raw files (sub-file kinds 'R', 'V' and 'W') read
// one record per call while (or after) the transport server receives them:
// the file tag and B-File header, then epochs, position records, ephemerides
// and events (handheld_raw_records.h frames them).
class DownloadEngine;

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
