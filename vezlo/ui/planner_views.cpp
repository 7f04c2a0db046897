/*
 * Paints a text summary of the shared calculation: the title, the site name and, once an almanac
 * is loaded, the range of satellite counts over the displayed epochs.
 */
#include "planner_views.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "vz_mdi_client.h"

namespace vezlo {

void PlannerView::Paint(HDC dc, bool, const RECT&) {
    const Calculator& calc = TheCalculator;
    std::string lines[3];
    lines[0] = Title();
    if (calc.site) lines[1] = std::string("Site: ") + calc.site->name;
    if (calc.loadStatus == kAlmanacLoaded && calc.svCount && calc.displayedSteps > 0) {
        int low = 1 << 30, high = 0;
        for (int i = calc.firstStep; i < calc.firstStep + calc.displayedSteps && i < calc.epochCount; ++i) {
            low = std::min(low, calc.svCount[i]);
            high = std::max(high, calc.svCount[i]);
        }
        // If high is still 0, no epoch was read or no satellite counted; printing 0 for low keeps
        // its huge starting value off the screen.
        char text[120];
        std::snprintf(text, sizeof text, "Satellites in use: %d to %d over %d epochs", high ? low : 0, high,
                      calc.displayedSteps);
        lines[2] = text;
    }
    SetBkMode(dc, TRANSPARENT);
    int y = 10;
    for (const std::string& line : lines) {
        TextOutA(dc, 10, y, line.c_str(), static_cast<int>(line.size()));
        y += 20;
    }
}

}  // namespace vezlo
