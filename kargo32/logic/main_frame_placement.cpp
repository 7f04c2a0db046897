/*
 * Reads five comma-separated integers and turns the right and bottom edges into a width and
 * height, so 100,50,900,650,1 gives 800 by 600.
 */
#include "main_frame_placement.h"

#include <cstdio>

namespace {
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
}  // namespace

bool ParseMainFramePlacement(const std::string& text, MainFramePlacement& placement) {
    int left, top, right, bottom, show;
    // Locals take the numbers first, so a text that breaks off early leaves the placement alone.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d", &left, &top, &right, &bottom, &show) != 5) return false;
    placement.left = left;
    placement.top = top;
    placement.width = right - left;
    placement.height = bottom - top;
    placement.show = show == kShowNormal || show == kShowMaximized ? show : kShowNormal;
    return true;
}
