#pragma once
// Whether a grid point lies in a polygon of integer vertices under the
// alternate (even-odd) fill rule, answering exactly as the platform's
// polygon regions do: scan line y meets the edges whose [top, bottom)
// holds y, and the region covers [left crossing, right crossing) of each
// span, so of an axis-parallel outline the left and top sides belong to
// the region and the right and bottom sides do not. Exact integer
// arithmetic; no window system needed (a Windows-only test compares it
// with the system's regions).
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
