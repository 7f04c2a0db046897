// The portable polygon hit test answers as the system's polygon regions
// (alternate fill) do, for random outlines, self-crossing ones included.
#include "polygon_hit_test.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>

using namespace vezlo;

namespace {

TEST(PolygonRegion, PortableHitTestMatchesThePlatformsRegions) {
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        // Gives 3 to 8 vertices, which the arrays of 8 just hold.
        int n = 3 + static_cast<int>(random() % 6);
        POINT points[8];
        GridPoint grid[8];
        for (int i = 0; i < n; ++i) {
            int x = static_cast<int>(random() % 41) - 20;
            int y = static_cast<int>(random() % 41) - 20;
            points[i] = {x, y};
            grid[i] = {x, y};
        }
        HRGN region = CreatePolygonRgn(points, n, ALTERNATE);
        ASSERT_NE(nullptr, region);
        int mismatches = 0;
        // Scans one step beyond the vertex range of -20..20, so points outside the outline, on its
        // edges and on its vertices are all compared.
        for (int y = -21; y <= 21; ++y) {
            for (int x = -21; x <= 21; ++x) {
                if ((PtInRegion(region, x, y) != 0) != PolygonContains(grid, n, {x, y})) ++mismatches;
            }
        }
        // Released before the assertion, since a failing ASSERT_EQ returns from the test at once
        // and would leak the region. Mismatches are counted in the loop for the same reason.
        DeleteObject(region);
        ASSERT_EQ(0, mismatches) << "outline " << round;
    }
}

}  // namespace
