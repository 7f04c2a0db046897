/*
 * Formats the report of a failed record and appends it to the log, opening and closing the file on
 * each call. TaggedRawOffset supplies the offset to print by putting the dropped block headers
 * back into a stream position.
 */
#include "tagged_error_log.h"

#include "tagged_record_framing.h"

#include <cstdio>

std::string TaggedErrorLogLines(const char* receiverFileName, int tag, unsigned long rawOffset) {
    char lines[512];
    std::snprintf(lines, sizeof lines, "\n\n Name:                    %s\n Data type:               %s"
                                       "\n Index in raw data:       %lu",
                  receiverFileName, TaggedRecordTagName(tag), rawOffset);
    return lines;
}

unsigned long TaggedRawOffset(long blocksRead, long buffered, long readIndex) {
    long blocks = blocksRead - buffered / 508;
    // Rounded up, because the first byte of a block already lies behind its header. With 3 blocks
    // read, 600 bytes buffered and index 10, blocks is 2, headers is 1 and the offset is 1024 + 10
    // + 4 = 1038.
    long headers = (readIndex + 507) / 508;
    long offset = blocks * 512 + readIndex + 4 * headers;
    return offset < 0 ? 0 : static_cast<unsigned long>(offset);
}

void AppendTaggedErrorLog(const char* outputDir, const char* receiverFileName, int tag, unsigned long rawOffset) {
    const std::string path = std::string(outputDir) + "error.log";
    std::FILE* f = std::fopen(path.c_str(), "a+");
    if (!f) return;
    const std::string lines = TaggedErrorLogLines(receiverFileName, tag, rawOffset);
    std::fputs(lines.c_str(), f);
    std::fclose(f);
}
