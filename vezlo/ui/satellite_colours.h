#pragma once
// The nine colours in which the views draw satellites: the k-th satellite
// (from 0) given a colour in a paint takes entry k % 9.
#include <windows.h>

namespace vezlo {

constexpr int kSatelliteColourCount = 9;
extern const COLORREF SatelliteColours[kSatelliteColourCount];

// The colour for the k-th coloured satellite (k >= 0).
COLORREF SatelliteColour(int k);
// Black on a colour whose red or green component is above 128, else white.
COLORREF ContrastTextColour(COLORREF background);

}  // namespace vezlo
