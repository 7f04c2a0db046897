/*
 * Copies packed fields by value into plain structs, in the order in which the view types declare
 * their members.
 */
#include "observation_views.h"

BlockView ViewOf(const RawObsBlock& b) {
    return {b.range, b.rangeCorrection, b.statusWord, b.quality, b.warning, b.fixStatus, b.snr, b.receiverByte,
            b.doppler, b.phase};
}

SatelliteView ViewOf(const rawdata& s) {
    return {s.prn, s.elevation, s.azimuth, s.channel, {ViewOf(s.blocks[0]), ViewOf(s.blocks[1]), ViewOf(s.blocks[2])}};
}

EpochView ViewOf(const BFileEpoch& e) {
    // Takes exactly four characters, since the length is given and no terminator is looked for.
    return {std::string(e.siteName, 4), e.time, e.x, e.y, e.z, e.vx, e.vy, e.vz, e.clockOffset, e.clockDrift,
            e.pdop, e.satCount};
}
