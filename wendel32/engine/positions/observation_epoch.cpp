/*
 * Zeroes whole epochs and rounds times, halves upward: 12.346 becomes 12.35.
 */
#include "observation_epoch.h"

#include <cmath>
#include <cstring>

void ClearObservationEpoch(ObservationEpoch& epoch) { std::memset(&epoch, 0, sizeof epoch); }

double RoundToHundredths(double seconds) { return std::floor(seconds * 100.0 + 0.5) / 100.0; }
