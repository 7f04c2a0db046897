#pragma once
// The log file's start line: written once at every start into a fresh log.
#include <ctime>
#include <string>

// The 24-character ctime text of `now` (local time) followed by CR LF, 26
// bytes; empty when the time cannot be shown.
std::string StartLogLine(std::time_t now);

// Creates (or truncates) the log at `path` and writes the start line of
// `now`; in binary, so the line ends CR LF. Errors are ignored: false when
// the file could not be written.
bool WriteStartLog(const char* path, std::time_t now);
