#pragma once
// The polar picture of the sky that the obstruction editor and the sky plot
// share: the zenith at the centre, the horizon on the circle of radius R,
// north up and east to the right. Elevation and azimuth in degrees
// (elevation 0..90 above the horizon, azimuth 0 up to 360 clockwise from
// north); pixel points relative to the centre unless said otherwise.
#include <windows.h>

#include "a_list.h"
#include "obstruction.h"

namespace vezlo {

class SiteInfo;

// The point of (elevation, azimuth) on a circle of radius R: r shrinks
// linearly from R at the horizon to 0 at the zenith; x and y are truncated
// towards zero. yUp false negates y for device coordinates in which y grows
// downwards.
POINT PolarToPixel(double elevation, double azimuth, int radius, bool yUp);

// The circle that the obstruction editor draws on, in dialog client pixels.
struct PolarCircle {
    int cx = 0;
    int cy = 0;
    int radius = 0;

    // Elevation and azimuth (degrees) under a client point. The azimuth
    // takes pi as 3.1416, so it lies slightly off the exact degree values.
    point<double> PixelToPolar(POINT p) const;
    // Inside or on the circle (integer test).
    bool InCircle(POINT p) const;
};

// Fills the outline as one polygon with the DC's pen and brush, each vertex
// placed by PolarToPixel; the caller puts the DC's origin at the centre. An
// empty outline draws nothing.
void DrawObstruction(HDC dc, const Obstruction& outline, int radius, bool yUp);

// Every outline of the site in list order (y upwards), in a solid dark red
// pen and a dark red cross hatch; the DC's pen and brush are restored.
void DrawSiteObstructions(HDC dc, const SiteInfo& site, int radius);
constexpr COLORREF kObstructionRed = RGB(128, 0, 0);

// Closes a finished outline: when the first and last vertices differ, the
// horizon between them is followed the short way (when both lie within
// 90 / radius + 1 degrees of it) with vertices at most 2 degrees apart, and
// the first vertex is appended again.
void CloseOutline(Obstruction& outline, int radius);

// Text alignment of the editor's azimuth label at angle a (0..359 degrees).
UINT LabelAlign(int azimuth);

}  // namespace vezlo
