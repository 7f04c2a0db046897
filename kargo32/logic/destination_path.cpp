#include "destination_path.h"

namespace {
// "C:\" keeps its backslash: without it the path names the drive's
// current folder.
constexpr size_t kDriveRootLength = 3;
}  // namespace

std::string DestinationFromCommandLine(const std::string& commandLine) {
    std::string path = commandLine;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    if (path.size() > kDriveRootLength && path.back() == '\\') path.pop_back();
    return path;
}

std::string DownloadLogPath(const std::string& destination) {
    if (!destination.empty() && destination.back() == '\\') return destination + kDownloadLogName;
    return destination + "\\" + kDownloadLogName;
}
