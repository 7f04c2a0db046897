#include "session_directory.h"

#include "block_transfer.h"
#include "memory_read_protocol.h"
#include "output_names.h"

#include <cstdint>
#include <cstring>

int DecodeSessionDirectoryRecord(DownloadEngine& engine, const unsigned char* answer, int length,
                                 int receiverSession, FileEntry& entry, int32_t& bytes) {
    const MemoryLayout layout = MemoryLayoutOf(engine.identity.memoryLayout);
    SessionDirectoryRecord record;
    bytes = 0;
    if (ParseDirectoryRecord(answer, length, receiverSession, layout, record) != 0) return kAnswerEntryUnreadable;
    // The length in words fits 32 bits as bytes up to 2 GB; a larger one is
    // no receiver's session.
    if (record.lengthWords > INT32_MAX / 2) return kAnswerEntryUnreadable;
    std::memset(&entry, 0, sizeof entry);
    BuildOutputBaseName(engine, SessionHeaderOf(record), entry);
    bytes = record.lengthWords * 2;
    return kAnswerDone;
}
