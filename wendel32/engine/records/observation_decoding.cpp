/*
 * Starts a session by clearing selected state in place; ephemeris fields other than the three set
 * here keep their old values.
 */
#include "observation_decoding.h"

#include <cstring>

void ResetSessionObservations(ObservationDecoding& decoding) {
    for (EFileGpsRecord& slot : decoding.ephemerides.slots) {
        slot.sqrtA = 0;
        slot.week = 0;
        slot.health = 0;
    }
    std::memset(decoding.tracks, 0, sizeof decoding.tracks);
    ResetPointPosition(decoding.fix);
    decoding.epoch.record.time = 0;
    ResetPositionRecordTime(decoding.positions);
}
