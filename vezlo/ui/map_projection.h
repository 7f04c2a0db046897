#pragma once
// The map picker's geometry: where the 9:5 equirectangular map lies in the
// dialog, pixels to and from degrees, and the degrees-minutes-seconds text
// of a readout.
#include <windows.h>

#include <string>

namespace vezlo {

struct MapRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // client pixels
    int x0 = 0, y0 = 0;                            // the centre: longitude 0, latitude 0

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // The pickable area: left <= x < right, top <= y < bottom.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The map in a client area: the upper left 80 % of it, less 7 average
// character widths on the left and right and one character height at the
// top and bottom (room for the grid labels), then cut to the aspect 9:5 and
// centred in what is left.
MapRect MapRectForClient(const RECT& client, int aveCharWidth, int charHeight);

// Longitude (degrees, -180..180) to x and latitude (degrees, -90..90) to y,
// truncated toward zero.
int LonToX(const MapRect& map, double longitude);
int LatToY(const MapRect& map, double latitude);
// A pixel to degrees, without truncation.
void PointToLatLon(const MapRect& map, int x, int y, double* latitude, double* longitude);

// |degrees| as degrees, minutes, seconds and hundredths through `format`
// (four ints and a one-letter text, text 2035), the letter `positive` for
// degrees >= 0 and `negative` otherwise.
std::string DmsText(const char* format, double degrees, char positive, char negative);

}  // namespace vezlo
