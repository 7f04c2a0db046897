#pragma once
// Which almanac file the planner regards as loaded: its path and the file
// status the run-time library gave for it when it was recorded.
#include <sys/stat.h>

namespace vezlo {

struct AlmanacFileStamp {
    char path[260] = {};
    struct _stat status = {};
    int missing = 1;  // 1 when the status query failed or the path names no file

    // Copies the path (at most 259 characters) and queries its status
    // under the quiet error mode.
    void Record(const char* filePath);
    // Same path (ignoring case) and either both missing, or both present
    // with equal creation times.
    bool SameFileAs(const AlmanacFileStamp& other) const;
};

}  // namespace vezlo
