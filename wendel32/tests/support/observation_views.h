#pragma once
// Aligned copies of the packed B-File records, for test assertions (a
// packed field cannot bind to the references that the assertions take).
#include "bfile_format.h"

#include <string>

struct BlockView {
    double range;
    float rangeCorrection;
    int statusWord;
    int quality, warning, fixStatus, snr, receiverByte;
    int doppler;
    double phase;
};

struct SatelliteView {
    int prn, elevation, azimuth, channel;
    BlockView blocks[3];
};

struct EpochView {
    std::string site;
    double time, x, y, z;
    float vx, vy, vz;
    double clockOffset, clockDrift;
    int pdop, satCount;
};

BlockView ViewOf(const RawObsBlock& block);
SatelliteView ViewOf(const rawdata& satellite);
EpochView ViewOf(const BFileEpoch& epoch);
