#include "satellite_colours.h"

namespace vezlo {

const COLORREF SatelliteColours[kSatelliteColourCount] = {
    RGB(255, 0, 0),    // red
    RGB(0, 255, 0),    // green
    RGB(0, 0, 255),    // blue
    RGB(128, 128, 0),  // olive
    RGB(0, 255, 255),  // cyan
    RGB(255, 0, 255),  // magenta
    RGB(0, 128, 0),    // dark green
    RGB(128, 0, 128),  // purple
    RGB(0, 128, 128),  // teal
};

COLORREF SatelliteColour(int k) { return SatelliteColours[k % kSatelliteColourCount]; }

COLORREF ContrastTextColour(COLORREF background) {
    return (GetRValue(background) > 128 || GetGValue(background) > 128) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

}  // namespace vezlo
