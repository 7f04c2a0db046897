#pragma once
// Whether a grid point lies in a polygon of integer vertices under the
// alternate (even-odd) fill rule, answering as the platform's polygon
// regions do: the region covers the grid cells whose centres (x + 0.5,
// y + 0.5) lie inside the outline, so of an axis-parallel edge the left
// and top sides belong to the region and the right and bottom sides do not.
// Exact integer arithmetic; no window system needed.
#include <cstdint>

namespace vezlo {

struct GridPoint {
    int32_t x;
    int32_t y;
};

// vertices: count points of a closed outline (the last joins the first).
// Coordinates within +-2^28 keep the arithmetic exact.
bool PolygonContains(const GridPoint* vertices, int count, GridPoint at);

}  // namespace vezlo
