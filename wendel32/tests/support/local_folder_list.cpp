/*
 * Feeds ready-made list lines to AnalyzeResponse in local mode, between the reset and the end
 * step, and reads entries back from the table.
 */
#include "local_folder_list.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

std::string LocalListLine(const std::string& name, long size, bool directory) {
    char line[400];
    // A file A.DAT of 5 bytes gives "OK,1,A.DAT,143005.00,15,01,03,100000,5*"; anything beyond 399
    // characters is cut.
    std::snprintf(line, sizeof line, "OK,1,%s,%02d%02d%02d.00,%02d,%02d,%02d,%ld,%ld*", name.c_str(), 14, 30, 5, 15,
                  1, 3, directory ? 110000L : 100000L, size);
    return line;
}

LocalListResult ListLocalFolder(const std::vector<std::string>& lines) {
    LocalListResult result;
    AnalyzeResponse(kActionFileList, 0, nullptr, 0, nullptr, nullptr, -1, 1);
    for (const std::string& line : lines)
        result.lineResults.push_back(AnalyzeResponse(kActionFileList, 1, line.data(), static_cast<int>(line.size()),
                                                     nullptr, nullptr, -1, 1));
    unsigned char count[4] = {};
    result.endResult = AnalyzeResponse(kActionFileList, 2, "", 0, count, nullptr, -1, 1);
    int16_t n;
    // Only the first two bytes are taken as the count, and they read 0 if nothing was written.
    std::memcpy(&n, count, sizeof n);
    result.count = n;
    return result;
}

FileEntry TableEntryOf(int index) {
    FileEntry entry;
    // Cleared first, so fields that GetFileInfo leaves alone read as zero.
    std::memset(&entry, 0, sizeof entry);
    GetFileInfo(1, index, &entry);
    return entry;
}
