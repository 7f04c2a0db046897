#pragma once
// Plays the download program's conversion of a local entry (action 5 in
// local mode): only analyses, no commands; result 2 repeats the step, 1
// loops back to the first step that gave 1, 8 is counted and repeated, 7
// copies the named file unchanged from the current directory into the
// output folder, and every other piece is written by its open mode. Runs in
// the process's current directory, the source folder.
#include <string>
#include <vector>

struct LocalConversion {
    int result = -1;                      // the last step's result (or the step count's error)
    int steps = 0;
    int skippedRecords = 0;
    std::vector<std::string> transcript;  // one line per analysis: "S<step> -> <result> [piece]"
    std::vector<std::string> copied;      // files copied for code 7
};

LocalConversion RunLocalConversion(int index, const std::string& outputDir, int maxCalls = 100000);
