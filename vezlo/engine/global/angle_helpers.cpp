#include "angle_helpers.h"

#include <cmath>

namespace vezlo {

namespace {

constexpr double kAngleLimit = 5000.0;  // degrees; keeps 360000 * x within an int

// Site files are untrusted: a value that is not a number or far out of
// range must not reach an integer conversion.
double Guarded(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    if (degrees > kAngleLimit) return kAngleLimit;
    if (degrees < -kAngleLimit) return -kAngleLimit;
    return degrees;
}

}  // namespace

Dms DegreesToDms(double degrees) {
    long a = static_cast<long>(std::floor(Guarded(degrees) * 360000.0 + 0.5));
    Dms dms;
    dms.degrees = static_cast<int>(a / 360000);
    dms.minutes = static_cast<int>((a % 360000) / 6000);
    dms.seconds = static_cast<int>((a % 6000) / 100);
    dms.hundredths = static_cast<int>(a % 100);
    return dms;
}

double DmsToDegrees(int degrees, int minutes, int seconds, int hundredths) {
    return degrees + minutes / 60.0 + seconds / 3600.0 + hundredths / 360000.0;
}

SplitAngle SplitDegrees(double degrees) {
    double x = Guarded(degrees);
    double d = std::floor(x);
    double m = std::floor((x - d) * 60.0);
    SplitAngle split;
    split.degrees = static_cast<int>(d);
    split.minutes = static_cast<int>(m);
    split.seconds = ((x - d) * 60.0 - m) * 60.0;
    return split;
}

}  // namespace vezlo
