#pragma once
// Lists a PC folder through the engine as the download program does in
// local mode: the reset (action 1 step 0), one synthetic list line per file
// (step 1), and the end of the list (step 2) that writes the count.
#include "wendel32.h"

#include <string>
#include <vector>

// The caller's synthetic line for one file: "OK,1,%s,%02d%02d%02d.00,%02d,
// %02d,%02d,%ld,%ld*" with the time 14:30:05 on 15 January 2003, attribute
// 110000 for a directory and 100000 for a file.
std::string LocalListLine(const std::string& name, long size, bool directory = false);

struct LocalListResult {
    std::vector<int> lineResults;  // AnalyzeResponse of each line
    int count = -1;                // entries written at the end
    int endResult = -1;
};

// Runs the local list of `lines` (already built lines) in the process's
// current directory.
LocalListResult ListLocalFolder(const std::vector<std::string>& lines);

// Entry `index` of the file table (GetFileInfo with which 1).
FileEntry TableEntryOf(int index);
