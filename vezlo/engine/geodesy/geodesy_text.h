#pragma once
// Text forms of the planner's vectors and positions on a stream.
#include "geodesy.h"

#include <iosfwd>

namespace vezlo {

// x, blank, y, blank, z in the stream's number format, then a flush.
void WriteVector(std::ostream& out, const Vector3& v);
// x, then y only if x was read, then z only if y was read.
void ReadVector(std::istream& in, Vector3& v);

// An angle (radians) as degrees, minutes and seconds:
// `ddd:mm'ss.ssss" L-name ` with L the negative or positive letter by the
// angle's sign. Seconds use the stream's number format; the fill character
// is restored.
void WriteAngleText(std::ostream& out, const char* name, char negativeLetter, char positiveLetter, double angle);
// "Lat" (S/N), "Lon" (W/E) and the height with " meters", four decimals in
// fixed notation; the stream's precision and notation are restored.
void WritePositionText(std::ostream& out, const GeodeticPosition& position);

}  // namespace vezlo
