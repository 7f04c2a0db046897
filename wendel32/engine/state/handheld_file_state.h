#pragma once
// What the reader of the handheld receivers' raw files keeps between calls
// (handheld_session_decoding.h).
#include <cstdio>
#include <string>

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
