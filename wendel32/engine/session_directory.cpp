/*
 * Converts one directory answer into a file entry by way of a BlockSessionHeader, so that
 * directory sessions go through the common entry filling. Parsing and the length check come first,
 * and a failure in either leaves `entry` unwritten.
 */
#include "session_directory.h"

#include "block_transfer.h"
#include "memory_read_protocol.h"
#include "session_store.h"

#include <cstdint>
#include <cstring>

int DecodeSessionDirectoryRecord(DownloadEngine& engine, const unsigned char* answer, int length,
                                 int receiverSession, FileEntry& entry, int32_t& bytes) {
    const MemoryLayout layout = MemoryLayoutOf(engine.identity.memoryLayout);
    SessionDirectoryRecord record;
    // Cleared first so that a failed record reports 0 bytes.
    bytes = 0;
    if (ParseDirectoryRecord(answer, length, receiverSession, layout, record) != 0) return kAnswerEntryUnreadable;
    BlockSessionHeader header;
    std::memset(&header, 0, sizeof header);
    // The length in words fits 32 bits as bytes up to 2 GB; a larger one is
    // no receiver's session.
    if (record.lengthWords > INT32_MAX / 2) return kAnswerEntryUnreadable;
    // The largest accepted value, 1073741823 words, gives 2147483646 bytes, which still fits.
    header.length = record.lengthWords * 2;
    std::memcpy(header.site, record.site, sizeof header.site);
    header.dataMode = static_cast<int8_t>(record.dataMode);
    std::memcpy(header.siteInformation, record.siteInformation, sizeof header.siteInformation);
    header.week = record.week;
    header.secondsOfWeek = record.startSeconds;
    header.antennaHeightBefore = record.antennaHeightBefore;
    header.antennaHeightAfter = record.antennaHeightAfter;
    // The order is a contract with session_store.cpp, which reads these by index: dry, wet,
    // humidity, with before ahead of after. Swapping two would silently mislabel the readings.
    const int8_t meteo[6] = {record.dryBefore,  record.dryAfter,       record.wetBefore,
                             record.wetAfter,   record.humidityBefore, record.humidityAfter};
    std::memcpy(header.meteo, meteo, sizeof meteo);
    header.pressureBefore = record.pressureBefore;
    header.pressureAfter = record.pressureAfter;
    FillEntryFromHeader(engine, header, entry);
    bytes = header.length;
    return kAnswerDone;
}
