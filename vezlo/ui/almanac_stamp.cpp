/*
 * Records a file's path and status so that a later stamp can show whether the same file is still
 * in place.
 */
#include "almanac_stamp.h"

#include <windows.h>

#include "path_helpers.h"
#include "planner_host.h"
#include "text_helpers.h"

namespace vezlo {

void AlmanacFileStamp::Record(const char* filePath) {
    missing = 0;
    BoundedCopy(path, filePath, sizeof path);
    int failed;
    {
        QuietFileErrorScope quiet;
        failed = _stat(path, &status);
    }
    if (failed != 0 || FileNameOnly(path)[0] == '\0') missing = 1;
}

bool AlmanacFileStamp::SameFileAs(const AlmanacFileStamp& other) const {
    if (lstrcmpiA(path, other.path) != 0) return false;
    // The status of a missing file means nothing, so it is not compared.
    if (missing || other.missing) return missing && other.missing;
    return status.st_ctime == other.status.st_ctime;
}

}  // namespace vezlo
