#pragma once
// Satellite positions from almanac records: the GPS almanac orbit and the
// GLONASS almanac orbit, earth-centred earth-fixed in metres (both taken as
// WGS-84; no frame transformation for GLONASS). Each position uses exactly
// two fixed-point Kepler steps; no clock or harmonic terms.
#include "almanac_records.h"
#include "vector3.h"

#include <cstdint>

namespace vezlo {

// At GPS time (week, seconds of the week). The record's almanac week must
// be the one resolved at load time.
Vector3 GpsAlmanacPosition(const GpsAlmanacRecord& record, int32_t week, double seconds);

// At GLONASS time: day within the four-year period counted from 1
// (1..1461), time of day in seconds of Moscow time (0..86400).
Vector3 GlonassAlmanacPosition(const GlonassAlmanacRecord& record, int32_t day, double seconds);

}  // namespace vezlo
