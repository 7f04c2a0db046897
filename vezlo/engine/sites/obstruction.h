#pragma once
// One obstruction outline drawn on a site's sky: its vertices (elevation,
// azimuth in degrees) in drawing order, the last joined to the first.
// Binary form: int16 vertex count, then per vertex float64 elevation and
// float64 azimuth, little-endian.
#include "a_list.h"
#include "point.h"

#include <iosfwd>

namespace vezlo {

class Obstruction : public AList<point<double>> {
public:
    // Vertex count from a file (below 0 reads no vertex) and its vertices
    // appended; true when the stream is still good afterwards.
    bool Read(std::istream& in);
    // The count and the vertices in list order (an outline of more than
    // 32767 vertices writes its first 32767); true when the stream is good.
    bool Write(std::ostream& out) const;
    // Equal vertex counts and every vertex pair equal (exact comparison).
    bool operator==(const Obstruction& other) const;
    bool operator!=(const Obstruction& other) const { return !(*this == other); }
    // 1 when the direction (elevation, azimuth; degrees) lies inside the
    // outline as projected onto the integer polar plane of radius 100 that
    // the sky plot draws on, else 0. Fewer than 2 vertices contain nothing.
    int Contains(const point<double>& direction) const;
};

}  // namespace vezlo
