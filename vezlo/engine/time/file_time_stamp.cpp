/*
 * Queries the open descriptor through fstat, so no path is needed.
 */
#include "file_time_stamp.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace vezlo {

std::time_t FileTimeStamp(int fileDescriptor) {
    struct stat status;
    if (fstat(fileDescriptor, &status) != 0) return 0;
    return status.st_mtime;
}

}  // namespace vezlo
