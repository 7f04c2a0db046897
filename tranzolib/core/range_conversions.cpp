/*
 * Stateless arithmetic that turns a signal's travel time into metres and back, and moves either
 * form by a whole number of seconds between time scales.
 */
#include "range_conversions.h"

#include <cmath>

namespace {
constexpr int kLastGpsPrn = 32;
}

double ShiftRangeSeconds(double range, int prn, int timeSystem, int offset) {
    if (offset == 0) return range;
    // Satellites already on the receiver's scale fall through unchanged: under GPS time prn 32
    // stays, prn 33 is shifted.
    if (timeSystem == kReceiverGpsTime && prn > kLastGpsPrn) return range - offset;
    if (timeSystem == kReceiverGlonassTime && prn <= kLastGpsPrn) return range + offset;
    return range;
}

double ShiftRangeMetres(double code, int prn, int timeSystem, int offset) {
    if (offset == 0) return code;
    if (timeSystem == kReceiverGpsTime && prn > kLastGpsPrn) return code + offset * kSpeedOfLight;
    if (timeSystem == kReceiverGlonassTime && prn <= kLastGpsPrn) return code - offset * kSpeedOfLight;
    return code;
}

double CodeFromRange(double range, double clock, double correction) {
    if (std::fabs(range) <= 0.0001) return 0;
    return (range + clock) * kSpeedOfLight - correction;
}

double RangeFromCode(double code, double clock) {
    // A zero code skips the clock term, so it stays 0.
    if (std::fabs(code) > 0.00001) code -= clock * kSpeedOfLight;
    return code / kSpeedOfLight;
}
