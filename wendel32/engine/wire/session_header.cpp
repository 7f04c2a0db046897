/*
 * Fills one SessionHeader from either of two received session records, so that its users need not
 * know which protocol delivered the session. Both overloads begin with the struct's defaults and
 * pass the site bytes to TakeSiteInformation.
 */
#include "session_header.h"

#include "block_transfer.h"
#include "memory_read_protocol.h"

#include <cstring>

// The widths 1 + 3 + 3 + 2 + 2 + 3 + 13 add up to the 27 bytes `info` must hold. The copies get no
// NUL, so they cannot be used as C strings.
void TakeSiteInformation(const unsigned char* info, SessionHeader& h) {
    h.letter = static_cast<char>(info[0]);
    std::memcpy(h.receiverNumber, info + 1, 3);
    std::memcpy(h.antennaNumber, info + 4, 3);
    std::memcpy(h.month, info + 7, 2);
    std::memcpy(h.day, info + 9, 2);
    std::memcpy(h.operatorCode, info + 11, 3);
    std::memcpy(h.comment, info + 14, 13);
}

SessionHeader SessionHeaderOf(const SessionDirectoryRecord& record) {
    SessionHeader h;
    h.startWord = record.startWord;
    h.sizeWords = record.lengthWords;
    std::memcpy(h.site, record.site, sizeof h.site);
    h.dataMode = record.dataMode;
    TakeSiteInformation(record.siteInformation, h);
    h.week = record.week;
    h.seconds = record.startSeconds;
    h.heightBefore = record.antennaHeightBefore;
    h.heightAfter = record.antennaHeightAfter;
    // Gathers the separate fields in the order h.meteo expects.
    const int8_t meteo[6] = {record.dryBefore, record.dryAfter,       record.wetBefore,
                             record.wetAfter,  record.humidityBefore, record.humidityAfter};
    std::memcpy(h.meteo, meteo, sizeof meteo);
    h.pressureBefore = record.pressureBefore;
    h.pressureAfter = record.pressureAfter;
    return h;
}

SessionHeader SessionHeaderOf(const BlockSessionHeader& header) {
    SessionHeader h;
    // Halved because sizeWords counts 16-bit words; startWord keeps 0, as no address is taken from
    // this header.
    h.sizeWords = header.length / 2;
    std::memcpy(h.site, header.site, sizeof h.site);
    h.dataMode = static_cast<uint8_t>(header.dataMode);
    TakeSiteInformation(header.siteInformation, h);
    h.week = static_cast<int16_t>(header.week);
    h.seconds = header.secondsOfWeek;
    h.heightBefore = header.antennaHeightBefore;
    h.heightAfter = header.antennaHeightAfter;
    std::memcpy(h.meteo, header.meteo, sizeof h.meteo);
    h.pressureBefore = header.pressureBefore;
    h.pressureAfter = header.pressureAfter;
    return h;
}
