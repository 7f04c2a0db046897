/*
 * Formats a time as one text line and replaces the log's content with it.
 */
#include "start_log.h"

#include <cstdio>

std::string StartLogLine(std::time_t now) {
    const char* text = std::ctime(&now);
    if (!text) return std::string();
    std::string line(text);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line + "\r\n";
}

bool WriteStartLog(const char* path, std::time_t now) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::string line = StartLogLine(now);
    bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // fclose stands first so the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}
