#include "polygon_hit_test.h"

namespace vezlo {

bool PolygonContains(const GridPoint* vertices, int count, GridPoint at) {
    if (vertices == nullptr || count < 3) return false;
    // In doubled coordinates the cell centre is odd and every vertex even,
    // so the scan line never passes through a vertex and horizontal edges
    // never cross it. A centre exactly on a slanted edge counts as outside
    // that edge's crossing (only such centres can fall either way).
    const int64_t cx = 2 * static_cast<int64_t>(at.x) + 1;
    const int64_t cy = 2 * static_cast<int64_t>(at.y) + 1;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        int64_t x1 = 2 * static_cast<int64_t>(vertices[j].x), y1 = 2 * static_cast<int64_t>(vertices[j].y);
        int64_t x2 = 2 * static_cast<int64_t>(vertices[i].x), y2 = 2 * static_cast<int64_t>(vertices[i].y);
        if ((y1 < cy) == (y2 < cy)) continue;  // the edge does not cross the scan line
        // Crossing right of the centre: x1 + (cy - y1) * (x2 - x1) / (y2 - y1) > cx,
        // multiplied out with the sign of y2 - y1.
        int64_t dy = y2 - y1;
        int64_t lhs = (x1 - cx) * dy + (cy - y1) * (x2 - x1);
        if (dy > 0 ? lhs > 0 : lhs < 0) inside = !inside;
    }
    return inside;
}

}  // namespace vezlo
