#pragma once
// The destination folder given on the command line, and the download log
// kept there.
#include <string>

// The log's file name in the destination folder.
constexpr char kDownloadLogName[] = "DOWNLOAD.LOG";

// The command line taken whole as a folder: one pair of double quotes
// around it dropped (a path with blanks arrives quoted), then one trailing
// backslash when the path is longer than 3 characters ("C:\" stays).
std::string DestinationFromCommandLine(const std::string& commandLine);
// The download log's full path in `destination` (a folder as above).
std::string DownloadLogPath(const std::string& destination);
