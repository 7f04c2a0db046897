#include "polygon_hit_test.h"

namespace vezlo {

bool PolygonContains(const GridPoint* vertices, int count, GridPoint at) {
    if (vertices == nullptr || count < 3) return false;
    // Scan line y = at.y. An edge takes part when the scan line lies in
    // [top, bottom) of it (horizontal edges never do); the point is inside
    // when an odd number of crossings lie at or left of it, so a span
    // between two crossings covers [left, right).
    const int64_t px = at.x;
    const int64_t py = at.y;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        int64_t x1 = vertices[j].x, y1 = vertices[j].y;
        int64_t x2 = vertices[i].x, y2 = vertices[i].y;
        if (y1 == y2) continue;
        int64_t top = y1 < y2 ? y1 : y2;
        int64_t bottom = y1 < y2 ? y2 : y1;
        if (py < top || py >= bottom) continue;
        // Crossing x1 + (py - y1) * (x2 - x1) / (y2 - y1) <= px, multiplied
        // out with the sign of y2 - y1.
        int64_t dy = y2 - y1;
        int64_t numerator = (x1 - px) * dy + (py - y1) * (x2 - x1);
        if (dy > 0 ? numerator <= 0 : numerator >= 0) inside = !inside;
    }
    return inside;
}

}  // namespace vezlo
