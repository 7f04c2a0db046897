#pragma once
// Angles in degrees and their degrees-minutes-seconds forms, as the site
// editor, the map picker and the printed tables show them.

namespace vezlo {

struct Dms {
    int degrees;
    int minutes;     // 0..59 for a non-negative angle
    int seconds;     // 0..59
    int hundredths;  // of a second, 0..99
};

// Rounded to the nearest hundredth of a second; for negative angles every
// part carries the sign (integer division toward zero). Angles that are not
// numbers give zeros; magnitudes above 5000 degrees are held at 5000 so the
// hundredths fit an int.
Dms DegreesToDms(double degrees);
// degrees + minutes / 60 + seconds / 3600 + hundredths / 360000.
double DmsToDegrees(int degrees, int minutes, int seconds, int hundredths);

struct SplitAngle {
    int degrees;     // floor of the angle
    int minutes;     // whole minutes of the rest
    double seconds;  // seconds of the rest
};
// d = floor(x), m = floor((x - d) * 60), s = ((x - d) * 60 - m) * 60; the
// same guards as DegreesToDms.
SplitAngle SplitDegrees(double degrees);

}  // namespace vezlo
