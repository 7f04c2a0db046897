#pragma once
// What the observation decoders keep from record to record within one
// session: the epoch being built, the GPS broadcast ephemerides, the
// per-PRN carrier tracks, the point-position state and the position-file
// state.
#include "carrier_reconstruction.h"
#include "observation_epoch.h"
#include "point_position.h"
#include "position_file.h"

// Everything starts cleared; ResetSessionObservations sets the session
// start's values.
struct ObservationDecoding {
    ObservationEpoch epoch{};
    GpsEphemerisTable ephemerides{};
    CarrierTrack tracks[kCarrierTracks]{};
    PointPositionState fix{};
    PositionFileState positions{};
};

// The session start's share of the decoding resets: the ephemeris slots'
// orbit, week and health, the carrier tracks, the point position, the epoch
// time and the position records' time. The epoch's site and the
// position-file header flags stay (the caller sets and clears them).
void ResetSessionObservations(ObservationDecoding& decoding);
