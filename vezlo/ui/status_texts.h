#pragma once
// The texts the MDI client writes into the status bar, formatted from
// their string-table patterns.
#include <string>

namespace vezlo {

// Gadget 0: `pattern` (text 2034: name, then degrees, minutes, seconds and
// letter of the latitude, then of the longitude) for a site at latitude
// and longitude in degrees; `letters` (text 2014) gives N, S, W, E. A
// negative angle shows its magnitude with S or W; above 90 (latitude) or
// 180 (longitude) the remainder is shown.
std::string SiteStatusText(const char* pattern, const char* letters, const char* name, double latitude,
                           double longitude);
// Gadget 4: `pattern` (text 2010 "Cut: %d°") with the cut-off (radians)
// in whole degrees, rounded half up.
std::string CutOffText(const char* pattern, float cutOffRadians);

}  // namespace vezlo
