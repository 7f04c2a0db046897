#include "carrier_reconstruction.h"

#include <cmath>

namespace {

// Whole cycles nearest to `cycles`, halves away from zero.
double RoundHalfAway(double cycles) { return cycles < 0 ? -std::floor(-cycles + 0.5) : std::floor(cycles + 0.5); }

// One frequency: the whole cycles that bring the fraction closest to the
// accumulated phase advanced by `delta` cycles.
void ReconstructOne(double delta, double fraction, double& accumulated, RawObsBlock& block) {
    const double continued = delta - (fraction - accumulated);
    const double whole = RoundHalfAway(continued);
    const double residual = std::fabs(whole - continued) * 100.0;
    block.receiverByte = residual < 256.0 ? uint8_t(residual) : 255;
    accumulated = whole + fraction;
    block.phase = accumulated;
}

}  // namespace

void ReconstructCarrier(CarrierTrack& track, double codeRange, double fraction1, double fraction2,
                        RawObsBlock& first, RawObsBlock& second) {
    const double delta = codeRange - track.previousCodeRange;
    track.previousCodeRange = codeRange;
    ReconstructOne(delta, fraction1, track.accumulatedPhase[0], first);
    ReconstructOne(delta * kSecondFrequencyFactor, fraction2, track.accumulatedPhase[1], second);
}

void CheckLossOfLock(CarrierTrack& track, uint32_t counter, RawObsBlock& first) {
    if (counter < track.lockCounter) first.warning |= kWarningLossOfLock;
    track.lockCounter = counter;
}
