/*
 * Writes vectors and positions as text and reads vectors back. WritePositionText sets the number
 * format once and lets WriteAngleText inherit it for the seconds; each of the two restores the
 * stream settings it changed itself.
 */
#include "geodesy_text.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>

namespace vezlo {

void WriteVector(std::ostream& out, const Vector3& v) {
    out << v.x << ' ' << v.y << ' ' << v.z;
    out.flush();
}

void ReadVector(std::istream& in, Vector3& v) {
    // After a failed read the later components keep their old values, and the stream's fail state
    // tells the caller.
    if (!(in >> v.x)) return;
    if (!(in >> v.y)) return;
    in >> v.z;
}

void WriteAngleText(std::ostream& out, const char* name, char negativeLetter, char positiveLetter, double angle) {
    // The fill character persists on the stream, unlike the width, which has to be set again for
    // each number.
    char previousFill = out.fill();
    double degrees = angle * kDegreesPerRadian;
    char letter = degrees < 0.0 ? negativeLetter : positiveLetter;
    // The letter alone carries the sign. A latitude of -33.5125 degrees leaves 33 degrees and
    // 30.75 minutes, hence 30 minutes and 45 seconds, written as ` 33:30'45.0000" S-Lat ` in
    // four-decimal fixed notation.
    degrees = std::fabs(degrees);
    // Whole degrees as an integer; an angle beyond any turn (or NaN) is
    // written as 0 degrees with its seconds showing the value.
    long wholeDegrees = (degrees < 1e9) ? static_cast<long>(degrees) : 0;
    double minutesWithFraction = (degrees - wholeDegrees) * 60.0;
    int wholeMinutes = (minutesWithFraction < 60.0) ? static_cast<int>(minutesWithFraction) : 0;
    double seconds = (minutesWithFraction - wholeMinutes) * 60.0;
    out << std::setfill(' ') << std::setw(3) << wholeDegrees << ':' << std::setfill('0') << std::setw(2)
        << wholeMinutes << '\'' << std::setw(7) << seconds << "\" " << letter << '-' << name << ' ';
    out.fill(previousFill);
}

void WritePositionText(std::ostream& out, const GeodeticPosition& position) {
    std::streamsize previousPrecision = out.precision();
    std::ios::fmtflags previousFlags = out.flags();
    out << std::fixed << std::setprecision(4);
    WriteAngleText(out, "Lat", 'S', 'N', position.latitude);
    WriteAngleText(out, "Lon", 'W', 'E', position.longitude);
    out << position.height << " meters";
    out.precision(previousPrecision);
    out.flags(previousFlags);
}

}  // namespace vezlo
