#pragma once
// A whole session of the record stream recorded under the synthetic sky:
// the receiver at kReceiver measures exact ranges to the visible GPS
// satellites, sends the broadcast ephemerides of the visible GPS and
// GLONASS satellites, an event and a photogrammetry mark. Decoded and
// converted to RINEX, the data must solve near kReceiver.
#include "record_stream_encoder.h"

struct SkySessionOptions {
    int epochs = 6;
    int intervalSeconds = 1;
    bool littleEndian = false;   // YMODEM session files
    bool dataModeByte = true;    // block-protocol sessions open with their data mode
    uint8_t dataMode = 0;
    int epochType = 2;           // 1: one block per satellite, 2: three
};

// The GPS week and start of the sky's session (Tuesday 10:00 of week 1890)
// as the session header packs it, and the PC clock year that places the
// GLONASS days of the sky's ephemerides.
constexpr int32_t kSkySessionPackedStart = 1890 * 100000 + 3 * 10000 + 10 * 100;
constexpr int kSkyPcClockYear = 2017;

Bytes SkySessionStream(const SkySessionOptions& options = SkySessionOptions());
