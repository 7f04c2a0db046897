#pragma once
// Time stamp of an open file, as the run time's file status gives it.
#include <ctime>

namespace vezlo {

// Last modification time of the file behind a run-time file descriptor
// (seconds since 1970), 0 when its status cannot be read.
std::time_t FileTimeStamp(int fileDescriptor);

}  // namespace vezlo
